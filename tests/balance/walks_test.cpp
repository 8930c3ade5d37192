// A walk of the hook serves another life of the player only where it would have gone the same:
// the Mega meter's start matters only through a run, and a run begun once the catch is up
// refuses the flights after it, which another start may still count.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "data/MegaMeter.h"
#include "tools/balance/Walks.h"

namespace {

struct Move {
    int delta;
    bool runActive = false;
    bool runBegins = false;  // this step fills the meter
    bool endsRun = false;
};

// Records a walk as the cast does: its meter's moves before the catch is up, then after.
void record(lab::WalkBook& book, const lab::WalkKey& key, int megaBefore,
            const std::vector<Move>& walk, const std::vector<Move>& land) {
    book.begin();
    auto play = [&](const Move& move) {
        if (move.endsRun) {
            book.runEnds();
            return;
        }
        book.step(move.delta, move.runActive);
        if (move.runBegins) book.runBegins();
    };
    for (const Move& move : walk) play(move);
    book.landing();
    for (const Move& move : land) play(move);
    book.end(key, megaBefore, 12.5);
}

// The meter after a walk's moves, applied as the cast applies them to the game's meter.
int meterAfter(int mega, const lab::WalkEnd& walk) {
    for (size_t i = 0; i < walk.moveCount; ++i) {
        const lab::MeterMove& move = walk.moves[i];
        if (move.endsRun) {
            mega = 0;
        } else if (!move.runActive) {
            mega = stepMega(mega, move.delta, false).progress;
        }
    }
    return mega;
}

TEST(WalkBook, ServesAnotherMeterStartOnlyWhereNoRunWouldChangeTheWalk) {
    const lab::WalkKey key{140, 7, 3, true};
    struct Case {
        const char* what;
        int megaBefore;
        std::vector<Move> walk, land;
        int lookup;
        std::optional<int> after;  // none: the walk must be played
    };
    const Case cases[] = {
        {"a run begun as the catch lands refuses the next flight; from 3 both count",
         5,
         {{0}},
         {{+1, false, true}, {+1, true}, {0, true, false, true}},
         3,
         5},
        {"the same start takes the walk as it was",
         5,
         {{0}},
         {{+1, false, true}, {+1, true}, {0, true, false, true}},
         5,
         0},
        {"two treasures on the way: from 2 no run", 2, {{0}, {+1}, {+1}}, {}, 2, 4},
        {"from 4 they fill the meter on the way: a run would change the walk",
         2,
         {{0}, {+1}, {+1}},
         {},
         4,
         std::nullopt},
        {"a walk with a run on the way serves only its own start",
         5,
         {{0}, {+1, false, true}, {-1, true}, {0, true, false, true}},
         {},
         4,
         std::nullopt},
        {"rubbish on an empty meter", 0, {{0}, {-1}, {+1}}, {}, 3, 3},
    };
    for (const Case& c : cases) {
        lab::WalkBook book;
        record(book, key, c.megaBefore, c.walk, c.land);
        const std::optional<lab::WalkEnd> found = book.find(key, c.lookup);
        ASSERT_EQ(found.has_value(), c.after.has_value()) << c.what;
        if (!found) continue;
        EXPECT_EQ(meterAfter(c.lookup, *found), *c.after) << c.what;
        EXPECT_EQ(found->seconds, 12.5) << c.what;
    }
}

TEST(WalkBook, KnowsAWalkOnlyByWhereItStarted) {
    lab::WalkBook book;
    const lab::WalkKey key{140, 7, 3, true};
    record(book, key, 1, {{0}}, {});
    EXPECT_TRUE(book.find(key, 1));
    for (const lab::WalkKey other :
         {lab::WalkKey{150, 7, 3, true}, lab::WalkKey{140, 8, 3, true},
          lab::WalkKey{140, 7, 4, true}, lab::WalkKey{140, 7, 3, false}}) {
        EXPECT_FALSE(book.find(other, 1))
            << other.length << " " << other.strength << " " << other.visit << " " << other.die;
    }
    book.clear();
    EXPECT_FALSE(book.find(key, 1));
}

}  // namespace
