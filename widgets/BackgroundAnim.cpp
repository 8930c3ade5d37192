/*
 * Builds the animated backdrop of a menu screen from a table of looks, one per kind. init finds
 * the look and adds its parts: the clipped picture, then a swinging wheel, bubbles and ropes where
 * the look has them, and a title band. The wheel repeats its action for ever, while a bubble that
 * has left the screen is replaced by a new one, so their number stays as first drawn. Random
 * values come from the shared Utils generator.
 */
#include "widgets/BackgroundAnim.h"

#include <algorithm>
#include <cstdio>

#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/ClippingRectangleNode.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "widgets/ScreenMetrics.h"

using namespace engine;

namespace {

struct BackgroundLook {
    int kind;
    const char* picture;
    bool bubbles;
    bool wheel;
    float ropes[2];  // x of the two ropes as parts of the width; 0: no ropes
    const char* title;
    float titleRaise;  // title base line above the safe top
};

// Gallery, options and shop share one picture and differ in ropes, title and title height. A new
// kind needs a row here, or init refuses it.
constexpr BackgroundLook kLooks[] = {
    {BackgroundAnim::kHelp, "background_help.png", false, false, {0, 0}, "title_green.png", 80},
    {BackgroundAnim::kGallery,
     "background_gallery.png",
     true,
     false,
     {0.33f, 0.66f},
     "title_blue.png",
     0},
    {BackgroundAnim::kMap,
     "background_maps.png",
     false,
     true,
     {0.25f, 0.75f},
     "title_blue.png",
     80},
    {BackgroundAnim::kOptions, "background_gallery.png", true, false, {0, 0}, "title_blue.png", 80},
    {BackgroundAnim::kShop,
     "background_gallery.png",
     true,
     false,
     {0.25f, 0.75f},
     "title_red.png",
     80},
};

// Drawing order among this node's own children: bubbles rise behind the wheel, the ropes and the
// title band.
constexpr int kWheelZ = 4, kBubbleZ = 2, kRopeZ = 5, kTitleZ = 6;
constexpr float kWheelY = 410;
constexpr const char* kBubbleName = "bubble";

const BackgroundLook* lookFor(int kind) {
    for (const BackgroundLook& look : kLooks) {
        if (look.kind == kind) return &look;
    }
    return nullptr;
}

// Gives fractions from whole random numbers: 0 to 50 becomes 0 to 5 seconds.
float tenths(int value) {
    return static_cast<float>(value) / 10.0f;
}

}  // namespace

BackgroundAnim* BackgroundAnim::createBackgroundAnim(int kind) {
    return createAutoreleased<BackgroundAnim>(kind);
}

bool BackgroundAnim::init(int backgroundKind) {
    const BackgroundLook* look = lookFor(backgroundKind);
    // Checked before anything is added, so an unknown kind leaves the node without children.
    if (!look) {
        logf("background: no kind %d", backgroundKind);
        return false;
    }
    kind = backgroundKind;
    Size screen = screenSize();
    colorLayer = LayerColor::create({0, 0, 0, 255});
    addChild(colorLayer);
    // Holds the picture alone, whose scaled edges may reach past the screen; the other parts are
    // added to this node directly.
    clipNode = ClippingRectangleNode::create(Rect(0, 0, screen.width, screen.height));
    clipNode->setContentSize(screen);
    clipNode->setAnchorPoint({0, 0});
    clipNode->setPosition(0, 0);
    addChild(clipNode);

    addPicture(look->picture);
    if (look->wheel) addWheel();
    if (look->bubbles) {
        int count = Utils::sharedUtils()->randVal(15, 30);
        for (int i = 0; i < count; ++i) randomBubble();
    }
    // The first rope's position decides for both, so a look cannot have just the right one.
    if (look->ropes[0] > 0) addRopes(look->ropes[0], look->ropes[1]);
    addTitleBand(look->title, safeTop() + look->titleRaise);
    return true;
}

void BackgroundAnim::addPicture(const char* frame) {
    Size screen = screenSize();
    backgroundSprite = Sprite::createWithSpriteFrameName(frame);
    backgroundSprite->setPosition(screen.width / 2, screen.height / 2);
    const Size& picture = backgroundSprite->getContentSize();
    if (picture.width > 0 && picture.height > 0) {
        // The larger ratio makes the picture cover the screen without distortion. A 640 x 960
        // picture on a 640 x 1136 screen is scaled by 1.18 and becomes about 757 wide, the
        // overhang being clipped. A picture without a size keeps its scale, which avoids a
        // division by zero.
        backgroundSprite->setScale(
            std::max(screen.width / picture.width, screen.height / picture.height));
    }
    clipNode->addChild(backgroundSprite);
}

void BackgroundAnim::addWheel() {
    float middle = screenSize().width / 2;
    Sprite* base = Sprite::createWithSpriteFrameName("wheel_base.png");
    base->setAnchorPoint({0.5f, 0});
    base->setPosition(middle, 0);
    addChild(base, kWheelZ);
    Sprite* wheel = Sprite::createWithSpriteFrameName("wheel.png");
    wheel->setPosition(middle, kWheelY);
    // Half a turn in 3 seconds and the same back, each fast at first and slowing to a stop. The
    // two cancel out, so the repeat starts from the same angle without a jump.
    wheel->runAction(
        RepeatForever::create(Sequence::create({EaseExponentialOut(RotateBy::create(3, -180)),
                                                EaseExponentialOut(RotateBy::create(3, 180))})));
    addChild(wheel, kWheelZ);
}

