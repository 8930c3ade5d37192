// The steering rule: what the player goes for, in which order, and how fast the finger moves.
#include <gtest/gtest.h>

#include <vector>

#include "data/Steering.h"

namespace {

// The box is always 30 by 20. The default value of 10 makes an object worth catching, so a bomb or
// rubbish with that value is passed over for its kind alone.
SteerObject object(float x, float y, ObjectKind kind, int32_t value = 10) {
    return {{x, y, 30, 20}, static_cast<int32_t>(kind), value};
}

// Objects ahead of the hook have a larger y: 1150 is reached before 1300, and 900 is already
// behind.
const SteerBox kHook{320, 1000, 20, 35};

TEST(Steering, GoesForTheWantedObjectTheHookReachesFirst) {
    struct Case {
        const char* what;
        std::vector<SteerObject> objects;
        // An index into objects, or -1 when nothing is worth going for. For the two touching the
        // hook, the sideways distances are 220 and 80, so index 1 wins.
        int target;
    };
    const Case cases[] = {
        {"nothing in sight", {}, -1},
        {"never a bomb, rubbish or a worthless fish",
         {object(100, 1100, ObjectKind::Bomb), object(100, 1100, ObjectKind::Rubbish),
          object(100, 1100, ObjectKind::Fish, 0)},
         -1},
        {"the lower of two fish",
         {object(100, 1300, ObjectKind::Fish), object(500, 1150, ObjectKind::Fish)},
         1},
        {"treasures and dice count as fish",
         {object(100, 1300, ObjectKind::Fish), object(500, 1150, ObjectKind::LetterDie)},
         1},
        {"the nearer sideways of two touching the hook",
         {object(100, 1010, ObjectKind::Fish), object(400, 1000, ObjectKind::Treasure)},
         1},
        {"not one the hook has passed", {object(100, 900, ObjectKind::Fish)}, -1},
        {"not one beyond the look ahead", {object(100, 1600, ObjectKind::Fish)}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseTarget(kHook, c.objects.data(), c.objects.size()), c.target) << c.what;
    }
}

TEST(Steering, TheFingerMovesAtItsSpeedAndKeepsTheHookOnScreen) {
    EXPECT_FLOAT_EQ(steerHookX(320, 600, 0.1f, 640), 320 + 0.1f * kFingerSpeed);
    // The goal is only 10 away, less than a tenth of a second's movement, so the hook stops there
    // instead of overshooting.
    EXPECT_FLOAT_EQ(steerHookX(320, 330, 0.1f, 640), 330);
    // A goal off the screen is cut to the margin, here on the left and in the next line on the
    // right.
    EXPECT_FLOAT_EQ(steerHookX(100, -200, 1, 640), kHookEdgeMargin);
    EXPECT_FLOAT_EQ(steerHookX(600, 900, 1, 640), 640 - kHookEdgeMargin);
}

}  // namespace
