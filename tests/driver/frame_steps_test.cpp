#include <gtest/gtest.h>

#include <vector>

#include "app/FrameSteps.h"

using app::FrameStats;
using app::FrameSteps;

namespace {
constexpr double kStep = 1.0 / 60;
}

// Real frame times in, fixed steps out: a window that draws slowly still plays at full speed,
// and a stall is not played at all beyond a quarter second.
TEST(FrameStepsTest, StepsFollowRealTimeAndStallsAreClamped) {
    struct Case {
        const char* name;
        std::vector<double> frames;  // seconds between drawn frames
        int steps;
    };
    const Case cases[] = {
        {"60 fps", std::vector<double>(60, kStep), 60},
        {"30 fps", std::vector<double>(30, 2 * kStep), 60},
        {"uneven", {0.010, 0.010, 0.020, 0.040, 0.005, 0.015}, 6},
        {"a stall of five seconds", {kStep, 5.0, kStep}, 1 + 15 + 1},
        {"time going backwards", {kStep, -1.0, kStep}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameSteps steps(kStep, 0.25);
        int total = 0;
        for (double seconds : c.frames) total += steps.advance(seconds);
        EXPECT_EQ(total, c.steps);
    }
}

TEST(FrameStepsTest, AMinuteOfJitteryFramesPlaysAMinute) {
    FrameSteps steps(kStep, 0.25);
    FrameStats stats;
    // Frames of 12 to 40 ms in a fixed pattern, like a software renderer at varying depths.
    const double pattern[] = {0.012, 0.025, 0.040, 0.018, 0.031, 0.022, 0.016};
    double wall = 0;
    for (int i = 0; wall < 60; ++i) {
        double seconds = pattern[i % 7];
        wall += seconds;
        stats.frame(seconds, steps.advance(seconds), kStep);
    }
    double speed = double(stats.steps) * kStep / wall;
    EXPECT_NEAR(speed, 1.0, 0.001);
    EXPECT_NEAR(double(stats.slow) / double(stats.drawn), 5.0 / 7, 0.01);
    EXPECT_DOUBLE_EQ(stats.longest, 0.040);
    EXPECT_GT(steps.untilNextStep(), 0);
    EXPECT_LE(steps.untilNextStep(), kStep);
}
