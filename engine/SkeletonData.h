#pragma once
// Skeleton files of our own format, read by the skeletal animation runtime.
//
// "<name>.atlas" (text, the common texture-atlas layout): a page line naming the image file,
// optional page keys ("size: w,h", ...), then one block per region:
//
//     borlo.png
//     size: 512,512
//     borlo_body
//       xy: 2, 2
//       size: 100, 120
//
// A region is a rectangle of the page image in pixels, origin top-left. Unknown keys are
// skipped, so atlases carrying "rotate", "orig", "offset" or "index" lines also load
// (rotated regions are not supported and are drawn unrotated).
//
// "<name>.json":
//
//     {
//       "bones": [                                   // parents come before children
//         {"name": "root"},
//         {"name": "body", "parent": "root", "x": 0, "y": 40,
//          "rotation": 0, "scaleX": 1, "scaleY": 1}
//       ],
//       "slots": [                                   // drawing order, back to front
//         {"name": "body", "bone": "body", "region": "borlo_body",
//          "x": 0, "y": 0, "rotation": 0, "width": 100, "height": 120}
//       ],
//       "animations": {
//         "stand": {
//           "duration": 1.0,                          // optional; else the last key's time
//           "bones": {
//             "body": {
//               "rotate":    [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 4}],
//               "translate": [{"time": 0, "x": 0, "y": 0}],
//               "scale":     [{"time": 0, "x": 1, "y": 1}]
//             }
//           }
//         }
//       }
//     }
//
// Units: lengths in skeleton units (multiplied by the load scale), y up, angles in degrees
// counter-clockwise. A bone's local transform is translate(x, y) · rotate(rotation) ·
// scale(scaleX, scaleY); timelines add their rotation and translation to the setup pose and
// multiply its scale. Keys interpolate linearly; before the first key the first value holds,
// after the last the last. A slot draws its region centred at (x, y) in its bone's space,
// rotated by "rotation", stretched to width × height. Missing numbers default to 0 (scale 1);
// numbers, scaled, must fit a float, and atlas numbers must be finite.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct SkeletonBoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SkeletonSlotData {
    std::string name;
    int bone = 0;
    std::string region;  // empty: the slot draws nothing
    float x = 0, y = 0, rotation = 0, width = 0, height = 0;
};

struct SkeletonRotateKey {
    float time = 0, angle = 0;
};

struct SkeletonVectorKey {
    float time = 0, x = 0, y = 0;
};

// One bone's timelines in one animation, keys sorted by time.
struct SkeletonBoneTimeline {
    int bone = 0;
    std::vector<SkeletonRotateKey> rotate;
    std::vector<SkeletonVectorKey> translate;
    std::vector<SkeletonVectorKey> scale;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    std::vector<SkeletonBoneTimeline> timelines;
};

struct SkeletonData {
    std::vector<SkeletonBoneData> bones;
    std::vector<SkeletonSlotData> slots;
    std::vector<SkeletonAnimationData> animations;

    // -1 / null when the name is unknown.
    int findBone(std::string_view name) const;
    const SkeletonAnimationData* findAnimation(std::string_view name) const;
};

// Reads a "<name>.json" document, multiplying lengths by scale. On malformed input returns false
// with the reason in error; timelines of unknown bones are skipped with a log line.
bool parseSkeletonData(const std::string& json, float scale, SkeletonData& out, std::string& error);

struct SkeletonAtlasRegion {
    std::string name;
    int page = 0;
    Rect rect;  // texels, origin top-left
};

struct SkeletonAtlas {
    std::vector<std::string> pages;  // image file names, relative to the atlas
    std::vector<SkeletonAtlasRegion> regions;

    const SkeletonAtlasRegion* findRegion(std::string_view name) const;
};

// Reads a "<name>.atlas" text; false with the reason in error when it is malformed.
bool parseSkeletonAtlas(const std::string& text, SkeletonAtlas& out, std::string& error);

}  // namespace engine
