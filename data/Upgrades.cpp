#include <algorithm>
#include <array>
#include <cstdint>

#include "data/CoinMath.h"
#include "data/PersistedKeys.h"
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

const IntKey* stepKey(int kind) {
    switch (kind) {
        case kLengthUpgrade:
            return &keys::lengthStep;
        case kStrengthUpgrade:
            return &keys::sizeStep;
        case kOfflineUpgrade:
            return &keys::offlineStep;
        default:
            return nullptr;
    }
}

// Meters of line, objects per cast, or coins per minute away.
int valueOfStep(int kind, int64_t step) {
    switch (kind) {
        case kLengthUpgrade:
            return saturatingInt(static_cast<double>(10 * step + 40));
        case kStrengthUpgrade:
            return saturatingInt(static_cast<double>(step + 1));
        case kOfflineUpgrade:
            return saturatingInt(static_cast<double>(5 * step));
        default:
            return 0;
    }
}

// A stored step outside the table (an old or edited store) reads as the nearest one in it, so
// that no price or value comes from beyond the table: a negative step would make the next one
// free.
int readStep(const IntKey& key) {
    return std::clamp(readKey(key), 1, kLastUpgradeStep);
}

}  // namespace

int Utils::getCurStep(int kind) {
    const IntKey* key = stepKey(kind);
    return key ? readStep(*key) : 1;
}

int Utils::getStepVal(int kind, int delta, int save) {
    const IntKey* key = stepKey(kind);
    if (!key) return 0;
    const int step = saturatingAdd(readStep(*key), delta);
    if (save >= 1) {
        writeKey(*key, step);
        flushKeys();
    }
    return valueOfStep(kind, step);
}

int Utils::nextStepCost(int kind) {
    const IntKey* key = stepKey(kind);
    if (!key) return kStepPrices[1];
    return kStepPrices[std::min(readStep(*key) + 1, kLastUpgradeStep)];
}

int Utils::getOfflineVal() {
    const float now = static_cast<float>(lowresTime() / 60);
    float start = readKey(keys::offlineDate);
    if (start <= 0.0f) {
        writeKey(keys::offlineDate, now);
        flushKeys();
        start = now;
    }
    const double rate = 5.0 * readStep(keys::offlineStep);
    // A clock set back (by hand, or at the end of daylight saving) counts as no time away
    // rather than as a debt against the carried-over coins.
    const double minutes = std::clamp(double{now} - double{start}, 0.0, double{kMaxOfflineMinutes});
    return saturatingInt(minutes * rate + readKey(keys::offlineAccu));
}
