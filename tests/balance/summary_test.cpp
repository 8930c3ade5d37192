// The median the milestone figures use: of all players, those who never got there ranked last,
// so a milestone most players miss has no median rather than the one of the few who made it.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tools/balance/Summary.h"

namespace {

TEST(MedianOfAll, RanksPlayersWhoNeverGotThereLast) {
    struct Case {
        std::vector<double> reached;
        size_t players;
        std::optional<double> median;
    };
    const Case cases[] = {
        {{3, 1, 2}, 3, 2},       // everyone got there
        {{5, 1}, 3, 5},          // the middle of three is the slower of the two who did
        {{1}, 3, std::nullopt},  // the middle player never got there
        {{4, 2, 3, 1}, 4, 3},    // an even count takes the upper middle, as the lab's spreads
        {{}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<double> reached = c.reached;
        EXPECT_EQ(lab::medianOfAll(reached, c.players), c.median)
            << c.reached.size() << " of " << c.players;
    }
}

}  // namespace
