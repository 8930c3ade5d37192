#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "data/FishInfo.h"

// How a player steers the hook on the way up, as plain values: the balance lab plays its
// modelled water with it and the headless driver plays the real game with the same rule.
// Coordinates are those of the water column (y up); boxes are given by centre and half size.

struct SteerBox {
    float x = 0, y = 0;
    float halfWidth = 0, halfHeight = 0;
};

struct SteerObject {
    SteerBox box;
    int32_t kind = 0;  // an ObjectKind number
    int32_t coinValue = 0;
};

// How far above the hook the player looks for the next object to catch, and how fast a finger
// moves the hook across the screen.
inline constexpr float kSteerLookAhead = 480;
inline constexpr float kFingerSpeed = 1200;  // units per second
// The player picks the next object to go for this often (about a reaction time), and moves
// toward it in between.
inline constexpr double kSteerInterval = 0.2;
// The hook keeps this far from either edge of the screen.
inline constexpr float kHookEdgeMargin = 10;
// The player taps a dialog's button this long after the dialog came to rest.
inline constexpr double kPlayerTapSeconds = 1;

// Whether the player goes for an object of this kind and value: fish that pay, treasures and
// letter dice; never bombs, rubbish or fish worth nothing.
inline bool isWanted(int32_t kind, int32_t coinValue) {
    switch (static_cast<ObjectKind>(kind)) {
        case ObjectKind::Treasure:
        case ObjectKind::LetterDie:
            return true;
        case ObjectKind::Bomb:
        case ObjectKind::Rubbish:
            return false;
        case ObjectKind::Fish:
        default:
            return coinValue > 0;
    }
}

// The steering rule one wanted object at a time: the one in sight the rising hook reaches first,
// the nearer sideways on a tie, the first considered on a full tie.
class TargetChoice {
  public:
    explicit TargetChoice(const SteerBox& hook)
        : hookX_(hook.x),
          hookBottom_(hook.y - hook.halfHeight),
          hookTop_(hook.y + hook.halfHeight),
          sightTop_(hookTop_ + kSteerLookAhead) {}

    // True when this box is the best so far.
    bool consider(const SteerBox& box) {
        // Passed below the hook already, or not yet in sight.
        if (box.y + box.halfHeight < hookBottom_ || box.y - box.halfHeight > sightTop_) {
            return false;
        }
        const float rise = std::max(0.0f, (box.y - box.halfHeight) - hookTop_);
        const float sideways = std::fabs(box.x - hookX_);
        if (found_ && !(rise < rise_ || (rise == rise_ && sideways < sideways_))) return false;
        found_ = true;
        rise_ = rise;
        sideways_ = sideways;
        return true;
    }

  private:
    float hookX_, hookBottom_, hookTop_, sightTop_;
    bool found_ = false;
    float rise_ = 0, sideways_ = 0;
};

// The index of the object the player steers toward by that rule; -1 when none is in sight.
int chooseTarget(const SteerBox& hook, const SteerObject* objects, size_t count);

// The hook's x after `seconds` of a finger moving it toward targetX on a screen `width` wide.
// Inline: the balance lab steps it every frame of millions of casts.
inline float steerHookX(float hookX, float targetX, float seconds, float width) {
    const float reach = kFingerSpeed * seconds;
    const float moved = hookX + std::clamp(targetX - hookX, -reach, reach);
    return std::clamp(moved, kHookEdgeMargin, width - kHookEdgeMargin);
}
