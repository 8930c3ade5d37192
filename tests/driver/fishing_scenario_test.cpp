// The fishing screen as a player meets it, through the headless driver: where the boat comes to
// rest after a cast, the boat's texts through a cast begun at once, and a finger that is down
// when the catch dialog comes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameLoopSession.h"
#include "dialogs/CollectAlert.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "game/GameScene.h"

namespace {

class FishingScenario : public ::testing::Test {
  protected:
    GameScene& screen() { return *game->game(); }

    std::unique_ptr<GameLoopSession> game = std::make_unique<GameLoopSession>();
};

// However far the player steered the hook, the boat that moved above it for the pull-up comes
// to rest a fifth of the screen to the left while the catch is shown.
TEST_F(FishingScenario, TheBoatRestsAFifthOfTheScreenLeftAfterASteeredPullUp) {
    for (const char* drag : {"drag 100 500 700 500 0.3\n", "drag 540 500 -100 500 0.3\n"}) {
        SCOPED_TRACE(drag);
        game = std::make_unique<GameLoopSession>();
        game->ready();
        ASSERT_NO_FATAL_FAILURE(game->castIntoEmptyWater());
        ASSERT_TRUE(game->run(drag));
        ASSERT_TRUE(game->waitFor([&] { return screen().openRewardDialog() != nullptr; }, 20));
        ASSERT_TRUE(game->run("wait 2\n"));
        EXPECT_NEAR(screen().boatLayer()->getPositionX(), screen().boatX(-0.2f), 0.5f);
    }
}

// A cast begun while the boat's texts are still fading in takes them away for the whole cast:
// no "TAP TO FISH" over the water, none under the top bar when the catch comes up.
TEST_F(FishingScenario, ACastRightAfterReadyTakesTheBoatsTextsAway) {
    game->prepare("store set saved_accept int 1\n");
    game->start();
    // The intro skipped: the texts fade in for half a second, and a cast begins meanwhile.
    ASSERT_TRUE(game->run("tap 320 600\nwait 0.16\ntap 100 600\n"));
    ASSERT_EQ(screen().state(), GameScene::kCasting);
    for (const char* when : {"wait 1\n", "wait 1.5\n"}) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(game->run(when));
        for (engine::Label* text : {screen().tapLabel(), screen().offlineLabel()})
            EXPECT_EQ(int{text->getDisplayedOpacity()}, 0) << text->getString();
    }
}

// The player still steering when the line comes up: the finger that was down before the catch
// dialog showed lifts, and the dialog stays for the player to see and collect.
TEST_F(FishingScenario, AFingerDownBeforeTheCatchDialogShowsDoesNotCollectIt) {
    game->ready();
    ASSERT_NO_FATAL_FAILURE(game->castIntoEmptyWater());
    ASSERT_TRUE(game->waitFor([&] { return screen().openRewardDialog() != nullptr; }, 20));
    // The dialog waits for the rod bear's last move before it drops in; the finger goes down
    // meanwhile and lifts once it is in sight.
    ASSERT_TRUE(game->run("touch down 320 500\nwait until text=COLLECT 5\nwait 0.5\n"));
    ASSERT_TRUE(game->run("touch up 320 500\nwait 0.5\n"));
    ASSERT_NE(screen().openRewardDialog(), nullptr) << "collected unseen";
    ASSERT_TRUE(game->run("tap text=COLLECT\nwait 0.5\n"));
    EXPECT_EQ(screen().openRewardDialog(), nullptr);
}

}  // namespace
