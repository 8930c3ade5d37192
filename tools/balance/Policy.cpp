#include "tools/balance/Policy.h"

#include "data/UpgradeRules.h"
#include "data/Utils.h"

namespace lab {
namespace {

// One step bought as the upgrade panel buys it: what OFFLINE earned at the old rate is banked
// first, so the new rate counts from the purchase on.
void buy(Utils& utils, int kind) {
    if (kind == kOfflineUpgrade) bankOfflineEarnings(utils);
    utils.coins -= utils.nextStepCost(kind);
    utils.getStepVal(kind, 1, 1);
}

}  // namespace

int shop(Utils& utils, BuyPolicy policy) {
    int bought = 0;
    for (int kind = nextPurchase(utils, policy); kind != 0; kind = nextPurchase(utils, policy)) {
        buy(utils, kind);
        ++bought;
    }
    return bought;
}

}  // namespace lab
