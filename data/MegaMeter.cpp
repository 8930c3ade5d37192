#include "data/MegaMeter.h"

#include <algorithm>

MegaStep stepMega(int32_t progress, int delta, bool runActive) {
    if (runActive) return {.ignored = true, .progress = progress};
    // Widened: a stored progress far out of range must not overflow on its way back in.
    const int64_t moved = int64_t{progress} + delta;
    const auto clamped = static_cast<int32_t>(std::clamp<int64_t>(moved, 0, kMegaFull));
    return {.progress = clamped, .startsRun = clamped == kMegaFull};
}
