#pragma once
#include <cstdint>

// Buying the next step of an upgrade, and what a step is worth, as plain rules.

// The three upgrades, by the numbers the step operations take; those operations answer any
// other number with neutral values.
enum UpgradeKind : int {
    kLengthUpgrade = 1,    // line length in meters
    kStrengthUpgrade = 2,  // catches per cast
    kOfflineUpgrade = 3,   // coins per minute away
};
// No upgrade goes beyond this step.
inline constexpr int kLastUpgradeStep = 46;

inline constexpr bool isUpgradeKind(int kind) {
    return kind >= kLengthUpgrade && kind <= kOfflineUpgrade;
}

enum class UpgradeVerdict {
    Allowed,
    MaxReached,      // the last step is reached: nothing more is for sale
    NotEnoughCoins,  // the balance is below the price
};

// The last step is checked first: there nothing is for sale, whatever the balance.
UpgradeVerdict upgradeVerdict(int step, int32_t coins, int32_t price);

inline bool canBuyUpgrade(int step, int32_t coins, int32_t price) {
    return upgradeVerdict(step, coins, price) == UpgradeVerdict::Allowed;
}

// What step `step` of a kind gives: meters of line, objects per cast or coins a minute away; 0
// for a number that names no kind.
int32_t stepValue(int kind, int64_t step);
// The price of the step after `step`, the same for every kind.
int32_t nextStepPrice(int64_t step);

// Offline earnings are counted from the start of a period at the current rate, for at most a
// day, plus the coins carried over. Banking them as carried coins when the rate changes starts
// a new period, so the new rate applies from then on and nothing is lost or counted twice.
int32_t offlineEarnings(float periodStart, float now, int32_t offlineStep, int32_t carried);
