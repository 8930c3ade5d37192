// The fishing screen's nodes as construction builds them: the water, the boat with its bears,
// signs and texts, and the overlays; on a short screen the boat shrinks to fit.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "data/LocalizedString.h"
#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/ClippingRectangleNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "game/GameScene.h"
#include "game/WaterBackground.h"
#include "game/ZOrders.h"
#include "widgets/CrystalsBox.h"

using namespace engine;

namespace {
// A full ripple in buildBoatWater has twelve frames, so at this delay one round lasts 1.6 seconds.
constexpr float kBoatWaterFrameDelay = 0.13333334f;
constexpr const char* kFont = "fonts/foo.ttf";
constexpr float kSignGap = 10;        // between the signs' tops and the top bar on a short screen
constexpr float kTextGap = 6;         // between a boat text and a top-bar picture beside it
constexpr float kMostTextGrowth = 2;  // a narrowed boat text's box grows at most this much taller
// However short the screen, the boat stays a boat (and its layer invertible for the taps).
constexpr float kMinBoatScale = 0.25f;

Size winSize() {
    return Director::getInstance()->getWinSize();
}

// The skeleton and its atlas share one base name. A bear that can't be loaded comes back as null
// and its member stays null, so code using the bears has to test for that, as collectOffline does.
SkeletonAnimation* loadBear(const char* name) {
    std::string base(name);
    SkeletonAnimation* skeleton =
        SkeletonAnimation::createWithFiles(base + ".json", base + ".atlas", 0.33f);
    if (!skeleton) return nullptr;
    skeleton->setTwoColorTint(true);
    skeleton->setAnimation(0, "stand", true);
    return skeleton;
}

// A label's box in its parent's coordinates.
Rect boxOf(const Label* label) {
    // These are the dimensions set for the layout, not the extent of the drawn text, so the box is
    // the same for a short and a long translation. Scale isn't taken into account.
    const Size box = label->getDimensions();
    const Vec2 anchor = label->getAnchorPoint(), at = label->getPosition();
    return Rect(at.x - anchor.x * box.width, at.y - anchor.y * box.height, box.width, box.height);
}

// The text shrinks to stay inside its box, whatever the length of the translation. fitBesideTopBar
// depends on this: it only changes the box and leaves the font size to the label. Returns null
// when the label can't be made.
Label* outlinedLabel(const std::string& text, float size, Size box, TextHAlignment h, int outline) {
    Label* label =
        Utils::sharedUtils()->createWithTTF(text, kFont, size, box, h, TextVAlignment::CENTER);
    if (!label) return nullptr;
    label->setTextColor({255, 255, 255, 255});
    label->enableOutline({0, 0, 0, 255}, outline);
    label->setOverflow(Label::Overflow::SHRINK);
    return label;
}
}  // namespace

// Builds the chain the boat hangs from: the water column holds surfaceClip, which holds boatLayer.
// It has to run before the other boat builders, which return at once when the water or the boat
// layer is null.
void GameScene::buildWater() {
    Size win = winSize();
    water = WaterBackground::createWaterBackground(Utils::sharedUtils()->curMap, 500);
    if (!water) return;
    addChild(water, zorder::screen::water);
    // The column's top rests at the screen's top, or at 1136 on a shorter screen. On a screen 1000
    // high it is therefore 136 above the upper edge, which is why fitBoatToScreen has to shrink
    // the boat.
    waterRestY = std::max(win.height, kDesignHeight) - water->getContentSize().height;
    water->setPosition(0, waterRestY);

    // The clip starts at the water surface and is one screen wide, so whatever the boat draws
    // below the surface or beyond the sides is cut off. It also makes y 0 of the boat layer the
    // water line, which the fitting code counts on.
    surfaceClip = ClippingRectangleNode::create(Rect(0, 0, win.width, win.height));
    surfaceClip->setContentSize(win);
    surfaceClip->setAnchorPoint({0, 0});
    surfaceClip->setPosition(0, water->surfaceY);
    water->addChild(surfaceClip, zorder::water::surfaceClip);

    // With its anchor in the lower left corner the layer scales towards the water line, so a
    // shrunken boat still sits on the surface.
    boatLayer = LayerColor::create({0, 0, 0, 0}, kBoatWidth, kBoatHeight);
    boatLayer->setAnchorPoint({0, 0});
    boatLayer->setPosition(0, 0);
    surfaceClip->addChild(boatLayer);
}

