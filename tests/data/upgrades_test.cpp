/*
 * Checks the three upgrade kinds and the coins earned while away. Steps are written to the store,
 * loaded into GameState and read through Utils, which turns a step into a value and a price.
 * Offline earnings build on this: the value of kind 3 is the coins per minute, counted from a
 * start time that the first query stores. Tests move time by advancing the shared clock.
 */
#include <gtest/gtest.h>

#include <climits>

#include "data/Utils.h"
#include "engine/Clock.h"
#include "engine/KeyValueStore.h"
#include "tests/data/FreshInstall.h"

namespace {

engine::KeyValueStore& store() {
    return engine::KeyValueStore::shared();
}

// Indexed by kind, with an empty slot 0 because kinds start at 1. setStep has no range check, so
// pass it only 1 to 3.
const char* const kStepKeys[] = {nullptr, "saved_length_step", "saved_size_step",
                                 "saved_offline_step"};

// A step stored as a restart would find it, read again by the owner of the progress.
void setStep(int kind, int step) {
    store().setInt(kStepKeys[kind], step);
    store().flush();
    GameState::shared().load();
}

void advanceMinutes(double minutes) {
    engine::Clock::shared().advance(minutes * 60.0);
}

using UpgradesTest = FreshInstall;

TEST_F(UpgradesTest, StepValuesAndPrices) {
    struct Case {
        int kind;
        int stored;
        int step;  // as read: a stored step outside 1 to 46 reads as the nearest one
        int value;
        int nextCost;
    };
    // By kind the values are 40 + 10 * step, step + 1 and 5 * step, so step 9 of kind 1 gives 130.
    // A stored 60 reads as step 46 and gives 47 for kind 2.
    const Case cases[] = {
        {1, 1, 1, 50, 500},          {2, 1, 1, 2, 500},           {3, 1, 1, 5, 500},
        {1, 9, 9, 130, 27'000},      {2, 28, 28, 29, 675'000},    {3, 39, 39, 195, 1'725'000},
        {1, 45, 45, 490, 2'600'000}, {1, 46, 46, 500, 2'600'000}, {3, 46, 46, 230, 2'600'000},
        {2, 60, 46, 47, 2'600'000},  {1, 0, 1, 50, 500},          {2, -1, 1, 2, 500},
        {3, -9, 1, 5, 500},          {3, INT_MIN, 1, 5, 500},
    };
    Utils* utils = Utils::sharedUtils();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " step " << c.stored);
        setStep(c.kind, c.stored);
        EXPECT_EQ(utils->getCurStep(c.kind), c.step);
        EXPECT_EQ(utils->getStepVal(c.kind, 0, 0), c.value);
        EXPECT_EQ(utils->nextStepCost(c.kind), c.nextCost);
    }
}

TEST_F(UpgradesTest, BuyingAStepStoresItOnlyWhenAsked) {
    Utils* utils = Utils::sharedUtils();
    setStep(2, 3);
    // A second argument of 1 looks one step ahead, and a third of 1 also stores that step: from
    // step 3 the answer is 5, the value of step 4.
    EXPECT_EQ(utils->getStepVal(2, 1, 0), 5);
    EXPECT_EQ(utils->getCurStep(2), 3);
    EXPECT_EQ(utils->getStepVal(2, 1, 1), 5);
    restartStore();
    EXPECT_EQ(store().getInt("saved_size_step", 0), 4);
}

TEST_F(UpgradesTest, KindsOutsideOneToThreeAreNeutral) {
    Utils* utils = Utils::sharedUtils();
    for (int kind : {0, 4, -1, 100}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(utils->getCurStep(kind), 1);
        // Even with the store flag set, an unknown kind must not write a key, which the loop below
        // confirms.
        EXPECT_EQ(utils->getStepVal(kind, 1, 1), 0);
        EXPECT_EQ(utils->nextStepCost(kind), 200);
    }
    for (const char* key : {"saved_length_step", "saved_size_step", "saved_offline_step"}) {
        EXPECT_FALSE(store().has(key)) << key;
    }
}

TEST_F(UpgradesTest, StepsNearTheIntegerLimitDoNotWrap) {
    Utils* utils = Utils::sharedUtils();
    setStep(1, INT_MAX);
    EXPECT_EQ(utils->getStepVal(1, 1, 0), 510) << "read as step 46, and one more";
    EXPECT_EQ(utils->nextStepCost(1), 2'600'000);
}

TEST_F(UpgradesTest, FirstOfflineQueryStartsThePeriod) {
    Utils* utils = Utils::sharedUtils();
    EXPECT_EQ(utils->getOfflineVal(), 0);
    const float minute = static_cast<float>(utils->lowresTime() / 60);
    restartStore();
    EXPECT_EQ(store().getFloat("saved_offline_date", -1.0f), minute);
    advanceMinutes(10);
    EXPECT_EQ(utils->getOfflineVal(), 50) << "the start is kept";
}

TEST_F(UpgradesTest, OfflineEarnings) {
    struct Case {
        const char* what;
        int step;
        int carried;
        double minutesAway;
        int expected;
    };
    // The result is carried + 5 * step * whole minutes, with at most 1440 minutes: step 4 for 30
    // minutes gives 100 + 600. In the last row 331,200 coins on top of INT_MAX - 1000 would
    // overflow, so the sum stops at INT_MAX.
    const Case cases[] = {
        {"half an hour at step 4", 4, 100, 30, 700},
        {"three days count one day", 1, 0, 3 * 24 * 60, 7'200},
        {"part of a minute counts nothing", 2, 0, 0.5, 0},
        {"a clock set back keeps the carried coins", 3, 100, -60, 100},
        {"the carried coins stop at the largest balance", 46, INT_MAX - 1000, 1440, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The purge makes sharedUtils() below read the new progress, and removing the start date
        // lets the first getOfflineVal() open a new period. The clock may move only after that
        // call.
        Utils::purgeUtils();
        store().remove("saved_offline_date");
        setStep(3, c.step);
        store().setInt("saved_offline_accu", c.carried);
        store().flush();
        Utils* utils = Utils::sharedUtils();  // reads the progress
        utils->getOfflineVal();
        advanceMinutes(c.minutesAway);
        EXPECT_EQ(utils->getOfflineVal(), c.expected);
    }
}

}  // namespace
