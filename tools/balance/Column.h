#pragma once
// The fishing screen as the lab sees it on the design screen (640 x 1136): where the water
// column stands during a cast, where the hook hangs, how long each part of a cast takes. These
// follow the screen's own numbers; the fidelity test holds them to a headless run of the game.

#include "data/CollectRules.h"
#include "data/Steering.h"

namespace lab {

inline constexpr float kScreenWidth = 640;
inline constexpr float kScreenHeight = 1136;
inline constexpr float kMaxMeters = 500;
inline constexpr float kUnitsPerMeter = 48;

// The hook hangs at 0.3 of the screen's height, below the rod tip; x where it is launched.
inline constexpr float kHookScreenY = 0.3f * kScreenHeight;
inline constexpr float kHookLaunchX = 282.8f;
inline constexpr float kHookAnchorY = 0.8f;

// From the tap: the water starts down after 1.1 s; the descent takes L / 200 x 3 s, the
// ascent L / 200 x 24 s, the pull-up m / 200 s from the depth m where the line filled.
inline constexpr double kDescentDelay = 1.1;
// After the catch is up: the reward dialog comes to rest when the bear's "fishing_end" (1 s)
// and its slide (0.2 s) are over, the player taps "COLLECT" a reaction later, and the catch
// ends celebrated or plainly.
inline constexpr double kRewardDialogRestsAfter = 1.2;
inline double catchShowSeconds(bool celebrated) {
    return kRewardDialogRestsAfter + kPlayerTapSeconds +
           (celebrated ? kCelebrationSeconds : kPlainEndingSeconds);
}
// A treasure or a piece of rubbish moves the Mega meter when its flight to the meter's
// indicator ends.
inline constexpr double kMegaFlightSeconds = 0.75;

// The column's y for a depth (objects stand at minus this), and the depth the column shows.
inline float columnY(float meters) {
    return (meters - kMaxMeters) * kUnitsPerMeter;
}
inline float metersAt(float y) {
    return kMaxMeters + y / kUnitsPerMeter;
}
// The column's resting place: its top (the surface and the sky above it) on screen.
inline float columnRestY() {
    const float height = static_cast<int>(kMaxMeters / 15) * 720.0f + 2080;
    return kScreenHeight - height;
}

}  // namespace lab
