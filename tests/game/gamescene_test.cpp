#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "GameFixture.h"
#include "data/PersistedKeys.h"
#include "dialogs/CollectAlert.h"
#include "engine/EventDispatcher.h"
#include "engine/Events.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "game/FishSprite.h"
#include "game/GameScene.h"
#include "game/WaterBackground.h"
#include "tests/support/StoredProgress.h"

using namespace engine;

// The fishing screen in-process.
class GameSceneTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        writeKey(keys::accept, 1);  // the terms were accepted: taps reach the boat
        openScreen({640, 1136});
    }
    // A fresh fishing screen on a device of that many pixels.
    void openScreen(Size pixels) {
        director->setFrameSize(pixels);
        Scene* screen = GameScene::createScene();
        director->replaceScene(screen);
        frames(1);
        game = static_cast<GameScene*>(screen->getChildByTag(GameScene::kLayerTag));
        ASSERT_NE(game, nullptr);
    }
    // Skips the intro, casts, and waits for the ascent with the water cleared around the hook,
    // so that only the objects a test places are touched.
    void castAndClearTheWater() {
        tap({320, 600});
        tap({100, 600});
        // The launch and the descent of a 50 m line take 1.85 s.
        for (int i = 0; i < 240 && game->state() != GameScene::kReeling; ++i) frames(1);
        ASSERT_EQ(game->state(), GameScene::kReeling);
        ASSERT_TRUE(game->hook()->isVisible());
        for (FishSprite* fish : objectsIn(game->water())) fish->removeFromParent();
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
    static const FishInfo& firstOf(ObjectKind kind) {
        Utils* utils = Utils::sharedUtils();
        return *utils->getFishInfo(statOf(utils->kindStats, kind).firstId);
    }
    // Puts an object of the kind right at the hook, in the water's space.
    FishSprite* placeAtHook(ObjectKind kind, char letter = 0) {
        int id = firstOf(kind).id;
        Vec2 world = game->hook()->getParent()->convertToWorldSpace(game->hook()->getPosition());
        FishSprite* fish =
            FishSprite::createFish(id, game->water()->convertToNodeSpace(world), 1, false, letter);
        fish->stopAllActions();
        game->water()->addChild(fish, 3);
        return fish;
    }

    GameScene* game = nullptr;
};

