#pragma once

// The drawing order of the fishing screen's nodes among their siblings (higher in front), one
// table for every parent.
namespace zorder {

// Children of the fishing screen.
namespace screen {
inline constexpr int water = 0;
inline constexpr int logo = 4;  // also the title
inline constexpr int megaDecoration = 4;
inline constexpr int hook = 5;
inline constexpr int line = 5;
inline constexpr int flyingObject = 5;  // a catch or die flying across the screen
inline constexpr int topBar = 7;
inline constexpr int bottomPanel = 8;
inline constexpr int swipeHint = 9;
inline constexpr int rewardDialog = 9;
inline constexpr int payoutEffect = 10;
inline constexpr int quitDialog = 10;
inline constexpr int termsDialog = 15;
inline constexpr int payoutBox = 98;
inline constexpr int message = 99;
inline constexpr int curtain = 999;
}  // namespace screen

// Children of the water column.
namespace water {
inline constexpr int tile = 1;
inline constexpr int wall = 2;
inline constexpr int bubble = 2;
inline constexpr int backgroundFish = 2;
inline constexpr int depthMarker = 3;
inline constexpr int object = 3;
inline constexpr int valueLabel = 4;
inline constexpr int surfaceClip = 5;
inline constexpr int boatWater = 6;
}  // namespace water

// Children of the boat layer.
namespace boat {
inline constexpr int back = 1;
inline constexpr int sign = 1;
inline constexpr int bear = 2;
inline constexpr int front = 3;
inline constexpr int text = 4;  // the tap and offline texts, clear of the rigging
}  // namespace boat

}  // namespace zorder