void BackgroundAnim::addRopes(float left, float right) {
    Size screen = screenSize();
    for (float part : {left, right}) {
        Sprite* rope = Sprite::createWithSpriteFrameName("rope.png");
        rope->setAnchorPoint({0.5f, 0});
        rope->setPosition(part * screen.width, 0);
        float height = rope->getContentSize().height;
        // Stretched in height alone and not shrunk: on a screen 1136 high a rope of 800 is scaled
        // by 1.42, while one of 1200 keeps its size and runs past the top.
        rope->setScaleXY(1, height > 0 ? std::max(screen.height / height, 1.0f) : 1.0f);
        addChild(rope, kRopeZ);
    }
}

void BackgroundAnim::addTitleBand(const char* frame, float baseLine) {
    float width = screenSize().width;
    Sprite* upper = Sprite::createWithSpriteFrameName(frame);
    const Size& band = upper->getContentSize();
    float stretch = band.width > 0 ? width / band.width : 1.0f;
    upper->setAnchorPoint({0.5f, 0});
    // The negative height scale flips this copy about its anchor, so it hangs down from the
    // position given. With a band 100 high and a base line at 1000 it covers 980 to 1080, and the
    // upright copy below covers 900 to 1000; the 20 they share leave no gap between them.
    upper->setPosition(width / 2, baseLine + band.height - 20);
    upper->setScaleXY(stretch, -1);
    addChild(upper, kTitleZ);

    titleSprite = Sprite::createWithSpriteFrameName(frame);
    titleSprite->setAnchorPoint({0.5f, 1});
    titleSprite->setPosition(width / 2, baseLine);
    titleSprite->setScaleXY(stretch, 1);
    addChild(titleSprite, kTitleZ);
}

// Starts one bubble below the bottom edge, where it waits up to 5 seconds so that the bubbles do
// not rise together. It then climbs in four legs of 1 to 1.2 seconds.
void BackgroundAnim::randomBubble() {
    Utils* utils = Utils::sharedUtils();
    Size screen = screenSize();
    float x0 = static_cast<float>(utils->randVal(10, static_cast<int>(screen.width - 10)));
    float y0 = static_cast<float>(-utils->randVal(10, 50));
    char frame[32];
    std::snprintf(frame, sizeof frame, "bubble%d.png", utils->randVal(1, 3));
    Sprite* bubble = Sprite::createWithSpriteFrameName(frame);
    bubble->setName(kBubbleName);
    bubble->setPosition(x0, y0);
    addChild(bubble, kBubbleZ);

    float delay = tenths(utils->randVal(0, 50));
    float legs[4];
    for (float& leg : legs) leg = tenths(utils->randVal(10, 12));
    // Each of the first three legs drifts up to 10 to either side: from 100 the bubble may end
    // anywhere between 70 and 130. The last leg goes straight up.
    float x1 = x0 - 10 + static_cast<float>(utils->randVal(0, 20));
    float x2 = x1 - 10 + static_cast<float>(utils->randVal(0, 20));
    float x3 = x2 - 10 + static_cast<float>(utils->randVal(0, 20));
    int tenth = static_cast<int>(0.1f * screen.height);
    // The height bands do not overlap, so the bubble keeps rising whatever is drawn: on a screen
    // 1000 high the stops lie at 200 to 300, 400 to 500 and 700 to 800, and the end at 1050, above
    // the top edge.
    float y1 = 0.2f * screen.height + static_cast<float>(utils->randVal(0, tenth));
    float y2 = 0.4f * screen.height + static_cast<float>(utils->randVal(0, tenth));
    float y3 = 0.7f * screen.height + static_cast<float>(utils->randVal(0, tenth));
    float y4 = screen.height + 50;
    // The bubble leaves and its successor starts in one call-back, so neither can happen alone.
    bubble->runAction(
        Sequence::create({DelayTime::create(delay), MoveTo::create(legs[0], {x1, y1}),
                          MoveTo::create(legs[1], {x2, y2}), MoveTo::create(legs[2], {x3, y3}),
                          MoveTo::create(legs[3], {x3, y4}), CallFuncN::create([this](Node* done) {
                              done->removeFromParent();
                              randomBubble();
                          })}));
}

size_t BackgroundAnim::bubbleCount() const {
    // Wheel, ropes and title are children too, so bubbles are told apart by the name randomBubble
    // gives them.
    return std::count_if(getChildren().begin(), getChildren().end(),
                         [](const Node* child) { return child->getName() == kBubbleName; });
}

void BackgroundAnim::describe(PropertyList& out) const {
    Sprite::describe(out);
    out.emplace_back("kind", static_cast<double>(kind));
    out.emplace_back("bubbles", static_cast<double>(bubbleCount()));
}
