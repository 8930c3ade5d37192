/*
 * Builds the tall column of water that a cast travels through, and converts between its scroll
 * position and the depth in metres. init() stacks the tiles from the bottom up with walls and
 * bubbles beside them, then sets the depth markers, and takes the surface's height from where the
 * stack ended. Tiles, markers and conversions share one measure, 720 units for 15 m, so a change
 * to it must reach them all. The bubbles keep moving by themselves, and after each round of their
 * motion they are checked against the surface and the sides.
 */
#include "game/WaterBackground.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "game/ZOrders.h"

using namespace engine;

namespace {
constexpr float kTileOverlap = 560;
constexpr float kSurfaceBelowTop = 620;
constexpr float kBubbleRestartBelowSurface = 560;

// Patterns without a %d ignore the number, so the end tiles can leave it out. A result longer than
// 63 characters is cut off.
std::string format(const char* pattern, const char* text, int number = 0) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, text, number);
    return buffer;
}

float winWidth() {
    return Director::getInstance()->getWinSize().width;
}
}  // namespace

WaterBackground* WaterBackground::createWaterBackground(int place, float maxMeters) {
    return createAutoreleased<WaterBackground>(place, maxMeters);
}

bool WaterBackground::init(int placeNumber, float meters) {
    Color4B colour = placeNumber == 3 ? Color4B{80, 179, 204, 255} : Color4B{70, 169, 194, 255};
    if (!initWithColor(colour)) return false;
    const char* prefix = placeNumber == 3 ? "art" : "sfo";
    // Place 2 differs from the default only in its top tile; place 3 has its own set throughout.
    const char* topPrefix = placeNumber == 2 ? "chn" : prefix;
    // Set before the tiles and markers, as addDepthMarkers() reads it.
    maxMeters = meters;
    place = placeNumber;
    // Rounds down: 100 m give 6 middle tiles and a content height of 6 * 720 + 2080 = 6400.
    int middleCount = static_cast<int>(maxMeters / 15);
    setContentSize({640, middleCount * 720.0f + 2080});
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    float height = 0;
    addTiles(prefix, topPrefix, middleCount, height);
    addDepthMarkers();
    // `height` is now the top of the last tile less the overlap. The bubbles exist already, but
    // they first read surfaceY at the end of a round, at least 2 s into their motion.
    surfaceY = height - kSurfaceBelowTop;
    return true;
}

// Stacks one bottom tile, `middleCount` middle ones and one top tile. `height` comes in as the
// lower edge of the first and goes out as the place where a further tile would start.
void WaterBackground::addTiles(const char* prefix, const char* topPrefix, int middleCount,
                               float& height) {
    Utils* utils = Utils::sharedUtils();
    for (int i = 0; i <= middleCount + 1; ++i) {
        Sprite* tile = nullptr;
        Sprite* left = nullptr;
        Sprite* right = nullptr;
        if (i == 0) {
            tile = Sprite::createWithSpriteFrameName(format("%s_end.png", prefix));
        } else if (i == middleCount + 1) {
            tile = Sprite::createWithSpriteFrameName(format("%s_start.png", topPrefix));
        } else {
            tile = Sprite::createWithSpriteFrameName(
                format("%s_center%d.png", prefix, utils->randVal(1, 3)));
            left = Sprite::createWithSpriteFrameName(
                format("%s_left%d.png", prefix, utils->randVal(1, 3)));
            right = Sprite::createWithSpriteFrameName(
                format("%s_right%d.png", prefix, utils->randVal(1, 3)));
            left->setOpacity(100);
            right->setOpacity(100);
            left->setStill(true);
            right->setStill(true);
        }
        // Tiles, walls and markers never move in the column: composed into its strips once.
        tile->setStill(true);
        tile->setAnchorPoint({0, 0});
        tile->setPosition(0, height);
        addChild(tile, zorder::water::tile);
        // The next tile starts 560 below this one's top, so neighbours overlap. A middle tile 1280
        // high thus advances the column by 720, which is 15 m.
        float next = height + tile->getContentSize().height - kTileOverlap;
        // Only middle tiles have walls and bubbles. Each wall is pushed up to 50 out of the column
        // of 640, and its random height and scale hide the repetition.
        if (left && right) {
            left->setAnchorPoint({0, 0.5f});
            float leftX = -static_cast<float>(utils->randVal(0, 50));
            float leftY = next + utils->randVal(0, 150);
            left->setPosition(leftX, leftY);
            left->setScale(utils->randVal(90, 110) / 100.0f);
            addChild(left, zorder::water::wall);
            right->setAnchorPoint({1, 0.5f});
            float rightX = 640.0f + utils->randVal(0, 50);
            float rightY = next + utils->randVal(0, 150);
            right->setPosition(rightX, rightY);
            right->setScale(utils->randVal(90, 110) / 100.0f);
            addChild(right, zorder::water::wall);
            // Unlike the tiles and walls these are not marked still, since they move all the time.
            int bubbles = utils->randVal(15, 30);
            for (int b = 0; b < bubbles; ++b) {
                addChild(randomBubble(static_cast<int>(height), static_cast<int>(next)),
                         zorder::water::bubble);
            }
        }
        height = next;
    }
}

