/*
 * Checks the rules for one caught object without a store or a running game. catchObject gets the
 * state of the cast, the object's table row, the number of earlier catches and whether a Mega run
 * is on; it updates slots, coins and celebration in the cast and returns the move, the meter
 * change, the value and whether it was a first catch. Two smaller tests cover the last free slot
 * and the ends of the integer range.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "data/CatchRules.h"

namespace {

FishInfo row(int32_t kind, int32_t coinValue) {
    FishInfo info;
    info.id = 12;
    info.kind = kind;
    info.coinValue = coinValue;
    return info;
}

// Every kind of object, with and without a Mega run, from a cast that has 2 slots left, 100
// coins caught and nothing to celebrate yet (unless the case says otherwise).
TEST(CatchRules, EveryKindWithAndWithoutAMegaRun) {
    struct Case {
        const char* what;
        std::optional<int32_t> kind;  // none: the table has no row for the object
        int32_t coinValue;
        bool megaRun;
        int32_t catchesBefore;
        bool celebrateBefore;
        CatchMove move;
        int megaDelta;
        int32_t value;
        bool first;
        int32_t capacity;
        int32_t amount;
        bool celebrate;
    };
    using enum CatchMove;
    // Slots start at 2: a catch takes one, a run gives one back, and so does a bomb or a die, so a
    // bomb in a run ends at 2 - 1 + 1 + 1 = 3. Coins start at 100 and the value is added, tenfold
    // in a run if it is a gain (40 becomes 400, total 500), but a bomb replaces the total with its
    // own value.
    const Case cases[] = {
        {"fish", 1, 5, false, 3, false, ToHook, 0, 5, false, 1, 105, false},
        {"fish in a run pays tenfold, takes no slot", 1, 5, true, 3, false, ToHook, 0, 50, false, 2,
         150, false},
        {"first fish", 1, 5, false, 0, false, ToHook, 0, 5, true, 1, 105, true},
        {"first fish in a run", 1, 5, true, 0, false, ToHook, 0, 50, true, 2, 150, true},
        {"losing fish in a run is not multiplied", 1, -20, true, 3, false, ToHook, 0, -20, false, 2,
         80, false},
        {"treasure", 2, 0, false, 3, false, ToMega, +1, 0, false, 1, 100, true},
        {"treasure in a run", 2, 40, true, 3, false, ToMega, +1, 400, false, 2, 500, true},
        {"rubbish", 3, -10, false, 3, true, ToMega, -1, -10, false, 1, 90, true},
        {"rubbish in a run", 3, -10, true, 3, false, ToMega, -1, -10, false, 2, 90, false},
        {"bomb wipes the catch, gives its slot back", 4, -50, false, 3, true, Explode, 0, -50,
         false, 2, -50, false},
        {"bomb in a run still adds a slot", 4, 30, true, 3, true, Explode, 0, 300, false, 3, 300,
         false},
        {"first bomb celebrates after all", 4, 0, false, 0, true, Explode, 0, 0, true, 2, 0, true},
        {"die gives its slot back", 5, 0, false, 3, false, ToWordHunt, 0, 0, false, 2, 100, true},
        {"die in a run adds a slot", 5, 0, true, 3, false, ToWordHunt, 0, 0, false, 3, 100, true},
        {"unknown kind is a fish", 7, 8, false, 3, false, ToHook, 0, 8, false, 1, 108, false},
        {"unknown kind in a run", 0, 8, true, 3, false, ToHook, 0, 80, false, 2, 180, false},
        {"no row takes a slot and does nothing", std::nullopt, 0, false, 0, false, Vanish, 0, 0,
         false, 1, 100, false},
        {"no row in a run", std::nullopt, 0, true, 0, true, Vanish, 0, 0, false, 2, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CastState cast{.capacity = 2, .amount = 100, .celebrate = c.celebrateBefore};
        // Without a kind this row is only a filler, since the call below then gets a null pointer
        // in its place.
        const FishInfo info = row(c.kind.value_or(0), c.coinValue);
        const CatchResult result =
            catchObject(cast, c.kind ? &info : nullptr, c.catchesBefore, c.megaRun);
        EXPECT_EQ(result.move, c.move);
        EXPECT_EQ(result.megaDelta, c.megaDelta);
        EXPECT_EQ(result.value, c.value);
        EXPECT_EQ(result.first, c.first);
        EXPECT_EQ(cast.capacity, c.capacity);
        EXPECT_EQ(cast.amount, c.amount);
        EXPECT_EQ(cast.celebrate, c.celebrate);
    }
}

TEST(CatchRules, TheLastSlotIsTakenByAFishButNotByABombOrADie) {
    for (int32_t kind : {1, 2, 3, 4, 5}) {
        // With one earlier catch and no run, the kind alone decides: 1 - 1 = 0 leaves no room,
        // while a bomb or a die gives the slot back and ends at 1.
        CastState cast{.capacity = 1};
        const FishInfo info = row(kind, 10);
        catchObject(cast, &info, 1, false);
        EXPECT_EQ(lineHasRoom(cast.capacity), kind == 4 || kind == 5) << "kind " << kind;
    }
}

TEST(CatchRules, ValuesStopAtTheIntegerRange) {
    // INT_MAX / 5 is 429496729, and ten times that is above INT_MAX. Arithmetic wrapping at 32
    // bits would give -6, so the product has to be capped.
    EXPECT_EQ(catchValue(INT_MAX / 5, true), INT_MAX);
    EXPECT_EQ(catchValue(INT_MIN, true), INT_MIN);
    // The sum is capped as well: INT_MAX - 1 plus 1000 stops at INT_MAX.
    CastState cast{.capacity = 2, .amount = INT_MAX - 1};
    const FishInfo info = row(1, 1000);
    catchObject(cast, &info, 1, false);
    EXPECT_EQ(cast.amount, INT_MAX);
}

}  // namespace
