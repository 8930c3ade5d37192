// Swim paths as plain functions of time: the ends an object turns at, its legs, and where it
// is along them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/SwimPath.h"

namespace {

constexpr float kWidth = 100;  // the object's width: it turns 100 units past either edge

TEST(SwimPath, StraightSwimmersCrossToTheFarEndAndBack) {
    const SwimPath right = swimPath(1, 10, 0, kWidth, false, 500);
    ASSERT_EQ(right.count, 2);
    EXPECT_FLOAT_EQ(right.legTime, 10);
    EXPECT_FLOAT_EQ(right.legs[0].x, 740);  // just past the right edge
    EXPECT_FLOAT_EQ(right.legs[1].x, -100);
    EXPECT_EQ(right.legs[0].turn, SwimTurn::First);
    EXPECT_EQ(right.legs[1].turn, SwimTurn::Second);
    // A mirrored object faces left and swims left first.
    EXPECT_FLOAT_EQ(swimPath(1, 10, 0, kWidth, true, 500).legs[0].x, -100);
}

TEST(SwimPath, PositionsAlongTheLegsRepeatForever) {
    const SwimPath path = swimPath(1, 10, 0, kWidth, false, 500);
    const SwimPoint start{300, 500};
    struct Case {
        double seconds;
        float x;
    };
    // The first leg runs from the start, every later one from where the last one ended.
    const Case cases[] = {{0, 300},   {5, 520},  {10, 740}, {15, 320},
                          {20, -100}, {25, 320}, {30, 740}};
    for (const Case& c : cases) {
        const SwimPoint p = swimPosition(path, start, c.seconds);
        EXPECT_NEAR(p.x, c.x, 1e-3) << c.seconds;
        EXPECT_FLOAT_EQ(p.y, 500);
    }
}

TEST(SwimPath, StepStylesDivideTheCrossingAndEaseTheirLegs) {
    const SwimPath zigzag = swimPath(2, 8, 25, kWidth, false, 500);
    EXPECT_EQ(zigzag.count, 8);
    EXPECT_FLOAT_EQ(zigzag.legTime, 2);
    // Toward the near end first, a quarter of the way from it: b - s with s = -210.
    EXPECT_FLOAT_EQ(zigzag.legs[0].x, -100 + 210);
    EXPECT_FLOAT_EQ(zigzag.legs[0].y, 550);

    const SwimPath hops = swimPath(4, 9, 25, kWidth, false, 500);
    EXPECT_EQ(hops.count, 6);
    EXPECT_FLOAT_EQ(hops.legTime, 3);
    ASSERT_TRUE(hops.legs[0].eased);
    // Sine out: halfway in time is sin(pi / 4) of the way.
    const SwimPoint start{0, 500};
    const SwimPoint half = swimPosition(hops, start, 1.5);
    EXPECT_NEAR(half.x, hops.legs[0].x * std::sin(std::numbers::pi / 4), 1e-3);
    EXPECT_NEAR(half.y, 500 + 40 * std::sin(std::numbers::pi / 4), 1e-3);
}

// The lab sorts objects by how low and high their paths take them without making the paths.
TEST(SwimPath, EachStylesReachIsWhatItsLegsClimbAndDip) {
    for (int32_t style = 0; style <= 7; ++style) {
        const SwimPath path = swimPath(style, 10, 30, kWidth, style % 2 == 0, 500);
        float low = 500, high = 500;
        for (int i = 0; i < path.count; ++i) {
            low = std::min(low, path.legs[static_cast<size_t>(i)].y);
            high = std::max(high, path.legs[static_cast<size_t>(i)].y);
        }
        const SwimReach reach = swimReach(style);
        EXPECT_EQ(500 - reach.below, low) << "style " << style;
        EXPECT_EQ(500 + reach.above, high) << "style " << style;
    }
}

TEST(SwimPath, TheSineOutSeriesFollowsTheSine) {
    for (int i = 0; i <= 1000; ++i) {
        const double f = i / 1000.0;
        EXPECT_NEAR(sineOut(f), std::sin(f * std::numbers::pi / 2), 4e-6) << f;
    }
}

}  // namespace
