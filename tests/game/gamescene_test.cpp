#include <gtest/gtest.h>

#include <map>

#include "GameFixture.h"
#include "engine/EventDispatcher.h"
#include "engine/Events.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "game/FishSprite.h"
#include "game/GameScene.h"
#include "game/WaterBackground.h"

using namespace engine;

// The fishing screen in-process, with the intro skipped.
class GameSceneTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Scene* screen = GameScene::createScene();
        director->replaceScene(screen);
        frames(1);
        game = static_cast<GameScene*>(screen->getChildByTag(GameScene::kLayerTag));
        ASSERT_NE(game, nullptr);
    }
    void tap(Vec2 p) {
        director->getEventDispatcher().dispatchTouch(TouchPhase::Began, 0, p);
        frames(1);
        director->getEventDispatcher().dispatchTouch(TouchPhase::Ended, 0, p);
        frames(12);  // past the double-tap guard
    }
    std::vector<FishSprite*> objectsIn(Node* parent) {
        std::vector<FishSprite*> found;
        for (Node* child : parent->getChildren()) {
            if (auto* fish = dynamic_cast<FishSprite*>(child)) found.push_back(fish);
        }
        return found;
    }
    int kindOf(FishSprite* fish) { return Utils::sharedUtils()->getFishInfo(fish->fishId)->kind; }
    // Puts an object of the kind right at the hook, in the water's space.
    FishSprite* placeAtHook(int kind, char letter = 0) {
        int id = Utils::sharedUtils()->kindStats[kind - 1].firstId;
        Vec2 world = game->hook->getParent()->convertToWorldSpace(game->hook->getPosition());
        FishSprite* fish =
            FishSprite::createFish(id, game->water->convertToNodeSpace(world), 1, false, letter);
        fish->stopAllActions();
        game->water->addChild(fish, 3);
        return fish;
    }

    GameScene* game = nullptr;
};

TEST_F(GameSceneTest, StartsWithTheIntroAndATapSkipsIt) {
    EXPECT_EQ(game->state, GameScene::kIntro);
    EXPECT_FLOAT_EQ(game->boatLayer->getScale(), 0.5f);
    tap({320, 600});
    EXPECT_EQ(game->state, GameScene::kReady);
    EXPECT_EQ(game->boatLayer->getPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(game->boatLayer->getScale(), 1);
}

TEST_F(GameSceneTest, PopulationFillsEveryBandWithItsFish) {
    Utils* utils = Utils::sharedUtils();
    std::map<int, int> byKind;
    int foreground = 0, background = 0;
    for (FishSprite* fish : objectsIn(game->water)) {
        const FishInfo* info = utils->getFishInfo(fish->fishId);
        ++byKind[info->kind];
        if (info->kind != 1) continue;
        (fish->uncatchable ? background : foreground)++;
        float meters = (game->water->maxMeters * 48 - fish->getPositionY()) / 48;
        EXPECT_GE(meters, info->minDepth - 0.01f) << fish->fishId;
        EXPECT_LE(meters, info->maxDepth + 0.01f) << fish->fishId;
    }
    // Ten bands of 5 to 15 fish, the first doubled and the second one and a half times.
    EXPECT_GE(foreground, 57);
    EXPECT_LE(foreground, 172);
    EXPECT_GE(background, 10);
    EXPECT_LE(background, 50);
    EXPECT_GE(byKind[2] + byKind[3], 10);
    EXPECT_LE(byKind[2] + byKind[3], 15);
    EXPECT_GE(byKind[4], 1);  // the bomb ladder
    EXPECT_LE(byKind[5], 1);  // at most one die
}

TEST_F(GameSceneTest, TapZonesFollowTheBoat) {
    tap({320, 600});  // skip the intro
    // At x = -2 W every tap lands on the offline zone: nothing is cast.
    game->boatLayer->setPositionX(-2 * 640);
    tap({20, 600});
    EXPECT_EQ(game->state, GameScene::kReady);
    // At x = 0 every tap casts.
    game->boatLayer->setPositionX(0);
    tap({630, 600});
    EXPECT_EQ(game->state, GameScene::kCasting);
    EXPECT_EQ(KeyValueStore::shared().getInt("saved_num_plays", 0), 1);
}

TEST_F(GameSceneTest, CatchesCountAndABombDropsTheCatch) {
    tap({320, 600});
    tap({100, 600});
    // The launch and the descent of a 50 m line take 1.85 s.
    for (int i = 0; i < 240 && game->state != GameScene::kReeling; ++i) frames(1);
    ASSERT_EQ(game->state, GameScene::kReeling);
    ASSERT_TRUE(game->hook->isVisible());
    // Clear the water around the hook so only the placed objects are touched.
    for (FishSprite* fish : objectsIn(game->water)) fish->removeFromParent();

    FishSprite* fish = placeAtHook(1);
    int id = fish->fishId;
    const FishInfo* info = Utils::sharedUtils()->getFishInfo(id);
    frames(1);
    EXPECT_EQ(game->fishCapacity, 1);
    EXPECT_EQ(game->collectAmount, info->coinValue);
    EXPECT_EQ(
        KeyValueStore::shared().getInt(
            "saved_num_fish_catches_" + std::string(id < 10 ? "0" : "") + std::to_string(id), 0),
        1);
    bool sawNew = false;
    for (Node* child : game->water->getChildren()) {
        if (auto* label = dynamic_cast<Label*>(child)) sawNew |= label->getString() == "NEW!";
    }
    EXPECT_TRUE(sawNew);
    EXPECT_EQ(objectsIn(game->hook).size(), 1u);

    placeAtHook(4);
    frames(1);
    // The bomb took the last slot and gave it back, and wiped the catch.
    EXPECT_EQ(game->state, GameScene::kReeling);
    EXPECT_EQ(game->fishCapacity, 1);
    EXPECT_EQ(
        game->collectAmount,
        Utils::sharedUtils()->getFishInfo(Utils::sharedUtils()->kindStats[3].firstId)->coinValue);
    seconds(0.6f);
    EXPECT_TRUE(objectsIn(game->hook).empty());  // the hooked fish fell off

    placeAtHook(1);
    frames(1);
    placeAtHook(1);
    frames(1);
    EXPECT_EQ(game->state, GameScene::kLanding);  // strength 2: full after two catches
}

TEST_F(GameSceneTest, SteeringStaysTenUnitsFromTheEdges) {
    tap({320, 600});
    tap({100, 600});
    seconds(1.5f);
    EventDispatcher& events = director->getEventDispatcher();
    events.dispatchTouch(TouchPhase::Began, 0, {320, 500});
    events.dispatchTouch(TouchPhase::Moved, 0, {-2000, 500});
    EXPECT_FLOAT_EQ(game->hook->getPositionX(), 10);
    events.dispatchTouch(TouchPhase::Moved, 0, {3000, 500});
    EXPECT_FLOAT_EQ(game->hook->getPositionX(), 630);
    events.dispatchTouch(TouchPhase::Ended, 0, {3000, 500});
}
