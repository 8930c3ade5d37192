#include "tools/balance/Policy.h"

#include "data/UpgradeRules.h"
#include "data/Utils.h"

namespace lab {
namespace {

bool canBuy(Utils& utils, int kind) {
    return canBuyUpgrade(utils.getCurStep(kind), utils.coins, utils.nextStepCost(kind));
}

// One step bought as the upgrade panel buys it: what OFFLINE earned at the old rate is banked
// first, so the new rate counts from the purchase on.
void buy(Utils& utils, int kind) {
    if (kind == kOfflineUpgrade) bankOfflineEarnings(utils);
    utils.coins -= utils.nextStepCost(kind);
    utils.getStepVal(kind, 1, 1);
}

// The next kind the policy buys now; 0 for none.
int nextPurchase(Utils& utils, BuyPolicy policy) {
    const int length = utils.getCurStep(kLengthUpgrade);
    const int strength = utils.getCurStep(kStrengthUpgrade);
    const bool lengthOpen = length < kLastUpgradeStep, strengthOpen = strength < kLastUpgradeStep;
    auto cheaper = [&] {
        if (!lengthOpen && !strengthOpen) return 0;
        int kind =
            !strengthOpen || (lengthOpen && length <= strength) ? kLengthUpgrade : kStrengthUpgrade;
        return canBuy(utils, kind) ? kind : 0;
    };
    switch (policy) {
        case BuyPolicy::Greedy: {
            const int first = length <= strength ? kLengthUpgrade : kStrengthUpgrade;
            const int second = first == kLengthUpgrade ? kStrengthUpgrade : kLengthUpgrade;
            if (canBuy(utils, first)) return first;
            return canBuy(utils, second) ? second : 0;
        }
        case BuyPolicy::Cheapest:
            return cheaper();
        case BuyPolicy::LengthFirst:
            if (canBuy(utils, kLengthUpgrade)) return kLengthUpgrade;
            if ((strength < length || !lengthOpen) && canBuy(utils, kStrengthUpgrade)) {
                return kStrengthUpgrade;
            }
            return 0;
        case BuyPolicy::OfflineFirst:
            if (canBuy(utils, kOfflineUpgrade)) return kOfflineUpgrade;
            return cheaper();
    }
    return 0;
}

}  // namespace

std::string_view policyName(BuyPolicy policy) {
    switch (policy) {
        case BuyPolicy::Greedy:
            return "greedy";
        case BuyPolicy::Cheapest:
            return "cheapest";
        case BuyPolicy::LengthFirst:
            return "length-first";
        case BuyPolicy::OfflineFirst:
            return "offline-first";
    }
    return "";
}

std::optional<BuyPolicy> policyNamed(std::string_view name) {
    for (BuyPolicy policy : kAllPolicies) {
        if (policyName(policy) == name) return policy;
    }
    return std::nullopt;
}

int shop(Utils& utils, BuyPolicy policy) {
    int bought = 0;
    for (int kind = nextPurchase(utils, policy); kind != 0; kind = nextPurchase(utils, policy)) {
        buy(utils, kind);
        ++bought;
    }
    return bought;
}

}  // namespace lab
