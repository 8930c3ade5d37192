/*
 * Feeds one input to both the skeleton and the atlas parser and checks what each hands back.
 * Accepted data goes to checkData or checkAtlas, which test that indices stay inside their lists
 * and that numbers are finite. A refusal must come with an error text. The first broken rule
 * aborts the run through check.
 */
#pragma once
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/SkeletonData.h"
#include "fuzz/FuzzCheck.h"

namespace fuzz {

namespace skeleton {

// Passes for an empty list and for equal neighbouring times. The finite test is needed beside the
// order test, because a NaN compares false with everything and would not count as out of order.
template <class Key>
bool sortedAndFinite(const std::vector<Key>& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!finite(keys[i].time) || (i > 0 && keys[i].time < keys[i - 1].time)) return false;
    }
    return true;
}

inline void checkData(const engine::SkeletonData& data) {
    for (size_t i = 0; i < data.bones.size(); ++i) {
        const engine::SkeletonBoneData& bone = data.bones[i];
        // A parent's index is below the bone's own, so one pass from the front meets each parent
        // first. Bone 0 can only have -1.
        check(bone.parent >= -1 && bone.parent < int(i), "parents come before their children");
        check(finite(bone.x) && finite(bone.y) && finite(bone.rotation) && finite(bone.scaleX) &&
                  finite(bone.scaleY),
              "bone setup numbers are finite");
    }
    for (const engine::SkeletonSlotData& slot : data.slots) {
        // With no bones this fails for whatever index a slot holds, so slots need at least one
        // bone.
        check(slot.bone >= 0 && slot.bone < int(data.bones.size()), "slots name a bone");
        check(finite(slot.x) && finite(slot.y) && finite(slot.rotation) && finite(slot.width) &&
                  finite(slot.height),
              "slot numbers are finite");
    }
    for (const engine::SkeletonAnimationData& animation : data.animations) {
        check(finite(animation.duration) && animation.duration >= 0, "durations are finite");
        for (const engine::SkeletonBoneTimeline& timeline : animation.timelines) {
            check(timeline.bone >= 0 && timeline.bone < int(data.bones.size()),
                  "timelines name a bone");
            // Key times share one template check; the values need their own loops, since rotate
            // keys hold an angle and the others x and y.
            check(sortedAndFinite(timeline.rotate) && sortedAndFinite(timeline.translate) &&
                      sortedAndFinite(timeline.scale),
                  "keys are sorted by finite times");
            for (const auto& key : timeline.rotate) check(finite(key.angle), "angles are finite");
            for (const auto& key : timeline.translate) {
                check(finite(key.x) && finite(key.y), "moves are finite");
            }
            for (const auto& key : timeline.scale) {
                check(finite(key.x) && finite(key.y), "scales are finite");
            }
        }
    }
}

inline void checkAtlas(const engine::SkeletonAtlas& atlas) {
    // Pages are required, but the list of regions may be empty.
    check(!atlas.pages.empty(), "an atlas has a page");
    for (const engine::SkeletonAtlasRegion& region : atlas.regions) {
        check(region.page >= 0 && region.page < int(atlas.pages.size()), "regions sit on a page");
        check(finite(region.rect), "region rectangles are finite");
    }
}

}  // namespace skeleton

// The same input as a skeleton ".json" and as its ".atlas": refused with a reason, or read
// into data the runtime can pose and draw.
inline void skeletonFiles(std::string_view input) {
    const std::string text(input);
    std::string error;
    engine::SkeletonData data;
    if (engine::parseSkeletonData(text, 1.0f, data, error)) {
        skeleton::checkData(data);
    } else {
        check(!error.empty() && data.bones.empty(), "a refused skeleton says why, and is empty");
    }
    // Cleared so that a message left by a refused skeleton can't pass for the atlas parser's own
    // reason below.
    error.clear();
    engine::SkeletonAtlas atlas;
    if (engine::parseSkeletonAtlas(text, atlas, error)) {
        skeleton::checkAtlas(atlas);
    } else {
        check(!error.empty(), "a refused atlas says why");
    }
}

}  // namespace fuzz
