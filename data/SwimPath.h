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
    float legTime = 0;  // seconds each leg takes, whatever its length
};

// The column's width in design units; objects turn just past its edges.
inline constexpr float kSwimColumnWidth = 640;

// The random share of the crossing that a style's steps take, in percent (0 for the styles
// that need none). Drawn once, when the swim starts.
int32_t drawSwimSpan(int32_t moveStyle, RandomInts& random);

// The path of an object `width` wide that starts at height y, facing left when mirrored.
// `swimTime` is the crossing time the object drew; the styles with steps divide it.
SwimPath swimPath(int32_t moveStyle, float swimTime, int32_t spanPercent, float width,
                  bool mirrored, float y);

struct SwimPoint {
    float x = 0, y = 0;
};

// Where an object that began the path at `start` is after `seconds`.
SwimPoint swimPosition(const SwimPath& path, SwimPoint start, double seconds);
