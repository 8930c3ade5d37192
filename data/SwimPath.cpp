#include "data/SwimPath.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

constexpr int32_t kZigzag = 2, kSwell = 3, kHops = 4, kDarts = 5, kWave = 6;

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

int32_t drawSwimSpan(int32_t moveStyle, RandomInts& random) {
    switch (moveStyle) {
        case kZigzag:
            return random.draw(20, 30);
        case kHops:
            return random.draw(25, 40);
        case kDarts:
            return random.draw(40, 60);
        default:
            return 0;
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
        return pathOf(t, {to(b - s, y + 50), to(b - 2 * s, y + 50), to(b - 3 * s, y - 50),
                          to(a, y, false, first), to(a + s, y - 50), to(a + 2 * s, y - 50),
                          to(a + 3 * s, y + 50), to(b, y, false, second)});
    }
    if (moveStyle == kHops) {
        const float t = swimTime / 3;
        return pathOf(
            t, {to(b - s, y + 40, true), to(b - 2 * s, y + 80, true), to(a, y, true, first),
                to(a + s, y - 40, true), to(a + 2 * s, y - 80, true), to(b, y, true, second)});
    }
    if (moveStyle == kDarts) {
        const float t = swimTime / 3;
        return pathOf(t, {to(b - s, y, true), to(b - s, y + 50, true), to(a, y, true, first),
                          to(a + s, y, true), to(a + s, y - 50, true), to(b, y, true, second)});
    }
    const float rise = moveStyle == kSwell ? 20.0f : moveStyle >= kWave ? 80.0f : 0.0f;
    return pathOf(swimTime, {to(a, y + rise, false, first), to(b, y - rise, false, second)});
}

SwimPoint swimPosition(const SwimPath& path, SwimPoint start, double seconds) {
    if (path.count == 0 || !(path.legTime > 0) || seconds <= 0) return start;
    const double legs = seconds / path.legTime;
    // Paths run for minutes at most: the count of legs so far fits 32 bits.
    const auto done = static_cast<uint32_t>(legs);
    const auto count = static_cast<uint32_t>(path.count);
    const uint32_t index = done % count;
    SwimPoint from = start;
    if (done > 0) {
        const SwimLeg& previous = path.legs[index == 0 ? count - 1 : index - 1];
        from = {previous.x, previous.y};
    }
    const SwimLeg& leg = path.legs[index];
    double f = legs - done;
    if (leg.eased) f = std::sin(f * std::numbers::pi / 2);
    return {static_cast<float>(from.x + (leg.x - from.x) * f),
            static_cast<float>(from.y + (leg.y - from.y) * f)};
}
