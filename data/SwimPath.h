#pragma once
#include <array>
#include <cstdint>

#include "data/RandomInts.h"

// The path an object swims across the water column, forever, as plain values: the fishing
// screen turns the legs into moves of its sprite, the balance lab evaluates them in time.

// Which way the object faces after a leg: unchanged, turned (mirrored) or turned back.
enum class SwimTurn : uint8_t { None, First, Second };

struct SwimLeg {
    float x = 0, y = 0;  // where the leg ends, absolute in the column
    bool eased = false;  // sine out; otherwise constant speed
    SwimTurn turn = SwimTurn::None;
};

struct SwimPath {
    std::array<SwimLeg, 8> legs{};
    int count = 0;
    float legTime = 0;         // seconds each leg takes, whatever its length
    double legsPerSecond = 0;  // 1 / legTime; 0 for a path that stands still
};

// The column's width in design units; objects turn just past its edges.
inline constexpr float kSwimColumnWidth = 640;

// The swim styles of the fish table's moveStyle column that have their own path; the rest
// cross straight.
namespace swim_style {
inline constexpr int32_t kZigzag = 2, kSwell = 3, kHops = 4, kDarts = 5, kWave = 6;
}

// The random share of the crossing that a style's steps take, in percent (0 for the styles
// that need none). Drawn once, when the swim starts. Any source with draw(low, high) will do:
// the balance lab's own is drawn inline.
template <class Random>
int32_t drawSwimSpan(int32_t moveStyle, Random& random) {
    switch (moveStyle) {
        case swim_style::kZigzag:
            return random.draw(20, 30);
        case swim_style::kHops:
            return random.draw(25, 40);
        case swim_style::kDarts:
            return random.draw(40, 60);
        default:
            return 0;
    }
}
extern template int32_t drawSwimSpan(int32_t, RandomInts&);

// How far below and above the height it starts at a style's path takes an object.
struct SwimReach {
    float below = 0, above = 0;
};
SwimReach swimReach(int32_t moveStyle);

// The path of an object `width` wide that starts at height y, facing left when mirrored.
// `swimTime` is the crossing time the object drew; the styles with steps divide it.
SwimPath swimPath(int32_t moveStyle, float swimTime, int32_t spanPercent, float width,
                  bool mirrored, float y);

struct SwimPoint {
    float x = 0, y = 0;
};

// sin(f * pi / 2) for f in [0, 1]: the sine-out easing of a leg, to within 4e-6 (a series,
// several times cheaper than the library's sine; a leg of 1,000 units is off by 0.004).
inline double sineOut(double f) {
    const double x = f * 1.5707963267948966, x2 = x * x;
    return x * (1 + x2 * (-1.0 / 6 + x2 * (1.0 / 120 + x2 * (-1.0 / 5040 + x2 / 362880))));
}

// Where an object that began the path at `start` is after `seconds`. Inline: the balance lab
// asks millions of times.
inline SwimPoint swimPosition(const SwimPath& path, SwimPoint start, double seconds) {
    if (path.count == 0 || !(path.legsPerSecond > 0) || seconds <= 0) return start;
    const double legs = seconds * path.legsPerSecond;
    // Paths run for minutes at most: the count of legs so far fits 32 bits.
    const auto done = static_cast<uint32_t>(legs);
    const auto count = static_cast<uint32_t>(path.count);
    // Paths have 2, 6 or 8 legs: a division by a constant is a multiply, by a variable it is not.
    const uint32_t index = count == 8   ? done & 7u
                           : count == 2 ? done & 1u
                           : count == 6 ? done % 6u
                                        : done % count;
    SwimPoint from = start;
    if (done > 0) {
        const SwimLeg& previous = path.legs[index == 0 ? count - 1 : index - 1];
        from = {previous.x, previous.y};
    }
    const SwimLeg& leg = path.legs[index];
    double f = legs - done;
    if (leg.eased) f = sineOut(f);
    return {static_cast<float>(from.x + (leg.x - from.x) * f),
            static_cast<float>(from.y + (leg.y - from.y) * f)};
}
