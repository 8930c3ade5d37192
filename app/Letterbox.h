#pragma once
#include "engine/Math.h"

// Where the device's picture goes in a window of another shape: as large as fits with its
// aspect kept, centred, with bars on the two other sides.
namespace app {

// In whole pixels of the area, origin top-left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

PixelRect letterbox(engine::Size picture, engine::Size area);
// A point of the area (origin top-left) in design units (origin bottom-left), for a picture of
// the design size shown in box.
engine::Vec2 areaToDesign(engine::Vec2 point, const PixelRect& box, engine::Size design);
bool contains(const PixelRect& box, engine::Vec2 point);

}  // namespace app
