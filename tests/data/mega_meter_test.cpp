/*
 * Checks the meter arithmetic and the run timer as plain functions, with no fixture or stored
 * state. A step adds the delta to the progress and clamps the sum to 0 to 6; ending at 6 starts a
 * run, and a step during a run changes nothing.
 */
#include <gtest/gtest.h>

#include <climits>

#include "data/MegaMeter.h"

namespace {

TEST(MegaMeter, StepsClampAndAFullMeterStartsARun) {
    struct Case {
        const char* what;
        int32_t progress;
        int delta;
        bool running;
        bool ignored;
        int32_t after;
        bool startsRun;
    };
    // The sum is clamped, not the input: -7 + 1 is -6 and gives 0, where clamping first would give
    // 1. INT_MAX + 1 must give 6, so the addition may not wrap to a negative number.
    const Case cases[] = {
        {"treasure", 2, +1, false, false, 3, false},
        {"rubbish", 2, -1, false, false, 1, false},
        {"rubbish at 0 stays at 0", 0, -1, false, false, 0, false},
        {"the sixth treasure starts a run", 5, +1, false, false, 6, true},
        {"a refresh of a full meter starts a run", 6, 0, false, false, 6, true},
        {"a treasure on a full meter stays full", 6, +1, false, false, 6, true},
        {"rubbish on a full meter", 6, -1, false, false, 5, false},
        {"nothing counts during a run", 3, +1, true, true, 3, false},
        {"not even a refresh", 6, 0, true, true, 6, false},
        {"a stored progress beyond the meter", 40, 0, false, false, 6, true},
        {"a stored progress below 0", -7, +1, false, false, 0, false},
        {"the integer limits", INT_MAX, +1, false, false, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MegaStep step = stepMega(c.progress, c.delta, c.running);
        EXPECT_EQ(step.ignored, c.ignored);
        EXPECT_EQ(step.progress, c.after);
        EXPECT_EQ(step.startsRun, c.startsRun);
    }
}

TEST(MegaMeter, ARunIsOverOnlyOnceItsEndHasPassed) {
    // An end of 0 stands for no run, so it is neither active nor over, however late the time.
    EXPECT_FALSE(megaRunActive(0));
    EXPECT_FALSE(megaRunOver(0, 1e9)) << "no run";
    EXPECT_TRUE(megaRunActive(105));
    EXPECT_FALSE(megaRunOver(105, 104.9));
    EXPECT_FALSE(megaRunOver(105, 105)) << "exceeds, not reaches";
    EXPECT_TRUE(megaRunOver(105, 105.001));
}

}  // namespace
