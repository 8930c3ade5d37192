#pragma once
#include <string_view>

#include "engine/SpriteFrameCache.h"
#include "fuzz/FuzzCheck.h"

namespace fuzz {

// A sheet's frame list: every frame it hands on has a finite, non-empty rectangle and finite
// offsets and sizes.
inline void sheetPlist(std::string_view input) {
    engine::SheetFrameList list;
    if (!engine::parseSheetFrameList(input, "fuzz.plist", list)) {
        check(list.frames.empty(), "a refused list has no frames");
        return;
    }
    for (const engine::SheetFrameData& frame : list.frames) {
        check(finite(frame.rect) && finite(frame.offset) && finite(frame.sourceSize),
              "frame geometry is finite");
        check(frame.rect.size.width > 0 && frame.rect.size.height > 0, "frames are not empty");
    }
}

}  // namespace fuzz
