/*
 * Chooses one upgrade to buy from the player's current steps and coins, and maps policies to names
 * and back. Nothing is bought here: nextPurchase only returns a kind, so after a purchase it must
 * be asked again with the new state. LENGTH and STRENGTH are ranked by step, not by comparing
 * prices.
 */
#include "data/BuyPolicy.h"

#include "data/UpgradeRules.h"
#include "data/Utils.h"

namespace {

bool canBuy(Utils& utils, int kind) {
    return canBuyUpgrade(utils.getCurStep(kind), utils.coins, utils.nextStepCost(kind));
}

}  // namespace

int nextPurchase(Utils& utils, BuyPolicy policy) {
    const int length = utils.getCurStep(kLengthUpgrade);
    const int strength = utils.getCurStep(kStrengthUpgrade);
    const bool lengthOpen = length < kLastUpgradeStep, strengthOpen = strength < kLastUpgradeStep;
    // Picks the open upgrade with the lower step and returns 0 if it is unaffordable, even when
    // the other could be bought. With length 3 and strength 2 it waits for STRENGTH.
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
            // At equal steps STRENGTH is held back, so coins are saved for LENGTH; once LENGTH
            // reaches its last step that limit is lifted.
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
