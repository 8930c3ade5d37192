#include "tools/balance/Policy.h"

#include "data/UpgradeRules.h"
#include "data/Utils.h"

namespace lab {
namespace {

// One step bought as the upgrade panel buys it.
void buy(Utils& utils, int kind) {
    GameState::shared().upgrade(kind, utils.lowresMinutes());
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
