/*
 * Checks small shared helpers: coin formatting, the tap guard, random draws, clocks and log lines
 * of Utils, then the free functions saturatingAdd and fillPlaceholders. The Utils cases run on the
 * FreshInstall fixture and reach the one shared Utils object. Time comes from engine::Clock, which
 * they move by hand, so that delays are exact and need no waiting. Log output is caught by a sink
 * that appends to a local vector. The last two suites need no fixture, since they pass values in
 * and compare what comes back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "data/CoinMath.h"
#include "data/TextPattern.h"
#include "data/Utils.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "tests/data/FreshInstall.h"

namespace {

using UtilitiesTest = FreshInstall;

std::string coins(int value) {
    char text[Utils::kCoinsStrSize];
    Utils::sharedUtils()->coinsStr(text, value);
    return text;
}

// Dots group the thousands of amounts from 0 up, as 1234567 becomes 1.234.567, while negative
// amounts keep their digits ungrouped, as in -1234. INT_MIN is listed because its positive
// counterpart does not fit an int.
TEST_F(UtilitiesTest, CoinAmounts) {
    const std::pair<int, const char*> cases[] = {
        {0, "$ 0"},
        {7, "$ 7"},
        {100, "$ 100"},
        {999, "$ 999"},
        {1000, "$ 1.000"},
        {123456, "$ 123.456"},
        {1234567, "$ 1.234.567"},
        {INT_MAX, "$ 2.147.483.647"},
        {-1234, "$ -1234"},
        {INT_MIN, "$ -2147483648"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(coins(value), text) << value;
}

TEST_F(UtilitiesTest, ClickDelayerRefusesQuickTapsAndSurvivesAClockSetBack) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    engine::Clock& clock = engine::Clock::shared();
    Utils* utils = Utils::sharedUtils();

    EXPECT_TRUE(utils->clickDelayer());
    clock.advance(0.1);
    EXPECT_FALSE(utils->clickDelayer());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("click delayer false cur "), std::string::npos);
    // Now 0.2 s after the first tap but 0.1 s after the refused one. Acceptance here shows that a
    // refused tap does not restart the delay.
    clock.advance(0.1);
    EXPECT_TRUE(utils->clickDelayer()) << "0.2 s after the last accepted tap";

    clock.advance(-3600);
    EXPECT_TRUE(utils->clickDelayer()) << "a clock set back must not lock the buttons";
    // The accepted tap must store the earlier time. If the old stamp stayed an hour ahead, the tap
    // 0.1 s later would be accepted as well instead of refused.
    EXPECT_EQ(utils->lastClickTime, clock.now());
    clock.advance(0.1);
    EXPECT_FALSE(utils->clickDelayer());

    // The last accepted tap is 0.1 s old, so without this reset the next call would be refused.
    utils->lastClickTime = 0;
    EXPECT_TRUE(utils->clickDelayer()) << "a reset lets the next tap through";
}

TEST_F(UtilitiesTest, RandValStaysWithinItsBounds) {
    Utils* utils = Utils::sharedUtils();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(utils->randVal(5, 5), 5);
    std::set<int> seen;
    // With 400 even draws from 7 values, the chance of never drawing a given one is (6/7)^400,
    // about 10^-27, so the check on seen.size() does not fail by bad luck.
    for (int i = 0; i < 400; ++i) {
        const int value = utils->randVal(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LE(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 7u) << "every value of the range is drawn";
    EXPECT_EQ(utils->randVal(0, -1), 0) << "reversed bounds just below each other";
}

TEST_F(UtilitiesTest, RandValOverTheWhole32BitRangeIsUniform) {
    // The span 2^32 wraps to 0 in 32-bit arithmetic; the draw must still cover the range.
    Utils* utils = Utils::sharedUtils();
    constexpr int kDraws = 4000;
    std::set<int> seen;
    int negative = 0, quarters[4] = {};
    for (int i = 0; i < kDraws; ++i) {
        const int value = utils->randVal(INT_MIN, INT_MAX);
        seen.insert(value);
        negative += value < 0;
        // Shifts the value to 0..2^32-1 and keeps the top two bits as the quarter: INT_MIN gives
        // 0, -1 gives 1, 0 gives 2 and INT_MAX gives 3. The 64-bit cast is needed because INT_MAX
        // - INT_MIN overflows an int.
        ++quarters[(static_cast<int64_t>(value) - INT_MIN) >> 30];
    }
    EXPECT_GT(seen.size(), static_cast<size_t>(kDraws - 5)) << "hardly any repeats";
    // An even draw gives 2000 negatives with a standard deviation near 32, so the tolerance of 400
    // leaves ample room for chance. The quarters below expect 1000 each, with the same tolerance.
    EXPECT_NEAR(negative, kDraws / 2, kDraws / 10);
    for (int count : quarters) EXPECT_NEAR(count, kDraws / 4, kDraws / 10);
}

TEST_F(UtilitiesTest, ClocksFollowTheEngineClock) {
    Utils* utils = Utils::sharedUtils();
    EXPECT_EQ(utils->hiresTime(), kStartSeconds);
    const unsigned before = utils->lowresTime();
    EXPECT_GT(before, 0u);
    engine::Clock::shared().advance(90.75);
    // Exactly 90 holds as long as the start time has a fraction below 0.25; otherwise the added
    // 0.75 would carry into another second.
    EXPECT_EQ(utils->lowresTime(), before + 90) << "truncated to whole seconds";
    engine::Clock::shared().useVirtual(0);  // 1970 lies before the epoch of 2000
    // The result stops at 0. A negative distance to the epoch would turn into a huge number once
    // held as unsigned.
    EXPECT_EQ(utils->lowresTime(), 0u);
}

TEST_F(UtilitiesTest, DebugFileWritesOneBoundedLine) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    Utils* utils = Utils::sharedUtils();
    utils->DebugFile("coins %d in %s", 42, "boat");
    utils->DebugFile("%s", std::string(5000, 'x').c_str());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("> coins 42 in boat"), std::string::npos);
    // Comparing the whole rest of the line shows both that 5000 characters are cut to 1999 and
    // that nothing follows them.
    EXPECT_EQ(lines[1].substr(lines[1].find("> ") + 2), std::string(1999, 'x'));
}

TEST(CoinMath, SumsStopAtTheRangeEnds) {
    struct Case {
        int32_t balance;
        int32_t amount;
        int32_t expected;
    };
    const Case cases[] = {
        {250, 1'000'000, 1'000'250},
        {500, -200, 300},
        {INT_MAX - 5, 10, INT_MAX},
        {2'000'000'000, 140'000'000, 2'140'000'000},
        {2'000'000'000, 2'000'000'000, INT_MAX},
        {INT_MIN + 1, -5, INT_MIN},
    };
    // The sum 2,000,000,000 + 140,000,000 still fits below 2,147,483,647 and must come out exact,
    // while 4,000,000,000 stops at INT_MAX and INT_MIN + 1 - 5 stops at INT_MIN.
    for (const Case& c : cases) {
        EXPECT_EQ(saturatingAdd(c.balance, c.amount), c.expected) << c.balance << " + " << c.amount;
    }
}

TEST(FillPlaceholders, FillsInOrderAndLeavesTheRest) {
    EXPECT_EQ(fillPlaceholders("Buy %s coins", {"500"}), "Buy 500 coins");
    EXPECT_EQ(fillPlaceholders("%s m / %d", {"50", "2"}), "50 m / 2");
    // The single value goes to the first %s and the second stays as written. Unknown forms such as
    // %n are kept, %% shrinks to one sign, and a lone % at the end survives.
    EXPECT_EQ(fillPlaceholders("%s %s %n %x 5%% %", {"a"}), "a %s %n %x 5% %");
    EXPECT_EQ(fillPlaceholders("no placeholder", {"x"}), "no placeholder");
}

}  // namespace
