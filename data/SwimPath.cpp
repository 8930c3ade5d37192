/*
 * Turns a swim style and its drawn span into a closed loop of legs with absolute end points. Each
 * path goes to the far end and back to the near one, so swimPosition can begin the next round
 * where the last leg ended. The legs of a path share one duration, so longer legs are swum faster.
 */
#include "data/SwimPath.h"

#include <cstddef>
#include <initializer_list>

using namespace swim_style;

namespace {

// How far each style's legs climb or dip from the starting height.
constexpr float kZigzagRise = 50, kHopRise = 40, kDartRise = 50, kSwellRise = 20, kWaveRise = 80;

SwimPath pathOf(float legTime, std::initializer_list<SwimLeg> legs) {
    SwimPath path;
    path.legTime = legTime;
    // A time of 0 or less gives 0 here instead of a division by zero, and swimPosition then stays
    // at the start.
    path.legsPerSecond = legTime > 0 ? 1.0 / legTime : 0;
    // The array holds 8 legs, which the zigzag fills; a longer list would write past it.
    for (const SwimLeg& leg : legs) path.legs[static_cast<size_t>(path.count++)] = leg;
    return path;
}

SwimLeg to(float x, float y, bool eased = false, SwimTurn turn = SwimTurn::None) {
    return {x, y, eased, turn};
}

}  // namespace

template int32_t drawSwimSpan(int32_t, RandomInts&);

SwimReach swimReach(int32_t moveStyle) {
    switch (moveStyle) {
        case kZigzag:
            return {kZigzagRise, kZigzagRise};
        case kHops:
            // Hops climb in two steps of 40, so they reach 80 either way.
            return {2 * kHopRise, 2 * kHopRise};
        case kDarts:
            return {kDartRise, kDartRise};
        case kSwell:
            return {kSwellRise, kSwellRise};
        default:
            return moveStyle >= kWave ? SwimReach{kWaveRise, kWaveRise} : SwimReach{};
    }
}

SwimPath swimPath(int32_t moveStyle, float swimTime, int32_t spanPercent, float width,
                  bool mirrored, float y) {
    // An unmirrored object faces right and first swims to the far end a, just past the right
    // edge; b is the near end just past the left edge.
    const float a = mirrored ? -width : kSwimColumnWidth + width;
    const float b = mirrored ? kSwimColumnWidth + width : -width;
    // Signed, so the same formulas serve both directions. Unmirrored with width 40 and span 25, a
    // is 680, b is -40 and s is -180: b - s is 140, one step from the near end toward a.
    const float s = (b - a) * spanPercent / 100.0f;
    constexpr auto first = SwimTurn::First, second = SwimTurn::Second;
    if (moveStyle == kZigzag) {
        // Four legs cross the column and four return, so a full round takes twice swimTime.
        const float t = swimTime * 0.25f;
        const float up = y + kZigzagRise, down = y - kZigzagRise;
        return pathOf(
            t, {to(b - s, up), to(b - 2 * s, up), to(b - 3 * s, down), to(a, y, false, first),
                to(a + s, down), to(a + 2 * s, down), to(a + 3 * s, up), to(b, y, false, second)});
    }
    if (moveStyle == kHops) {
        const float t = swimTime / 3;
        return pathOf(t, {to(b - s, y + kHopRise, true), to(b - 2 * s, y + 2 * kHopRise, true),
                          to(a, y, true, first), to(a + s, y - kHopRise, true),
                          to(a + 2 * s, y - 2 * kHopRise, true), to(b, y, true, second)});
    }
    if (moveStyle == kDarts) {
        const float t = swimTime / 3;
        // The second leg of each crossing keeps its x, so the object moves straight up or down
        // before darting on.
        return pathOf(t,
                      {to(b - s, y, true), to(b - s, y + kDartRise, true), to(a, y, true, first),
                       to(a + s, y, true), to(a + s, y - kDartRise, true), to(b, y, true, second)});
    }
    // Two legs, each a whole crossing. After the first, the height swings between y + rise and y -
    // rise; styles without a reach have rise 0 and stay level.
    const float rise = swimReach(moveStyle).above;
    return pathOf(swimTime, {to(a, y + rise, false, first), to(b, y - rise, false, second)});
}
