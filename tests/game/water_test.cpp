/*
 * Checks the water column, the bubbles and objects in it, and two static functions of the fishing
 * screen by calling them directly and comparing the results with worked numbers. A column is built
 * from a number that selects its skyline and a depth in metres, and its y position stands for the
 * depth on show: 0 is the bottom, and each metre less is 48 units further down. The fish tests
 * take their bounds from the shared fish table, so they follow the data when it changes. Only the
 * dice test lets time run; the last two tests need no fixture, since they work on plain numbers.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/Label.h"
#include "game/FishSprite.h"
#include "game/GameScene.h"
#include "game/WaterBackground.h"

using namespace engine;

class WaterTest : public GameFixture {};

TEST_F(WaterTest, DepthModel) {
    WaterBackground* water = WaterBackground::createWaterBackground(1, 500);
    ASSERT_NE(water, nullptr);
    EXPECT_FLOAT_EQ(water->getContentSize().height, 33 * 720 + 2080);
    EXPECT_FLOAT_EQ(water->getMeters(0), 500);
    EXPECT_FLOAT_EQ(water->getMeters(480), 500);  // above 0 still reads the bottom
    // 4800 units at 48 to the metre are 100 m, taken off the 500 m at the bottom.
    EXPECT_FLOAT_EQ(water->getMeters(-4800), 400);
    EXPECT_FLOAT_EQ(water->getY(100), -19200);
    // Unclamped, (600 - 500) × 48 would give 4800 and move the column past its bottom.
    EXPECT_FLOAT_EQ(water->getY(600), 0);  // beyond the bottom: never positive
    // At rest the column's top edge is at the top of a 1136-unit screen.
    float restY = 1136 - water->getContentSize().height;
    // The column is 25840 high, so restY is -24704, or 514.67 m less than the bottom's 500.
    // Readings above the surface go negative instead of stopping at 0.
    EXPECT_NEAR(water->getMeters(restY), -14.67f, 0.01f);
    // Three journeys of a 100 m line; any other kind takes one second.
    EXPECT_FLOAT_EQ(WaterBackground::getSpeed(WaterMove::Descent, 100), 1.5f);
    EXPECT_FLOAT_EQ(WaterBackground::getSpeed(WaterMove::Ascent, 100), 12);
    EXPECT_FLOAT_EQ(WaterBackground::getSpeed(WaterMove::PullUp, 100), 0.5f);
    EXPECT_FLOAT_EQ(WaterBackground::getSpeed(static_cast<WaterMove>(7), 100), 1);
}

TEST_F(WaterTest, ColumnContents) {
    WaterBackground* water = WaterBackground::createWaterBackground(2, 500);
    int tiles = 0, walls = 0, bubbles = 0, markers = 0;
    std::string top;
    float tilesEnd = 0;
    // The first matching branch wins: bubbles and walls must be recognised by name before the last
    // branch, which counts every other sprite as a tile. A child that is neither label nor sprite
    // has no name and is not counted.
    for (Node* child : water->getChildren()) {
        auto* sprite = dynamic_cast<Sprite*>(child);
        const std::string name = sprite ? sprite->getSpriteFrameName() : "";
        if (dynamic_cast<Label*>(child))
            ++markers;
        else if (name.find("bubble") == 0)
            ++bubbles;
        else if (name.find("_left") != std::string::npos ||
                 name.find("_right") != std::string::npos)
            ++walls;
        else if (sprite) {
            ++tiles;
            if (name.find("_start") != std::string::npos) {
                top = name;
                tilesEnd = sprite->getPositionY() + sprite->getContentSize().height - 560;
            }
        }
    }
    EXPECT_EQ(tiles, 35);
    EXPECT_EQ(walls, 66);
    EXPECT_GE(bubbles, 495);
    EXPECT_LE(bubbles, 990);
    EXPECT_EQ(markers, 101);
    EXPECT_EQ(top, "chn_start.png");  // China has its own skyline over the common water
    // The surface lies 620 below where the overlapping tiles end.
    EXPECT_FLOAT_EQ(water->surfaceY, tilesEnd - 620);
}

TEST_F(WaterTest, BubblesWrapAtTheTopAndTheSides) {
    WaterBackground* water = WaterBackground::createWaterBackground(1, 500);
    Sprite* bubble = water->randomBubble(0, 100);
    // Beyond both limits at once, so one call has to wrap x and y together. The sides wrap 15
    // units outside a 640-wide screen, at -15 and 655; the second position shows that y stays put
    // when only x wraps.
    bubble->setPosition(700, water->surfaceY - 500);
    water->checkBubble(bubble);
    EXPECT_EQ(bubble->getPosition(), Vec2(-15, 0));
    bubble->setPosition(-30, 10);
    water->checkBubble(bubble);
    EXPECT_EQ(bubble->getPosition(), Vec2(655, 10));
}

TEST_F(WaterTest, SwimSpeedsFollowTheTable) {
    Utils* utils = Utils::sharedUtils();
    // The fastest and the slowest fish of the table: speed s gives 0.8 f to 1.2 f tenths of a
    // second per crossing with f = 100 - 90 s / 50; background copies take five times as long.
    for (const FishInfo& row : utils->fishInfo) {
        if (row.kind != 1) continue;
        // Integer division, as the bounds depend on it: speed 50 gives f = 10 and 0.8 to 1.2 s,
        // speed 0 gives f = 100 and 8 to 12 s.
        int f = 100 - row.speed * 90 / 50;
        FishSprite* fish = FishSprite::createFish(row.id, {100, 100}, 1, false, 0);
        FishSprite* shadow = FishSprite::createFish(row.id, {100, 100}, -1, true, 0);
        auto info = utils->getFishInfo(row.id);
        // Some move styles split a crossing into shorter legs, and swimTime is the time of one
        // leg: a quarter for style 2, a third for styles 4 and 5.
        float legScale = info->moveStyle == 2                             ? 0.25f
                         : (info->moveStyle == 4 || info->moveStyle == 5) ? 1 / 3.0f
                                                                          : 1;
        EXPECT_GE(fish->swimTime, int(0.8 * f) / 10.0f * legScale - 1e-4f) << row.id;
        EXPECT_LE(fish->swimTime, int(1.2 * f) / 10.0f * legScale + 1e-4f) << row.id;
        EXPECT_GE(shadow->swimTime, int(0.8 * f) / 10.0f * 5 * legScale - 1e-4f) << row.id;
        EXPECT_TRUE(shadow->uncatchable);
        EXPECT_TRUE(shadow->isFlippedX());
    }
}

TEST_F(WaterTest, DiceNeverMirror) {
    // Kinds count from 1 and this table from 0, so the dice, kind 5, are at index 4.
    const KindStat& dice = Utils::sharedUtils()->kindStats[4];
    ASSERT_GT(dice.count, 0);
    FishSprite* die = FishSprite::createFish(dice.firstId, {100, 100}, -1, false, 'f');
    // In the scene its actions run, so the second check also covers turns made while swimming.
    // Direction -1 is the one that flips a fish.
    scene->addChild(die);
    EXPECT_FALSE(die->isFlippedX());
    EXPECT_EQ(die->getSpriteFrameName(), "dice_f.png");
    seconds(30);
    EXPECT_FALSE(die->isFlippedX());
}

TEST(TapTest, Thresholds) {
    // Both limits are exclusive: 0.2 s or 50 units is already no tap, however small the other
    // value.
    struct Case {
        double seconds;
        float distance;
        bool tap;
    } cases[] = {{0.19, 49, true}, {0.2, 10, false}, {0.1, 50, false}, {0.0, 0, true}};
    for (const Case& c : cases)
        EXPECT_EQ(GameScene::isTap(c.seconds, c.distance), c.tap) << c.seconds << " " << c.distance;
}

TEST(BoatFitTest, ScreensShorterThanTheDesignOrNotchedShrinkTheBoat) {
    // The ceiling is the lower edge of the top bar, 140 below the top of a screen without a notch.
    // With the tablet's numbers the boat reaches 196 + 824 = 1020, above the ceiling of 713.3, so
    // it shrinks to 517.3 / 824, about 0.63. The design itself reaches past its ceiling of 996 and
    // still keeps scale 1. In the last case 64 / 824 would be under 0.08, and the floor of 0.25
    // takes over.
    struct Case {
        const char* what;
        float height;
        float surface;
        float reach;
        float ceiling;
        float scale;
    } cases[] = {
        {"the design keeps its boat, signs touching the bar or not", 1136, 196, 824, 996, 1},
        {"a taller phone", 1422.2f, 482, 824, 1282.2f, 1},
        {"a taller phone whose notch pushes the bar 78 down", 1422.2f, 482, 824, 1204.2f,
         (1204.2f - 482) / (1282.2f - 482)},
        {"a 4:3 tablet", 853.3f, 196, 824, 713.3f, (713.3f - 196) / 824},
        {"a short screen where everything fits", 853.3f, 196, 400, 713.3f, 1},
        {"however short, the boat stays a boat", 400, 196, 824, 260, 0.25f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GameScene::boatScaleFor(c.height, c.surface, c.reach, c.ceiling), c.scale)
            << c.what;
    }
}
