// The catch coming out of the water, in-process: where each caught object flies.
#include <gtest/gtest.h>

#include <vector>

#include "GameFixture.h"
#include "data/PersistedKeys.h"
#include "dialogs/CollectAlert.h"
#include "engine/Sprite.h"
#include "game/FishSprite.h"
#include "game/GameScene.h"

using namespace engine;

namespace {

class PayoutTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        writeKey(keys::accept, 1);
        Scene* screen = GameScene::createScene();
        director->replaceScene(screen);
        frames(1);
        game = static_cast<GameScene*>(screen->getChildByTag(GameScene::kLayerTag));
        ASSERT_NE(game, nullptr);
    }
    FishSprite* hang(int catchesBefore) {
        const int id = statOf(Utils::sharedUtils()->kindStats, ObjectKind::Fish).firstId;
        FishSprite* fish = FishSprite::createFish(id, {0, 0}, 1, false, 0);
        fish->stopAllActions();
        fish->catchesBefore = catchesBefore;
        game->hook()->addChild(fish);
        return fish;
    }

    GameScene* game = nullptr;
};

// Two new species and three known ones: the new ones line up from the right at two thirds of
// the height, 70 apart; the known ones spread along the top; then the catch dialog opens.
TEST_F(PayoutTest, NewSpeciesLineUpFromTheRightAndKnownOnesAlongTheTop) {
    std::vector<FishSprite*> known, fresh;
    for (int catches : {3, 0, 1, 0, 7}) (catches ? known : fresh).push_back(hang(catches));
    game->fishingAnim(1);
    for (FishSprite* fish : known) EXPECT_EQ(fish->getParent(), game);
    frames(37);  // past the longest flight (6 × 0.05 + 0.3 s); the new ones wait 0.5 s there
    const Size win = director->getWinSize();
    EXPECT_FLOAT_EQ(fresh[0]->getPositionX(), win.width - 120);
    EXPECT_FLOAT_EQ(fresh[1]->getPositionX(), win.width - 190);
    for (FishSprite* fish : fresh) EXPECT_FLOAT_EQ(fish->getPositionY(), 0.65f * win.height);
    // Known ones at W / (n + 2) × (i + 1), n counting the hook's depth label too.
    const float slot = win.width / 8;
    EXPECT_FLOAT_EQ(known[0]->getPositionX(), slot * 2);
    EXPECT_FLOAT_EQ(known[1]->getPositionX(), slot * 4);
    EXPECT_FLOAT_EQ(known[2]->getPositionX(), slot * 6);
    for (FishSprite* fish : known) {  // and sinking away from the top row
        EXPECT_LE(fish->getPositionY(), 0.85f * win.height);
        EXPECT_GT(fish->getPositionY(), 0.85f * win.height - 250);
    }
    EXPECT_FALSE(game->hook()->isVisible());
    CollectAlert* dialog = game->openRewardDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTag(), static_cast<int>(tags::RewardDialog::Catch));
    EXPECT_EQ(dialog->getLocalZOrder(), 9);
}

}  // namespace
