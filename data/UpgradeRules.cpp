/*
 * Judges upgrade purchases and moves the start of the offline period.
 */
#include "data/UpgradeRules.h"

#include "data/PersistedKeys.h"
#include "data/Utils.h"

UpgradeVerdict upgradeVerdict(int step, int32_t coins, int32_t price) {
    if (step >= kLastUpgradeStep) return UpgradeVerdict::MaxReached;
    if (coins < price) return UpgradeVerdict::NotEnoughCoins;
    return UpgradeVerdict::Allowed;
}

namespace {
void startOfflinePeriod(Utils& utils, int carried) {
    // Whole minutes, the unit getOfflineVal() subtracts.
    writeKey(keys::offlineDate, static_cast<float>(utils.lowresTime() / 60));
    writeKey(keys::offlineAccu, carried);
    flushKeys();
}
}  // namespace

void bankOfflineEarnings(Utils& utils) {
    // The earnings are worked out before the start date is overwritten; afterwards the minutes
    // away would be gone.
    startOfflinePeriod(utils, utils.getOfflineVal());
}

void restartOfflinePeriod(Utils& utils) {
    startOfflinePeriod(utils, 0);
}
