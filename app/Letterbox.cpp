/*
 * Fits a picture into an area with its aspect kept, and maps points of the area back into the
 * picture's design units.
 */
#include "app/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace app {

PixelRect letterbox(engine::Size picture, engine::Size area) {
    if (picture.width <= 0 || picture.height <= 0 || area.width <= 0 || area.height <= 0) {
        return {};
    }
    // The tighter side decides: 640x1136 in 1280x1136 gives ratios 2 and 1, so scale 1 and side
    // bars of 320.
    float scale = std::min(area.width / picture.width, area.height / picture.height);
    int width = std::clamp(static_cast<int>(std::lround(picture.width * scale)), 1,
                           static_cast<int>(area.width));
    int height = std::clamp(static_cast<int>(std::lround(picture.height * scale)), 1,
                            static_cast<int>(area.height));
    return {(static_cast<int>(area.width) - width) / 2,
            (static_cast<int>(area.height) - height) / 2, width, height};
}

engine::Vec2 areaToDesign(engine::Vec2 point, const PixelRect& box, engine::Size design) {
    float width = static_cast<float>(std::max(box.width, 1));
    float height = static_cast<float>(std::max(box.height, 1));
    // The y axis turns over: with box.y 0, box height 568 and design height 1136, y 142 becomes
    // 1136 - 284 = 852.
    return {(point.x - box.x) * design.width / width,
            design.height - (point.y - box.y) * design.height / height};
}

// The right and bottom edges are outside, so an empty box contains nothing.
bool contains(const PixelRect& box, engine::Vec2 point) {
    return point.x >= box.x && point.y >= box.y && point.x < box.x + box.width &&
           point.y < box.y + box.height;
}

}  // namespace app
