/*
 * Gathers half the size of every sprite frame from the sheet lists and answers how large an object
 * is in the water. Loading must come first, as lookups only search the gathered frames. An
 * object's row picks a frame name, and the half size found is scaled down for swimming, while the
 * hook's is kept unscaled.
 */
#include "tools/balance/ObjectSizes.h"

#include <cstdio>

#include "engine/Assets.h"
#include "engine/SpriteFrameCache.h"

namespace lab {
namespace {
constexpr float kSwimScale = 0.75f;
constexpr int kSheetCount = 7;
}  // namespace

bool ObjectSizes::load(std::string& error) {
    for (int i = 0; i < kSheetCount; ++i) {
        const std::string name = "main-" + std::to_string(i) + ".plist";
        std::string text;
        engine::SheetFrameList list;
        // A sheet that cannot be read or parsed is skipped; only a missing hook frame fails the
        // load.
        if (!engine::readAsset(name, text) || !engine::parseSheetFrameList(text, name, list)) {
            continue;
        }
        for (const engine::SheetFrameData& frame : list.frames) {
            engine::Size size = frame.sourceSize;
            if (size.width <= 0 || size.height <= 0) size = frame.rect.size;
            frames_[frame.name] = {size.width / 2, size.height / 2};
        }
    }
    auto hook = frames_.find("fishing_hook.png");
    if (hook == frames_.end()) {
        error = "the sprite sheets have no frame \"fishing_hook.png\"";
        return false;
    }
    hook_ = hook->second;
    return true;
}

HalfSize ObjectSizes::of(const FishInfo& row) const {
    char name[40];
    switch (kindOf(row)) {
        case ObjectKind::LetterDie:
            std::snprintf(name, sizeof name, "dice_a.png");
            break;
        case ObjectKind::Bomb:
            std::snprintf(name, sizeof name, "bomb_idle_00.png");
            break;
        default:
            std::snprintf(name, sizeof name, "fish%02d_0.png", row.id);
            break;
    }
    auto found = frames_.find(name);
    // A missing frame counts as 32 by 32, which the scale makes 24 by 24.
    HalfSize half = found != frames_.end() ? found->second : HalfSize{32, 32};
    return {half.width * kSwimScale, half.height * kSwimScale};
}

}  // namespace lab
