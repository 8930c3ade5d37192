// The heads-up display and the screen's buttons in-process, where single frames show faults
// better than a scenario: the coin roll's ticks, the pair slide, the tap guard on a dialog, the
// rewarded video's answer and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "data/PersistedKeys.h"
#include "dialogs/CollectAlert.h"
#include "dialogs/QuitAlert.h"
#include "engine/EventDispatcher.h"
#include "engine/Events.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/GameScene.h"
#include "tests/support/StoredProgress.h"
#include "widgets/CrystalsBox.h"
#include "widgets/GameButton.h"

using namespace engine;

namespace {

int coinsOf(const std::string& text) {
    int value = 0;
    for (char c : text)
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    return value;
}

class HudTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        writeKey(keys::accept, 1);
        Scene* screen = GameScene::createScene();
        director->replaceScene(screen);
        frames(1);
        game = static_cast<GameScene*>(screen->getChildByTag(GameScene::kLayerTag));
        ASSERT_NE(game, nullptr);
        tap({320, 600});  // skips the intro
        ASSERT_EQ(game->state(), GameScene::kReady);
    }
    void tap(Vec2 p, int framesAfter = 12) {
        director->getEventDispatcher().dispatchTouch(TouchPhase::Began, 0, p);
        frames(1);
        director->getEventDispatcher().dispatchTouch(TouchPhase::Ended, 0, p);
        frames(framesAfter);
    }
    static Vec2 middleOf(Node* node) {
        Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace({box.midX(), box.midY()});
    }
    int shownCoins() { return coinsOf(game->coinBox()->coinsLabel->getString()); }
    template <class T>
    std::vector<T*> childrenOf() {
        std::vector<T*> found;
        for (Node* child : game->getChildren())
            if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
        return found;
    }

    GameScene* game = nullptr;
};

// The roll shows base + i × step for i = 1 … min(count, 80), one tick every 0.05 s, then the
// exact balance.
TEST_F(HudTest, TheCoinRollTicks) {
    struct Case {
        int count, ticks, step;
    } cases[] = {{200, 80, 2}, {30, 30, 1}, {81, 80, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        storeProgress(keys::coins, 1000);
        game->updateGui(0);
        GameState::shared().payCatch(c.count, 1);  // the collect has paid before the roll
        game->coinsAnim(c.count);
        std::vector<int> shown;
        for (int frame = 0, last = shownCoins(); frame < 3 * c.ticks + 6; ++frame) {
            frames(1);
            if (shownCoins() != last) shown.push_back(last = shownCoins());
        }
        // The last tick and the final refresh fall in the same frame: the picture shows
        // ticks - 1 steps, then the exact balance.
        ASSERT_EQ(static_cast<int>(shown.size()), c.ticks);
        for (int i = 0; i + 1 < c.ticks; ++i) EXPECT_EQ(shown[i], 1000 + (i + 1) * c.step) << i;
        EXPECT_EQ(shown.back(), 1000 + c.count) << "the final refresh shows the exact balance";
    }
    game->coinsAnim(0);
    game->coinsAnim(-50);
    EXPECT_EQ(game->coinBox()->getNumberOfRunningActions(), 0u) << "nothing to roll";
}

// The plain ending returns to Ready, which refreshes the display, right after the payout: the
// counter keeps climbing instead of jumping to the balance and back.
TEST_F(HudTest, ARefreshDuringTheRollLeavesItClimbing) {
    storeProgress(keys::coins, 1000);
    game->updateGui(0);
    GameState::shared().payCatch(200, 1);
    game->coinsAnim(200);
    frames(6);
    game->updateGui(0);
    EXPECT_EQ(shownCoins(), 1004);
    frames(60 * 4 + 6);
    EXPECT_EQ(shownCoins(), 1200);
}

TEST_F(HudTest, ARefreshWithAnUpgradeSlidesOnlyThatPair) {
    game->updateGui(kStrengthUpgrade);
    EXPECT_FLOAT_EQ(game->upgradeButton(kStrengthUpgrade, true)->getPositionY(), -180);
    EXPECT_FLOAT_EQ(game->upgradeButton(kStrengthUpgrade, false)->getPositionY(), -180);
    EXPECT_FLOAT_EQ(game->upgradeButton(kLengthUpgrade, false)->getPositionY(), 220);
    EXPECT_FLOAT_EQ(game->upgradeButton(kOfflineUpgrade, false)->getPositionY(), 220);
    frames(19);
    EXPECT_FLOAT_EQ(game->upgradeButton(kStrengthUpgrade, false)->getPositionY(), 220);
}

// Two taps on COLLECT within the tap delay: the dialog closes once and pays once.
TEST_F(HudTest, TwoQuickTapsOnADialogCollectOnce) {
    Utils* utils = Utils::sharedUtils();
    storeProgress(keys::coins, 10);
    game->showCollectDialog(40, 0, tags::RewardDialog::Catch);
    frames(15);  // dropped in
    CollectAlert* dialog = game->openRewardDialog();
    ASSERT_NE(dialog, nullptr);
    const Vec2 button = middleOf(dialog->okButton);
    tap(button, 3);
    tap(button, 3);
    EXPECT_EQ(game->openRewardDialog(), nullptr);
    frames(60 * 5);
    EXPECT_EQ(utils->coins, 50);
    EXPECT_EQ(readKey(keys::coins), 50);
    EXPECT_TRUE(childrenOf<CollectAlert>().empty());
}

// A paid video collects five times the offer; an answer with no dialog open changes nothing.
TEST_F(HudTest, TheRewardedVideosAnswer) {
    Utils* utils = Utils::sharedUtils();
    storeProgress(keys::coins, 0);
    game->onRewardResult(true);  // late: no dialog
    frames(60 * 3);
    EXPECT_EQ(utils->coins, 0);

    game->showCollectDialog(30, 0, tags::RewardDialog::Catch);
    frames(15);
    game->onRewardResult(false);
    ASSERT_NE(game->openRewardDialog(), nullptr) << "a video that did not pay leaves the dialog";
    EXPECT_FALSE(game->openRewardDialog()->videoButton->isVisible());
    game->onRewardResult(true);
    EXPECT_EQ(game->openRewardDialog(), nullptr);
    EXPECT_TRUE(game->celebrating());
    frames(60 * 5);
    EXPECT_EQ(utils->coins, 150);
    EXPECT_EQ(game->state(), GameScene::kReady);
}

// The back key opens the quit dialog in the Ready state only, like the quit button.
TEST_F(HudTest, TheBackKeyAsksToQuitOnlyBetweenCasts) {
    EventDispatcher& events = director->getEventDispatcher();
    tap({100, 600});  // casts
    ASSERT_EQ(game->state(), GameScene::kCasting);
    events.dispatchKey(KeyCode::Back, false);
    frames(1);
    EXPECT_TRUE(childrenOf<QuitAlert>().empty());
    // No shop and no upgrades while the line is out.
    EXPECT_EQ(game->coinBox()->plusSprite->getOpacity(), 0);
    EXPECT_FALSE(game->bottomMenu()->isVisible());

    game->changeState(GameScene::kReady);
    frames(12);
    EXPECT_GT(game->coinBox()->plusSprite->getOpacity(), 0);
    EXPECT_TRUE(game->bottomMenu()->isVisible());
    events.dispatchKey(KeyCode::Back, false);
    frames(1);
    std::vector<QuitAlert*> quit = childrenOf<QuitAlert>();
    ASSERT_EQ(quit.size(), 1u);
    EXPECT_EQ(quit.front()->getLocalZOrder(), 10);
}

}  // namespace
