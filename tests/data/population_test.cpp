// The water's population as plain values: which rows each band picks from, the bomb ladder,
// the die, and the counts a full table gives.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "data/Population.h"

namespace {

// A row with just the fields these tests choose. Its speed is a fixed 10, so a test about speed
// overwrites that field afterwards.
FishInfo row(int32_t id, ObjectKind kind, int32_t minDepth, int32_t maxDepth, int32_t style = 1) {
    FishInfo r;
    r.id = id;
    r.kind = static_cast<int32_t>(kind);
    r.minDepth = minDepth;
    r.maxDepth = maxDepth;
    r.moveStyle = style;
    r.speed = 10;
    return r;
}

// Counts the rows of each kind and finds the kind's lowest id, as the table builder expects. Kinds
// are numbered from 1 and stats slots from 0, so every row needs a kind of at least 1.
KindStats statsOf(const std::vector<FishInfo>& rows) {
    KindStats stats{};
    for (const FishInfo& r : rows) {
        KindStat& s = stats[static_cast<size_t>(r.kind) - 1];
        ++s.count;
        s.firstId = std::min(s.firstId, r.id);
    }
    return stats;
}

// Repeats itself exactly for the same seed and the same sequence of calls. The fill test relies on
// this to compare two runs draw by draw.
class Seeded : public RandomInts {
  public:
    explicit Seeded(unsigned seed) : engine_(seed) {}
    int draw(int low, int high) override {
        // Both ends are included, and low must not exceed high. The distribution is made anew for
        // each call, so the engine holds the only state that passes from one draw to the next.
        return std::uniform_int_distribution<int>(low, high)(engine_);
    }

