// What each buying policy buys with the coins at hand, through the game data's own prices.
#include <gtest/gtest.h>

#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "engine/Clock.h"
#include "engine/KeyValueStore.h"
#include "tests/support/StoredProgress.h"
#include "tools/balance/Player.h"
#include "tools/balance/Policy.h"

namespace {

class PolicyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Clock::shared().useVirtual(1'700'000'000);
        utils_ = Utils::sharedUtils();
        lab::freshInstall(*utils_);
    }
    void TearDown() override {
        Utils::purgeUtils();
        engine::KeyValueStore::purgeShared();
    }
    void steps(int length, int strength) {
        storeProgress(keys::lengthStep, length);
        storeProgress(keys::sizeStep, strength);
    }
    Utils* utils_ = nullptr;
};

TEST_F(PolicyTest, EachPolicyBuysItsOwnWay) {
    struct Case {
        lab::BuyPolicy policy;
        int length, strength, coins;
        int lengthAfter, strengthAfter, offlineAfter;
    };
    // Next steps cost 500 (at step 1), 1,000 (2), 2,500 (3) and 5,000 (4).
    const Case cases[] = {
        {lab::BuyPolicy::Cheapest, 3, 1, 2'000, 3, 3, 1},      // 500 + 1,000; 2,500 is too dear
        {lab::BuyPolicy::Cheapest, 1, 3, 400, 1, 3, 1},        // waits for the cheaper one
        {lab::BuyPolicy::Greedy, 4, 3, 3'000, 4, 4, 1},        // the cheaper, then 500 is left
        {lab::BuyPolicy::Greedy, 4, 4, 4'000, 4, 4, 1},        // nothing affordable
        {lab::BuyPolicy::LengthFirst, 3, 3, 3'000, 4, 3, 1},   // 2,500 on LENGTH
        {lab::BuyPolicy::LengthFirst, 4, 3, 2'600, 4, 4, 1},   // STRENGTH trails: 2,500
        {lab::BuyPolicy::OfflineFirst, 1, 1, 1'000, 2, 1, 2},  // OFFLINE, then LENGTH
    };
    for (const Case& c : cases) {
        lab::freshInstall(*utils_);
        steps(c.length, c.strength);
        storeProgress(keys::coins, c.coins);
        lab::shop(*utils_, c.policy);
        EXPECT_EQ(utils_->getCurStep(kLengthUpgrade), c.lengthAfter) << lab::policyName(c.policy);
        EXPECT_EQ(utils_->getCurStep(kStrengthUpgrade), c.strengthAfter)
            << lab::policyName(c.policy);
        EXPECT_EQ(utils_->getCurStep(kOfflineUpgrade), c.offlineAfter) << lab::policyName(c.policy);
    }
}

TEST_F(PolicyTest, BuyingOfflineBanksWhatTheOldRateEarned) {
    utils_->getOfflineVal();  // the period begins
    engine::Clock::shared().advance(30 * 60);
    storeProgress(keys::coins, 500);
    lab::shop(*utils_, lab::BuyPolicy::OfflineFirst);
    EXPECT_EQ(utils_->getCurStep(kOfflineUpgrade), 2);
    EXPECT_EQ(utils_->coins, 0);
    // 30 minutes at 5 coins, banked; the new rate of 10 counts from now on.
    EXPECT_EQ(utils_->getOfflineVal(), 150);
    engine::Clock::shared().advance(10 * 60);
    EXPECT_EQ(utils_->getOfflineVal(), 250);
}

TEST_F(PolicyTest, NoPolicyBuysPastTheLastStep) {
    steps(kLastUpgradeStep, kLastUpgradeStep);
    storeProgress(keys::offlineStep, kLastUpgradeStep);
    for (lab::BuyPolicy policy : lab::kAllPolicies) {
        storeProgress(keys::coins, 100'000'000);
        EXPECT_EQ(lab::shop(*utils_, policy), 0) << lab::policyName(policy);
    }
}

}  // namespace
