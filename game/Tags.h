#pragma once

// The integer tags of the fishing screen: the nodes found again by tag, the kinds of reward
// dialog, and the tags of the tappable items, which select the action in menuPressed.
namespace tags {

// Nodes.
inline constexpr int gameLayer = 999;     // the fishing screen's layer in its scene
inline constexpr int curtainStrip = 999;  // the white strips of the opening and closing curtain
inline constexpr int delayedAnimation = 777;

// What the open reward dialog pays for.
enum class RewardDialog : int {
    Catch = 1,    // the coins of the last cast
    Offline = 2,  // the coins earned while away
    Word = 3,     // a completed word of the word hunt
};

// Tappable items and the actions they ask for.
namespace menu {
inline constexpr int lengthUpgrade = 21;  // 20 + the UpgradeKind
inline constexpr int strengthUpgrade = 22;
inline constexpr int offlineUpgrade = 23;
inline constexpr int collect = 31;
inline constexpr int collectWithVideo = 32;  // five times after a rewarded video
inline constexpr int closeDialog = 39;
inline constexpr int help = 91;
inline constexpr int coinBox = 92;
inline constexpr int wordHunt = 95;
inline constexpr int options = 98;
inline constexpr int quit = 99;  // also the back key
}  // namespace menu

}  // namespace tags