  private:
    std::mt19937 engine_;
};

// Always the lowest value: pins the draws to one end of every range.
class Lowest : public RandomInts {
  public:
    int draw(int low, int) override { return low; }
};

TEST(Population, BandsTakeTheFishWhoseRangeEndsLieInThemOnly) {
    const std::vector<FishInfo> rows = {row(1, ObjectKind::Fish, 10, 60),
                                        row(2, ObjectKind::Fish, 120, 130),
                                        row(3, ObjectKind::Fish, 0, 500)};
    // A depth of 500 gives ten bands of 50, so band 2 covers 100 to 150.
    const PopulationTable table = makePopulationTable(rows, statsOf(rows), 500);
    ASSERT_EQ(table.bandCount, 10);
    // Lists ids in the order the table holds them, so the expectations below fix the order within
    // a band as well as its members.
    auto ids = [&](int band) {
        std::vector<int32_t> out;
        for (const FishInfo* r : table.bands[static_cast<size_t>(band)]) out.push_back(r->id);
        return out;
    };
    EXPECT_EQ(ids(0), (std::vector<int32_t>{1, 3}));  // 10 and 0 lie in 0..50
    EXPECT_EQ(ids(1), (std::vector<int32_t>{1}));     // 60 lies in 50..100
    // Both ends of fish 2, 120 and 130, lie in this band, yet it is listed once.
    EXPECT_EQ(ids(2), (std::vector<int32_t>{2}));
    EXPECT_TRUE(ids(5).empty());  // fish 3 spans band 5 but neither of its ends lies in it
    // The end of fish 3, 500, is exactly the lower edge of band 9, so a band's bottom edge counts
    // as inside it.
    EXPECT_EQ(ids(9), (std::vector<int32_t>{3}));
}

TEST(Population, BombsLadderToTheBottomAndADieOnlyWithALetter) {
    std::vector<FishInfo> rows = {row(1, ObjectKind::Fish, 0, 40), row(2, ObjectKind::Bomb, 0, 0),
                                  row(3, ObjectKind::LetterDie, 5, 5)};
    const PopulationTable table = makePopulationTable(rows, statsOf(rows), 500);
    Lowest random;
    std::vector<Placement> placed;
    for (char letter : {'\0', 'f'}) {
        // Both passes reuse the same vector and expect the same counts, so populateWater has to
        // replace what is in it. placeBand and placeLooseObjects add to the vector instead, which
        // the test of the pieces depends on.
        populateWater(table, 500, 640, letter, random, placed);
        int bombs = 0, dice = 0, fish = 0, shadows = 0;
        for (const Placement& p : placed) {
            bombs += p.id == 2;
            dice += p.id == 3;
            // A shadow carries the id of the fish it is drawn from, so only the background flag
            // separates the two counts.
            fish += p.id == 1 && !p.background;
            shadows += p.background;
            EXPECT_EQ(p.x, 10);
            if (p.id == 3) {
                EXPECT_EQ(p.letter, letter);
            }
        }
        // A range of 0 still steps a meter: 0, 1, ..., 499.
        EXPECT_EQ(bombs, 500);
        // The letter '\0' stands for no letter and must leave the die out, even though the table
        // has a row for one.
        EXPECT_EQ(dice, letter ? 1 : 0);
        // Band 0 doubles its draw of 5; one shadow is the least.
        EXPECT_EQ(fish, 10);
        // Fish 1, at 0 to 40, belongs to band 0 alone. The other nine bands have nothing to pick
        // and add neither fish nor shadows.
        EXPECT_EQ(shadows, 1);
    }
}

TEST(Population, AFullTableFillsTheColumnWithinItsBounds) {
    std::vector<FishInfo> rows;
    // Band 3, for example, brings fish 4 at 150 to 190. As 150 is also the lower edge of band 2,
    // that band can pick fish 4 too. The styles run through 1 to 6.
    for (int band = 0; band < 10; ++band)
        rows.push_back(row(band + 1, ObjectKind::Fish, 50 * band, 50 * band + 40, band % 6 + 1));
    rows.push_back(row(20, ObjectKind::Treasure, 10, 400));
    rows.push_back(row(21, ObjectKind::Rubbish, 10, 400));
    rows.push_back(row(22, ObjectKind::Bomb, 40, 90));
    const PopulationTable table = makePopulationTable(rows, statsOf(rows), 500);
    std::vector<Placement> placed;
    for (unsigned seed = 1; seed <= 50; ++seed) {
        Seeded random(seed);
        populateWater(table, 500, 640, 0, random, placed);
        int fish = 0, shadows = 0, loose = 0;
        for (const Placement& p : placed) {
            const FishInfo& r =
                *std::find_if(rows.begin(), rows.end(), [&](auto& x) { return x.id == p.id; });
            // Kind 4 is the bomb. Its row says 40 to 90, but the ladder starts at 40 and goes on
            // to the bottom, so a bomb is held to 499 and not to its row's maxDepth.
            EXPECT_GE(p.depth, r.kind == 4 ? 40 : r.minDepth);
            EXPECT_LE(p.depth, r.kind == 4 ? 499 : r.maxDepth);
            EXPECT_GE(p.x, 10);
            // The side margin of 10 applies at both edges: 640 - 10 is 630.
            EXPECT_LE(p.x, 630);
            // The conditional yields the counter itself, so the addition changes either shadows or
            // fish.
            if (r.kind == 1) (p.background ? shadows : fish) += 1;
            loose += r.kind == 2 || r.kind == 3;
            if (p.background) {
                EXPECT_GE(p.draws.scalePercent, 10);
                EXPECT_LE(p.draws.scalePercent, 50);
            }
        }
        EXPECT_GE(fish, 57);
        EXPECT_LE(fish, 172);
        // One shadow at least in each of the ten bands makes 10, and 50 leaves room for five a
        // band.
        EXPECT_GE(shadows, 10);
        EXPECT_LE(shadows, 50);
        EXPECT_GE(loose, 10);
        EXPECT_LE(loose, 15);
    }
}

// The lab fills the water a band at a time as its hook rises: the pieces drawn in the fill's
// order make the fill, a band can leave its shadows out, and the bombs can stop at a depth.
TEST(Population, TheFillIsItsBandsThenTheLooseObjects) {
    std::vector<FishInfo> rows;
    for (int band = 0; band < 10; ++band)
        rows.push_back(row(band + 1, ObjectKind::Fish, 50 * band, 50 * band + 40));
    rows.push_back(row(20, ObjectKind::Treasure, 10, 400));
    rows.push_back(row(22, ObjectKind::Bomb, 40, 90));
    rows.push_back(row(23, ObjectKind::LetterDie, 5, 300));
    const PopulationTable table = makePopulationTable(rows, statsOf(rows), 500);
    // Band 2 picks from fish 3, at 100 to 140, and fish 4, at 150 to 190. Its top and bottom are
    // the outermost depths of those fish, not the band's own edges of 100 and 150.
    EXPECT_EQ(table.bandTops[2], 100);
    EXPECT_EQ(table.bandBottoms[2], 190);  // fish 4's range starts at 150, the band's edge
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::vector<Placement> full, pieces;
        // Two generators with equal seeds give equal numbers only while both sides make the same
        // draws in the same order. One extra or swapped draw would shift the results after it.
        Seeded first(seed), second(seed);
        populateWater(table, 500, 640, 'q', first, full);
        for (int band = 0; band < table.bandCount; ++band)
            placeBand(table, band, 640, true, second, pieces);
        // The limit of 1e9 lies far below the bottom at 500, so it cuts off no bombs and the
        // result can match the full fill.
        placeLooseObjects(table, 500, 1e9f, 640, 'q', second, pieces);
        ASSERT_EQ(pieces.size(), full.size());
        for (size_t i = 0; i < full.size(); ++i) {
            EXPECT_EQ(pieces[i].id, full[i].id);
            EXPECT_EQ(pieces[i].depth, full[i].depth);
            EXPECT_EQ(pieces[i].x, full[i].x);
        }

        std::vector<Placement> some;
        Seeded third(seed);
        placeBand(table, 3, 640, false, third, some);
        // Here the bombs stop at 120, and the letter 0 leaves out die 23. The treasure's depth
        // isn't checked against the limit.
        placeLooseObjects(table, 500, 120, 640, 0, third, some);
        for (const Placement& p : some) {
            EXPECT_FALSE(p.background);
            EXPECT_NE(p.id, 23) << "a die without a letter";
            if (p.id == 22) {
                EXPECT_LE(p.depth, 120);
            }
        }
    }
}

