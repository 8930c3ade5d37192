/*
 * Measures, edge by edge, how much of a window lies outside a usable rectangle.
 */
#include "app/SafeArea.h"

#include <algorithm>

namespace app {
namespace {

int clampTo(int value, int most) {
    return std::clamp(value, 0, std::max(most, 0));
}

}  // namespace

Insets insetsOutside(const SDL_Rect& window, const SDL_Rect& usable) {
    // A window 800 high at y 0, usable from 30 to 780, gives top 30 and bottom 20.
    return {clampTo(usable.y - window.y, window.h),
            clampTo((window.y + window.h) - (usable.y + usable.h), window.h),
            clampTo(usable.x - window.x, window.w),
            clampTo((window.x + window.w) - (usable.x + usable.w), window.w)};
}

}  // namespace app
