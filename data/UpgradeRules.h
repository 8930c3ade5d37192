#pragma once
#include <cstdint>

class Utils;

// Buying the next step of an upgrade, as plain rules; the fishing screen asks them, shows the
// answer and performs the purchase through these operations.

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

// Offline earnings are counted from the start of a period at the current rate. Banking keeps
// what was earned so far as carried coins and starts a new period, so that a change of rate
// applies from then on and nothing is lost or counted twice.
void bankOfflineEarnings(Utils& utils);
// After the earnings were collected: a new period with nothing carried.
void restartOfflinePeriod(Utils& utils);
