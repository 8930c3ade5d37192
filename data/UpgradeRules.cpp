/*
 * Judges a purchase from plain numbers; a balance equal to the price is enough.
 */
#include "data/UpgradeRules.h"

UpgradeVerdict upgradeVerdict(int step, int32_t coins, int32_t price) {
    if (step >= kLastUpgradeStep) return UpgradeVerdict::MaxReached;
    if (coins < price) return UpgradeVerdict::NotEnoughCoins;
    return UpgradeVerdict::Allowed;
}