TEST_F(GameSceneTest, StartsWithTheIntroAndATapSkipsIt) {
    EXPECT_EQ(game->state(), GameScene::kIntro);
    EXPECT_FLOAT_EQ(game->boatLayer()->getScale(), 0.5f);
    tap({320, 600});
    EXPECT_EQ(game->state(), GameScene::kReady);
    EXPECT_EQ(game->boatLayer()->getPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(game->boatLayer()->getScale(), 1);
}

TEST_F(GameSceneTest, TheIntroBringsTheBoatHomeAtItsRestingScale) {
    for (Size pixels : {Size{640, 1136}, Size{1536, 2048}}) {
        SCOPED_TRACE(pixels.height);
        openScreen(pixels);
        seconds(7.6f);  // the small boat crosses, the big one sails in
        EXPECT_EQ(game->state(), GameScene::kReady);
        EXPECT_EQ(game->boatLayer()->getPosition(), Vec2(0, 0));
        EXPECT_FLOAT_EQ(game->boatLayer()->getScale(), game->boatScale());
        EXPECT_EQ(game->boatScale() < 1, pixels.height < 1136 * pixels.width / 640);
    }
}

TEST_F(GameSceneTest, PopulationFillsEveryBandWithItsFish) {
    Utils* utils = Utils::sharedUtils();
    std::map<int, int> byKind;
    int foreground = 0, background = 0;
    for (FishSprite* fish : objectsIn(game->water())) {
        const FishInfo* info = utils->getFishInfo(fish->fishId);
        ++byKind[info->kind];
        if (info->kind != 1) continue;
        (fish->uncatchable ? background : foreground)++;
        float meters = (game->water()->maxMeters * 48 - fish->getPositionY()) / 48;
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
    game->boatLayer()->setPositionX(-2 * 640);
    tap({20, 600});
    EXPECT_EQ(game->state(), GameScene::kReady);
    // At x = 0 every tap casts.
    game->boatLayer()->setPositionX(0);
    tap({630, 600});
    EXPECT_EQ(game->state(), GameScene::kCasting);
    EXPECT_EQ(KeyValueStore::shared().getInt("saved_num_plays", 0), 1);
}

TEST_F(GameSceneTest, TheCastCounterStopsAtTheLargestCount) {
    storeProgress(keys::numPlays, INT_MAX);
    tap({320, 600});  // skip the intro
    game->boatLayer()->setPositionX(0);
    tap({630, 600});
    ASSERT_EQ(game->state(), GameScene::kCasting);
    EXPECT_EQ(readKey(keys::numPlays), INT_MAX);
}

TEST_F(GameSceneTest, CatchesCountAndABombDropsTheCatch) {
    castAndClearTheWater();
    FishSprite* fish = placeAtHook(ObjectKind::Fish);
    int id = fish->fishId;
    const FishInfo* info = Utils::sharedUtils()->getFishInfo(id);
    frames(1);
    EXPECT_EQ(game->fishCapacity(), 1);
    EXPECT_EQ(game->collectAmount(), info->coinValue);
    EXPECT_EQ(
        KeyValueStore::shared().getInt(
            "saved_num_fish_catches_" + std::string(id < 10 ? "0" : "") + std::to_string(id), 0),
        1);
    bool sawNew = false;
    for (Node* child : game->water()->getChildren()) {
        if (auto* label = dynamic_cast<Label*>(child)) sawNew |= label->getString() == "NEW!";
    }
    EXPECT_TRUE(sawNew);
    EXPECT_EQ(objectsIn(game->hook()).size(), 1u);

    placeAtHook(ObjectKind::Bomb);
    frames(1);
    // The bomb took the last slot and gave it back, and wiped the catch.
    EXPECT_EQ(game->state(), GameScene::kReeling);
    EXPECT_EQ(game->fishCapacity(), 1);
    EXPECT_EQ(game->collectAmount(), firstOf(ObjectKind::Bomb).coinValue);
    seconds(0.6f);
    EXPECT_TRUE(objectsIn(game->hook()).empty());  // the hooked fish fell off

    placeAtHook(ObjectKind::Fish);
    frames(1);
    placeAtHook(ObjectKind::Fish);
    frames(1);
    EXPECT_EQ(game->state(), GameScene::kLanding);  // strength 2: full after two catches
}

TEST_F(GameSceneTest, SteeringStaysTenUnitsFromTheEdges) {
    tap({320, 600});
    tap({100, 600});
    seconds(1.5f);
    EventDispatcher& events = director->getEventDispatcher();
    events.dispatchTouch(TouchPhase::Began, 0, {320, 500});
    events.dispatchTouch(TouchPhase::Moved, 0, {-2000, 500});
    EXPECT_FLOAT_EQ(game->hook()->getPositionX(), 10);
    events.dispatchTouch(TouchPhase::Moved, 0, {3000, 500});
    EXPECT_FLOAT_EQ(game->hook()->getPositionX(), 630);
    events.dispatchTouch(TouchPhase::Ended, 0, {3000, 500});
}

TEST_F(GameSceneTest, AFullMegaMeterRunsFiveSecondsOfTenfoldCatches) {
    castAndClearTheWater();
    Utils* utils = Utils::sharedUtils();
    storeProgress(keys::mega, 5);
    placeAtHook(ObjectKind::Treasure);
    frames(1);
    EXPECT_EQ(utils->mega, 5) << "the treasure is still flying to the indicator";
    seconds(0.8f);
    EXPECT_EQ(utils->mega, 6);
    EXPECT_EQ(readKey(keys::mega), 6);
    EXPECT_GT(game->megaEndTime(), 0);
    EXPECT_TRUE(game->celebrating());
    EXPECT_EQ(game->fishCapacity(), 1) << "the treasure came before the run";

    const int before = game->collectAmount();
    placeAtHook(ObjectKind::Fish);
    frames(1);
    EXPECT_EQ(game->fishCapacity(), 1) << "no slot is taken during a run";
    EXPECT_EQ(game->collectAmount() - before, 10 * firstOf(ObjectKind::Fish).coinValue);
    placeAtHook(ObjectKind::Rubbish);
    seconds(0.8f);
    EXPECT_EQ(utils->mega, 6) << "rubbish during a run does not count";

    // Five seconds after it began the run is over, and the meter starts again from 0.
    const double end = game->megaEndTime();
    for (int i = 0; i < 6 * 60 && utils->hiresTime() <= end + kFrame; ++i) frames(1);
    EXPECT_EQ(game->megaEndTime(), 0);
    EXPECT_EQ(utils->mega, 0);
    EXPECT_EQ(readKey(keys::mega), 0);
}

TEST_F(GameSceneTest, ADieGivesItsSlotBackAndItsLetterToTheWordHunt) {
    castAndClearTheWater();
    const std::string word = readKey(keys::searchWord);  // chosen when the water was filled
    ASSERT_FALSE(word.empty());
    placeAtHook(ObjectKind::LetterDie, word[0]);
    frames(1);
    EXPECT_EQ(game->fishCapacity(), 2);
    EXPECT_EQ(readKey(keys::foundWord), word.substr(0, 1));
    EXPECT_TRUE(game->celebrating());
    EXPECT_TRUE(objectsIn(game->hook()).empty()) << "a die flies off instead of hanging";
}

// On a phone the boat is as designed; on a 4:3 tablet, whose screen is shorter than the design,
// the boat shrinks until its signs and texts show below the top bar. On both, a tap on a sign
// lands in that sign's zone.
TEST_F(GameSceneTest, EverySignShowsAndItsTapLandsInItsZone) {
    auto worldBox = [](Node* node) {
        Rect box = node->getBoundingBox();
        Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
        Vec2 high = node->getParent()->convertToWorldSpace({box.maxX(), box.maxY()});
        return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    struct Case {
        Size pixels;
        bool shrunk;
    };
    for (const Case& c : {Case{{640, 1136}, false}, Case{{1536, 2048}, true}}) {
        SCOPED_TRACE(c.pixels.height);
        openScreen(c.pixels);
        tap({320, 100});  // skips the intro
        ASSERT_EQ(game->state(), GameScene::kReady);
        EXPECT_EQ(game->boatScale() < 1, c.shrunk);
        const Size win = director->getWinSize();
        const float ceiling = director->getSafeAreaRect().maxY() - GameScene::kTopBarHeight;
        for (Node* node : std::initializer_list<Node*>{game->tapLabel(), game->offlineLabel()}) {
            if (c.shrunk) {
                EXPECT_LE(worldBox(node).maxY(), ceiling);
            }
        }
        // Something was earned while away, so the offline zone has a dialog to offer.
        const float minute = static_cast<float>(Utils::sharedUtils()->lowresTime() / 60);
        storeProgress(keys::offlineDate, minute - 60);
        // The gallery and map signs push their screens, the cash sign opens the offline dialog,
        // the play sign casts (below).
        for (Node* sign :
             {game->gallerySign(), game->mapSign(), game->cashSign(), game->playSign()}) {
            // Pan the boat to bring the sign to the middle of the screen, as a player would.
            const float x = 0.5f * win.width - game->boatScale() * sign->getPositionX();
            game->boatLayer()->setPositionX(std::clamp(x, game->boatX(-2), 0.0f));
            const Rect box = worldBox(sign);
            if (c.shrunk) {
                EXPECT_LE(box.maxY(), ceiling);
            }
            EXPECT_GE(box.minY(), 0);
            tap({box.midX(), box.midY()});
            if (sign == game->gallerySign() || sign == game->mapSign()) {
                EXPECT_EQ(director->getSceneCount(), 2u);
                seconds(0.6f);
                director->popScene();
                seconds(0.2f);
            }
            if (sign != game->cashSign()) continue;
            CollectAlert* offline = game->openRewardDialog();
            ASSERT_NE(offline, nullptr);
            EXPECT_EQ(offline->getTag(), static_cast<int>(tags::RewardDialog::Offline));
            tap({5, 5});  // outside the box: closes without collecting
            EXPECT_EQ(game->openRewardDialog(), nullptr);
            seconds(0.3f);
        }
        EXPECT_EQ(game->state(), GameScene::kCasting);
    }
}
