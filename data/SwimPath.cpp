#include "data/SwimPath.h"

#include <algorithm>
#include <initializer_list>

using namespace swim_style;

namespace {

// How far each style's legs climb or dip from the starting height.
constexpr float kZigzagRise = 50, kHopRise = 40, kDartRise = 50, kSwellRise = 20, kWaveRise = 80;

SwimPath pathOf(float legTime, std::initializer_list<SwimLeg> legs) {
    SwimPath path;
    path.legTime = legTime;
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
    const float s = (b - a) * spanPercent / 100.0f;
    constexpr auto first = SwimTurn::First, second = SwimTurn::Second;
    if (moveStyle == kZigzag) {
        const float t = swimTime * 0.25f;
        const float up = y + kZigzagRise, down = y - kZigzagRise;
        return pathOf(t, {to(b - s, up), to(b - 2 * s, up), to(b - 3 * s, down),
                          to(a, y, false, first), to(a + s, down), to(a + 2 * s, down),
                          to(a + 3 * s, up), to(b, y, false, second)});
    }
    if (moveStyle == kHops) {
        const float t = swimTime / 3;
        return pathOf(
            t, {to(b - s, y + kHopRise, true), to(b - 2 * s, y + 2 * kHopRise, true),
                to(a, y, true, first), to(a + s, y - kHopRise, true),
                to(a + 2 * s, y - 2 * kHopRise, true), to(b, y, true, second)});
    }
    if (moveStyle == kDarts) {
        const float t = swimTime / 3;
        return pathOf(t, {to(b - s, y, true), to(b - s, y + kDartRise, true),
                          to(a, y, true, first), to(a + s, y, true),
                          to(a + s, y - kDartRise, true), to(b, y, true, second)});
    }
    const float rise = swimReach(moveStyle).above;
    return pathOf(swimTime, {to(a, y + rise, false, first), to(b, y - rise, false, second)});
}

SwimTrack swimTrack(const SwimPath& path, SwimPoint start) {
    SwimTrack track;
    track.start = start;
    track.legTime = path.legTime;
    track.legsPerSecond = path.legTime > 0 ? 1 / track.legTime : 0;
    track.count = static_cast<uint32_t>(std::clamp(path.count, 0, static_cast<int>(path.legs.size())));
    if (track.count == 0) return track;
    const SwimLeg& first = path.legs[0];
    track.firstRunX = first.x - start.x;
    track.firstRunY = first.y - start.y;
    SwimLeg from = path.legs[track.count - 1];
    for (uint32_t i = 0; i < track.count; ++i) {
        const SwimLeg& leg = path.legs[i];
        track.fromX[i] = from.x;
        track.fromY[i] = from.y;
        track.runX[i] = leg.x - from.x;
        track.runY[i] = leg.y - from.y;
        if (leg.eased) track.easedLegs |= 1u << i;
        from = leg;
    }
    return track;
}