void GameScene::buildBoatWater() {
    if (!water) return;
    float surface = water->surfaceY;
    boatWaterBack = LayerColor::create({0, 0, 0, 0}, 768, 242);
    boatWaterBack->setAnchorPoint({0, 0});
    boatWaterBack->setPosition(-96, surface + 200);
    boatWaterBack->setVisible(false);
    // The strip drifts 96 to the right in 1.5 seconds, then Place sets it back in one step. The
    // jump stays unseen only if the picture repeats over that distance, so the distance and the
    // art belong together.
    boatWaterBack->runAction(RepeatForever::create(Sequence::create(
        {MoveTo::create(1.5f, {0, surface + 200}), Place::create({-96, surface + 200})})));
    water->addChild(boatWaterBack, zorder::water::boatWater);

    boatWaterFront = LayerColor::create({0, 0, 0, 0}, 768, 242);
    boatWaterFront->setAnchorPoint({0, 0});
    boatWaterFront->setPosition(0, surface - 50);
    // The front strip drifts the opposite way, from 0 to -96, at the same speed as the back one.
    boatWaterFront->runAction(RepeatForever::create(Sequence::create(
        {MoveTo::create(1.5f, {-96, surface - 50}), Place::create({0, surface - 50})})));
    water->addChild(boatWaterFront, zorder::water::boatWater);

    // The pattern is chosen once, when the nodes are built, so another fishing place needs a
    // rebuild to change the art. Frame 3 on map 3 gives boat_water_art_03.png.
    const char* pattern =
        Utils::sharedUtils()->curMap == 3 ? "boat_water_art_%02d.png" : "boat_water_sfo_%02d.png";
    auto frameName = [pattern](int n) {
        char name[64];
        std::snprintf(name, sizeof name, pattern, n);
        return std::string(name);
    };
    std::vector<SpriteFrame*> frames;
    // The frames run up and back down, so the loop ends on the frame it starts with and has no
    // visible jump. A frame missing from the cache is left out, which only shortens the round.
    for (int n : {3, 4, 5, 6, 7, 8, 8, 7, 6, 5, 4, 3}) {
        if (SpriteFrameCache::getInstance()->hasSpriteFrame(frameName(n))) {
            frames.push_back(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName(n)));
        }
    }
    for (int i = 0; i < 4; ++i) {
        for (LayerColor* strip : {boatWaterBack, boatWaterFront}) {
            // Frame 1 isn't part of the ripple: it is the still picture that remains when none of
            // the animated frames is loaded.
            Sprite* tile = Sprite::createWithSpriteFrameName(frameName(1));
            tile->setAnchorPoint({0, 0});
            tile->setPosition(i * tile->getContentSize().width, 0);
            if (!frames.empty()) {
                // Each tile gets its own action, since a running action belongs to a single node.
                // The frame list is shared, so the tiles ripple in step.
                tile->runAction(RepeatForever::create(Animate::create(
                    Animation::createWithSpriteFrames(frames, kBoatWaterFrameDelay))));
            }
            strip->addChild(tile);
        }
    }
}

void GameScene::buildBoat() {
    if (!boatLayer) return;
    const float bw = kBoatWidth, bh = kBoatHeight;
    // A null node is skipped here, so a bear that failed to load leaves a gap and the rest of the
    // boat is still built.
    auto place = [this](Node* node, Vec2 anchor, Vec2 position, int z) {
        if (!node) return;
        node->setAnchorPoint(anchor);
        node->setPosition(position);
        boatLayer->addChild(node, z);
    };
    auto bear = [&](const char* name, float x) {
        SkeletonAnimation* skeleton = loadBear(name);
        if (skeleton) {
            // The skeleton's own anchor is passed back in, because place would otherwise overwrite
            // it.
            place(skeleton, skeleton->getAnchorPoint(), {x * bw, 0.5f * bh}, zorder::boat::bear);
        }
        return skeleton;
    };
    auto sign = [&](const char* frame, float x) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
        // A sign is centred on the layer's top edge, so its upper half rises above kBoatHeight.
        // That is why fitBoatToScreen measures bounding boxes instead of using the layer's height.
        place(sprite, {0.5f, 0.5f}, {x * bw, bh}, zorder::boat::sign);
        return sprite;
    };
    place(Sprite::createWithSpriteFrameName("boat_back.png"), {0.5f, 1}, {0.5f * bw, bh},
          zorder::boat::back);
    // Each sign shares its x with one skeleton: 0.35 of the width of 2000 puts the play sign and
    // its bear at 700. Move them as pairs.
    playSign = sign("button_play.png", 0.35f);
    borloSkel = bear("borlo", 0.35f);
    mapSign = sign("button_map.png", 0.55f);
    helmSkel = bear("timone", 0.55f);
    gallerySign = sign("button_gallery.png", 0.45f);
    tibbetSkel = bear("tibbet", 0.45f);
    cashSign = sign("button_cash.png", 0.65f);
    quillanSkel = bear("quillan", 0.65f);
    place(Sprite::createWithSpriteFrameName("boat_front.png"), {0.5f, 0}, {0.5f * bw, 0},
          zorder::boat::front);
}

