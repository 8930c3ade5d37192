/*
 * Computes what upgrade steps give and cost and what time away earns, first as free functions on
 * plain numbers, then as Utils methods that feed them the player's progress from GameState. The
 * step read by getCurStep is the input to both value and price. Offline earnings also need the
 * clock and a started period.
 */
#include <algorithm>
#include <array>
#include <cstdint>

#include "data/CoinMath.h"
#include "data/GameState.h"
#include "data/UpgradeRules.h"
#include "data/Utils.h"

namespace {

constexpr float kMaxOfflineMinutes = 1440.0f;  // at most one day of absence pays

// Price of reaching step i; the same for every kind.
constexpr std::array<int, kLastUpgradeStep + 1> kStepPrices = {
    0,         200,       500,       1'000,     2'500,     5'000,     7'500,     10'000,
    14'000,    20'000,    27'000,    35'000,    45'000,    60'000,    80'000,    100'000,
    120'000,   145'000,   170'000,   200'000,   230'000,   250'000,   300'000,   350'000,
    400'000,   450'000,   500'000,   550'000,   600'000,   675'000,   750'000,   825'000,
    900'000,   1'000'000, 1'100'000, 1'200'000, 1'300'000, 1'400'000, 1'500'000, 1'600'000,
    1'725'000, 1'850'000, 2'000'000, 2'150'000, 2'300'000, 2'450'000, 2'600'000};

}  // namespace

int32_t stepValue(int kind, int64_t step) {
    switch (kind) {
        case kLengthUpgrade:
            // Worked in 64 bits and then narrowed: step 3 gives 10 * 3 + 40 = 70 meters.
            return saturatingInt(static_cast<double>(10 * step + 40));
        case kStrengthUpgrade:
            return saturatingInt(static_cast<double>(step + 1));
        case kOfflineUpgrade:
            return saturatingInt(static_cast<double>(5 * step));
        default:
            return 0;
    }
}

int32_t nextStepPrice(int64_t step) {
    // Step 0 asks for entry 1, 200 coins. At step 46 the index stays at 46 and repeats the last
    // price, so the end of the sale has to be told from the step, as upgradeVerdict does.
    return kStepPrices[std::clamp<int64_t>(step + 1, 0, kLastUpgradeStep)];
}

int32_t offlineEarnings(float periodStart, float now, int32_t offlineStep, int32_t carried) {
    // The same 5 coins per step as stepValue's offline case; the two must change together. Step 2
    // over 90 minutes earns 10 * 90 = 900, plus the carried coins.
    const double rate = 5.0 * offlineStep;
    // A clock set back (by hand, or at the end of daylight saving) counts as no time away
    // rather than as a debt against the carried-over coins.
    const double minutes =
        std::clamp(double{now} - double{periodStart}, 0.0, double{kMaxOfflineMinutes});
    return saturatingInt(minutes * rate + carried);
}

int Utils::getCurStep(int kind) {
    return GameState::shared().progress().step(kind);
}

int Utils::getStepVal(int kind, int delta, int save) {
    // Stops an unknown kind before setStep could be called with it.
    if (!isUpgradeKind(kind)) return 0;
    const int step = saturatingAdd(getCurStep(kind), delta);
    // The result comes from the local step, so it is the same whether or not the step is stored.
    if (save >= 1) GameState::shared().setStep(kind, step);
    return stepValue(kind, step);
}

int Utils::nextStepCost(int kind) {
    if (!isUpgradeKind(kind)) return kStepPrices[1];
    return nextStepPrice(getCurStep(kind));
}

int Utils::getOfflineVal() {
    GameState& state = GameState::shared();
    const float now = lowresMinutes();
    // Must come before offlineDate is read below, so that a first call measures from a period that
    // has begun.
    state.startOfflinePeriod(now);
    const Progress& progress = state.progress();
    return offlineEarnings(progress.offlineDate, now, progress.step(kOfflineUpgrade),
                           progress.offlineAccu);
}