void WaterBackground::addDepthMarkers() {
    Utils* utils = Utils::sharedUtils();
    int steps = static_cast<int>(maxMeters / 5);
    for (int n = steps; n >= 0; --n) {
        // The numbers grow downwards while y shrinks. For 100 m, n = 20 gives "5" at y 4840 and n
        // = 0 gives "105" at y 40; 240 units apart are 5 m.
        std::string text = std::to_string(static_cast<int>((maxMeters / 5 - n + 1) * 5));
        Label* marker = utils->createWithTTF(text, "fonts/foo.ttf", 40, {100, 50},
                                             TextHAlignment::CENTER, TextVAlignment::CENTER);
        if (!marker) continue;
        marker->setAnchorPoint({1, 0.5f});
        marker->setTextColor({47, 111, 121, 255});
        marker->setOpacity(150);
        marker->setStill(true);
        marker->setPosition(635, n * 240.0f + 40);
        addChild(marker, zorder::water::depthMarker);
    }
}

float WaterBackground::getMeters(float y) const {
    // y is 0 at the full depth and falls towards the surface: with 100 m, y -720 gives 85 and y
    // -4800 gives 0. Only the deep end is capped.
    return std::min(maxMeters + y * 15 / 720, maxMeters);
}

float WaterBackground::getY(float meters) const {
    // The inverse of getMeters(): 85 of 100 m gives -720, and depths beyond the maximum stay at 0.
    return std::min((meters - maxMeters) * 720 / 15, 0.0f);
}

float WaterBackground::getSpeed(WaterMove move, float x) {
    // Scales x so that 200 gives 24 for the ascent, 3 for the descent and 1 for the pull-up; other
    // moves get 1 whatever x is.
    switch (move) {
        case WaterMove::Ascent:
            return x / 200 * 24;
        case WaterMove::PullUp:
            return x / 200;
        case WaterMove::Descent:
            return x / 200 * 3;
        default:
            return 1;
    }
}

Sprite* WaterBackground::randomBubble(int low, int high) {
    Utils* utils = Utils::sharedUtils();
    int width = static_cast<int>(winWidth());
    float x = static_cast<float>(utils->randVal(10, width - 10));
    float y = static_cast<float>(utils->randVal(low, high));
    Sprite* bubble =
        Sprite::createWithSpriteFrameName("bubble" + std::to_string(utils->randVal(1, 3)) + ".png");
    bubble->setPosition(x, y);
    bubble->setAnchorPoint({0.5f, 0.5f});
    bubble->setOpacity(static_cast<uint8_t>(utils->randVal(70, 150)));
    float t1 = utils->randVal(10, 12) / 10.0f;
    float t2 = utils->randVal(10, 12) / 10.0f;
    // Sideways up to 20 either way, but upwards in both steps, so a round climbs 40 to 160 units
    // in 2 to 2.4 s.
    float dx1 = static_cast<float>(utils->randVal(0, 40) - 20);
    float dx2 = static_cast<float>(utils->randVal(0, 40) - 20);
    float dy1 = static_cast<float>(utils->randVal(20, 80));
    float dy2 = static_cast<float>(utils->randVal(20, 80));
    // The check comes after both moves, so it shifts the bubble between rounds and not during a
    // move. The action belongs to the bubble, which the caller must add to this layer.
    bubble->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(t1, {dx1, dy1}), MoveBy::create(t2, {dx2, dy2}),
                          CallFunc::create([this, bubble] { checkBubble(bubble); })})));
    return bubble;
}

void WaterBackground::checkBubble(Sprite* bubble) {
    float width = winWidth();
    // Checked only once a round, a bubble may climb up to 160 past the limit, which still leaves
    // it 400 below surfaceY. It starts again at the bottom of the whole column, not of its tile.
    if (bubble->getPositionY() > surfaceY - kBubbleRestartBelowSurface) bubble->setPositionY(0);
    if (bubble->getPositionX() > width + 20) {
        // Re-entry at -15 or width + 15 lies inside the limits of -20 and width + 20, so the
        // bubble is not sent straight back.
        bubble->setPositionX(-15);
    } else if (bubble->getPositionX() < -20) {
        bubble->setPositionX(width + 15);
    }
}