TEST(Population, SpriteDrawsFollowTheRowsSpeedAndStyle) {
    struct Case {
        int32_t speed, style;
        bool background;
        float lowest, highest;  // crossing seconds
        int spanLow, spanHigh;
    };
    // Without a background, speed 0 crosses in 10 seconds and speed 50 in 1, each give or take a
    // fifth. A background swimmer takes five times as long: 0.8 to 1.2 becomes 4 to 6. Style 1 has
    // no span, while styles 2, 4 and 5 each draw one from a range of their own.
    const Case cases[] = {
        {0, 1, false, 8, 12, 0, 0},   {50, 1, false, 0.8f, 1.2f, 0, 0},
        {50, 1, true, 4, 6, 0, 0},    {0, 2, false, 8, 12, 20, 30},
        {0, 4, false, 8, 12, 25, 40}, {0, 5, false, 8, 12, 40, 60},
    };
    for (const Case& c : cases) {
        FishInfo r = row(1, ObjectKind::Fish, 0, 10, c.style);
        r.speed = c.speed;
        for (unsigned seed = 1; seed <= 20; ++seed) {
            Seeded random(seed);
            const SpriteDraws d = drawSprite(r, c.background, random);
            const float seconds = swimSeconds(d, c.background);
            // The small slack absorbs float rounding at the ends of the range.
            EXPECT_GE(seconds, c.lowest - 1e-4f) << c.speed << "/" << c.style;
            EXPECT_LE(seconds, c.highest + 1e-4f) << c.speed << "/" << c.style;
            EXPECT_GE(d.spanPercent, c.spanLow);
            EXPECT_LE(d.spanPercent, c.spanHigh);
        }
    }
}

}  // namespace