void GameScene::buildLabels() {
    if (!boatLayer) return;
    // The texts are placed from the signs' positions, so buildBoat must have run before.
    float playX = playSign->getPositionX();
    tapLabel = outlinedLabel(LocalizedString("0212", "TAP TO FISH"), 50, {playX - 150, 60},
                             TextHAlignment::RIGHT, 2);
    if (tapLabel) {
        tapLabel->setAnchorPoint({1, 0.5f});
        tapLabel->setPosition(playX - 100, kBoatHeight);
        boatLayer->addChild(tapLabel, zorder::boat::text);
        // Kept as built, because fitting changes the label itself. With the play sign at 700 the
        // box runs from x 50 to 600 and from y 720 to 780.
        tapTextBox_ = boxOf(tapLabel);
    }
    offlineLabel = outlinedLabel(LocalizedString("0210", "FROM OFFLINE FISHING"), 50,
                                 {playX - 200, 100}, TextHAlignment::LEFT, 2);
    if (offlineLabel) {
        offlineLabel->setAnchorPoint({0, 0.5f});
        offlineLabel->setPosition(cashSign->getPositionX() + 100, kBoatHeight);
        boatLayer->addChild(offlineLabel, zorder::boat::text);
        // With the cash sign at 1300 this box runs from x 1400 to 1900 and from y 700 to 800.
        offlineTextBox_ = boxOf(offlineLabel);
    }
}

// On a screen shorter than the design the top of the boat layer would be above the screen:
// the boat shrinks until its signs and texts show below the top bar.
void GameScene::fitBoatToScreen() {
    if (!boatLayer || !water) return;
    float reach = 0;
    // The highest top edge among signs and texts is the reach. These boxes are in the boat layer's
    // own coordinates, so the layer's current scale doesn't affect them, but the nodes must
    // already be there: with none of them the reach is 0 and the scale 1.
    for (Node* node : std::initializer_list<Node*>{playSign, gallerySign, mapSign, cashSign,
                                                   tapLabel, offlineLabel}) {
        if (node) reach = std::max(reach, node->getBoundingBox().maxY());
    }
    float surface = waterRestY + water->surfaceY;
    float ceiling = Director::getInstance()->getSafeAreaRect().maxY() - kTopBarHeight - kSignGap;
    boatScale = boatScaleFor(winSize().height, surface, reach, ceiling);
    boatLayer->setScale(boatScale);
}

float GameScene::boatScaleFor(float screenHeight, float surfaceY, float reach, float ceiling) {
    // Nothing was measured, so there is nothing to fit; this also keeps a zero reach out of the
    // division below.
    if (reach <= 0) return 1;
    // The design's signs may touch the top bar; taller screens keep that room unless a notch
    // pushes the bar down into it.
    const float room =
        screenHeight >= kDesignHeight ? screenHeight - kTopBarHeight - kSignGap - surfaceY : reach;
    // Short screen: height 1000, surface 500, reach 800 and ceiling 860 give 360 / 800 = 0.45.
    // Tall screen: height 1300 and surface 600 give a room of 560; without a notch the ceiling is
    // 1160 and the scale 1, while a notch of 60 lowers it to 1100 and the scale to about 0.89. The
    // lower bound also catches a surface above the ceiling, where the quotient is negative.
    return std::clamp((ceiling - surfaceY) / room, kMinBoatScale, 1.0f);
}

void GameScene::fitBoatTexts() {
    fitBesideTopBar(tapLabel, tapTextBox_, 0);
    fitBesideTopBar(offlineLabel, offlineTextBox_, -2);
}

