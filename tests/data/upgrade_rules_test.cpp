/*
 * Checks the purchase verdict and the small rules around a catch as plain functions of their
 * arguments, so no store or fixture is needed.
 */
#include <gtest/gtest.h>

#include <climits>

#include "data/CollectRules.h"
#include "data/PersistedKeys.h"
#include "data/UpgradeRules.h"
#include "data/Utils.h"

namespace {

// Step 46 is the last: 45 can still buy, while 46 and above answer MaxReached even with 0 coins,
// where a price check made first would say NotEnoughCoins. Having exactly the price is enough.
TEST(UpgradeRules, TheLastStepIsCheckedBeforeThePrice) {
    struct Case {
        int step;
        int32_t coins;
        int32_t price;
        UpgradeVerdict verdict;
    } cases[] = {
        {1, 500, 500, UpgradeVerdict::Allowed},
        {1, 499, 500, UpgradeVerdict::NotEnoughCoins},
        {45, 2'600'000, 2'600'000, UpgradeVerdict::Allowed},
        {46, INT_MAX, 2'600'000, UpgradeVerdict::MaxReached},
        {46, 0, 2'600'000, UpgradeVerdict::MaxReached},
        {60, INT_MAX, 2'600'000, UpgradeVerdict::MaxReached},
        {1, -5, 500, UpgradeVerdict::NotEnoughCoins},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " coins " << c.coins);
        EXPECT_EQ(upgradeVerdict(c.step, c.coins, c.price), c.verdict);
        // The yes-or-no form must agree with the verdict in every row, so change the two together.
        EXPECT_EQ(canBuyUpgrade(c.step, c.coins, c.price), c.verdict == UpgradeVerdict::Allowed);
    }
}

TEST(CollectRules, JingleCelebrationPrizeAndRecord) {
    EXPECT_TRUE(jinglePlays(0));
    EXPECT_TRUE(jinglePlays(29));
    EXPECT_FALSE(jinglePlays(30));
    // A celebration needs the jingle and something to pay.
    EXPECT_TRUE(catchIsCelebrated(29, 1));
    EXPECT_FALSE(catchIsCelebrated(29, 0));
    EXPECT_FALSE(catchIsCelebrated(30, 1000));
    EXPECT_EQ(wordHuntOffer(0), 0);
    EXPECT_EQ(wordHuntOffer(1), 10'000);
    EXPECT_EQ(videoReward(120), 600);
    EXPECT_EQ(videoReward(-4), -20);
    // INT_MAX / 2 is 1,073,741,823, and five times that is 5,368,709,115, past the int range, so
    // the result saturates instead of wrapping.
    EXPECT_EQ(videoReward(INT_MAX / 2), INT_MAX) << "five times a huge offer stops at the range";
    EXPECT_TRUE(isNewRecord(101, 100));
    EXPECT_FALSE(isNewRecord(100, 100));
    EXPECT_FALSE(isNewRecord(0, 0)) << "an empty catch never sets a record";
}

}  // namespace