// Each top-bar picture that reaches into the label's box, with the boat at rest that many screen
// widths along, pushes the nearer end of the box away from it; the box keeps its middle line.
void GameScene::fitBesideTopBar(Label* label, Rect box, float boatWidths) {
    // Without the top bar there is nothing to avoid, so the label keeps its size as built.
    if (!label || !water || !topBar) return;
    // Converts the box from boat to screen coordinates. On a screen 640 wide at scale 1, the far
    // end is x0 = -1280, so the offline text's 1400 to 1900 becomes 120 to 620. Starting from the
    // box as built lets a repeated call widen the text again once a picture has gone.
    const float s = boatScale, x0 = boatX(boatWidths), y0 = waterRestY + water->surfaceY;
    float left = x0 + box.minX() * s, right = x0 + box.maxX() * s;
    const float low = y0 + box.minY() * s, high = y0 + box.maxY() * s;
    Node* const pictures[] = {capacitySprite, megaSprite, coinBox, helpButton, promoIcon};
    for (Node* picture : pictures) {
        if (!picture) continue;
        // A bounding box is given in the parent's coordinates, so the parent's transform is what
        // makes it comparable with the label's screen box.
        const Rect r =
            picture->getParent()->getNodeToWorldTransform().applyToRect(picture->getBoundingBox());
        // Boxes that merely touch don't count as overlapping. The test uses the ends as already
        // moved, so an earlier picture can make a later one irrelevant.
        if (r.maxY() <= low || r.minY() >= high || r.maxX() <= left || r.minX() >= right) continue;
        // For a box from 120 to 620, a picture from 100 to 200 has its middle left of 370 and
        // moves the left end to 206. One from 560 to 640 then moves the right end to 554, which
        // leaves a width of 348.
        if (r.midX() < 0.5f * (left + right)) {
            left = std::max(left, r.maxX() + kTextGap);
        } else {
            right = std::min(right, r.minX() - kTextGap);
        }
    }
    // What the box loses in width it gains in height, so a long text can take a second line
    // before it shrinks.
    const float width = std::max(0.0f, right - left) / s;
    // Narrowing 500 to 348 makes the box about 1.44 times as tall. If the ends have met or
    // crossed, the width is 0 and the growth stays 1, which avoids a division by zero.
    const float growth = width > 0 ? std::min(box.size.width / width, kMostTextGrowth) : 1;
    label->setDimensions(width, box.size.height * growth);
    // Goes back to boat coordinates and adds the anchor's share of the width, because the tap text
    // is anchored at its right end and the offline text at its left. In the example the offline
    // text moves from 1400 to 1486.
    label->setPositionX((left - x0) / s + label->getAnchorPoint().x * width);
}

float GameScene::boatX(float screenWidths) const {
    // On a screen 640 wide, -2 gives -1280 at scale 1 and -640 at scale 0.5; both put the boat's
    // own x 1280 at the screen's left edge.
    return screenWidths * winSize().width * boatScale;
}

void GameScene::buildOverlays() {
    Size win = winSize();
    Rect safe = Director::getInstance()->getSafeAreaRect();
    logoSprite = Sprite::createWithSpriteFrameName("logo_kvr.png");
    logoSprite->setAnchorPoint({0.5f, 1});
    logoSprite->setScale(0.8f);
    logoSprite->setPosition(0.5f * win.width, safe.maxY());
    logoSprite->setVisible(false);
    addChild(logoSprite, zorder::screen::logo);
    titleSprite = Sprite::createWithSpriteFrameName("title.png");
    titleSprite->setAnchorPoint({0.5f, 1});
    // The content size ignores scaling, so the factor 0.8 repeats the logo's scale to hang the
    // title right under the logo. Change both together.
    titleSprite->setPosition(0.5f * win.width,
                             safe.maxY() - logoSprite->getContentSize().height * 0.8f);
    titleSprite->setVisible(false);
    titleSprite->setScale(0.8f);
    addChild(titleSprite, zorder::screen::logo);

    megaLeft = Sprite::createWithSpriteFrameName("mega_left.png");
    megaLeft->setAnchorPoint({1, 0});
    // Only the height is stretched, to fill the screen; the test keeps an empty picture out of the
    // division. Anchored by its right edge at x 0, the decoration rests just outside the screen.
    if (megaLeft->getContentSize().height > 0)
        megaLeft->setScaleXY(1, win.height / megaLeft->getContentSize().height);
    megaLeft->setPosition(0, 0);
    megaLeft->setVisible(false);
    addChild(megaLeft, zorder::screen::megaDecoration);
    megaRight = Sprite::createWithSpriteFrameName("mega_right.png");
    megaRight->setAnchorPoint({0, 0});
    if (megaRight->getContentSize().height > 0)
        megaRight->setScaleXY(1, win.height / megaRight->getContentSize().height);
    // The mirror case: its left edge lies on the screen's right edge, so it too rests just
    // outside.
    megaRight->setPosition(win.width, 0);
    megaRight->setVisible(false);
    addChild(megaRight, zorder::screen::megaDecoration);

    lineNode = DrawNode::create(2);
    lineNode->setVisible(false);
    addChild(lineNode, zorder::screen::line);

    hook = Sprite::createWithSpriteFrameName("fishing_hook.png");
    hook->setAnchorPoint({0.5f, 0.8f});
    hook->setPosition(0.5f * win.width, 0.3f * win.height);
    hook->setVisible(false);
    addChild(hook, zorder::screen::hook);
    // The line's upper end is straight above the hook at the top edge, so this has to follow the
    // placing of the hook.
    lineTop = {hook->getPositionX(), win.height};

    depthLabel = outlinedLabel("0 M", 40, {200, 50}, TextHAlignment::LEFT, 1);
    if (depthLabel) {
        depthLabel->setAnchorPoint({0, 0});
        depthLabel->setPosition(20, 0);
        // As a child of the hook the depth text moves, shows and hides with it, with no code of
        // its own.
        hook->addChild(depthLabel);
    }
}
