// The boat on the water surface: how it is built, shrunk to a short screen, panned, tapped, and
// how it sails in and away.
#include "game/Boat.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "data/LocalizedString.h"
#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/ClippingRectangleNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "game/GameScene.h"
#include "game/WaterBackground.h"
#include "game/ZOrders.h"
#include "widgets/ScreenMetrics.h"

using namespace engine;

namespace {
// Everything on the boat hangs from one layer of 2000 by 750 units inside a clip at the water's
// surface, while two strips of water drift beside that clip as children of the water column. The
// constructor builds in a fixed order: the layer first, then what goes on it, and last the texts,
// which take their places from the signs. After that the boat moves only by changing or animating
// the layer. scale_, set by fitToScreen, is shared by the panning limits, the journeys and the
// intro. Ordinary journeys replace one another by tag, while the intro, the exit and comeHome
// clear all the layer's actions.
constexpr float kBoatWaterFrameDelay = 0.13333334f;
constexpr const char* kFont = "fonts/foo.ttf";
constexpr float kSignGap = 10;  // between the signs' tops and the top bar on a short screen
// However short the screen, the boat stays a boat (and its layer invertible for the taps).
constexpr float kMinBoatScale = 0.25f;
constexpr float kHomeToFarEndSeconds = 0.5f;  // after the offline dance
// The actions that move the boat, and those that fade its signs, each replaced by the next.
constexpr int kJourneyTag = 801;
constexpr int kFadeTag = 802;

// The name gives both files: "borlo" loads borlo.json and borlo.atlas. A null result is kept in
// the Boat's members, so the animation methods test each skeleton before they use it.
SkeletonAnimation* loadBear(const char* name) {
    std::string base(name);
    SkeletonAnimation* skeleton =
        SkeletonAnimation::createWithFiles(base + ".json", base + ".atlas", 0.33f);
    if (!skeleton) return nullptr;
    skeleton->setTwoColorTint(true);
    skeleton->setAnimation(0, "stand", true);
    return skeleton;
}

// The box is a limit for the text: with SHRINK a long translation gets smaller letters instead of
// spilling over its neighbours.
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

Boat::Boat(WaterBackground& water) {
    buildSurface(water);
    buildBoatWater(water);
    buildBoat();
    buildLabels();
}

// The clip is exactly one screen in size and rides on the water column, so only the part of the
// wide layer that is panned into it shows, and the boat leaves the view together with the surface.
void Boat::buildSurface(WaterBackground& water) {
    Size win = screenSize();
    surfaceClip_ = ClippingRectangleNode::create(Rect(0, 0, win.width, win.height));
    surfaceClip_->setContentSize(win);
    surfaceClip_->setAnchorPoint({0, 0});
    surfaceClip_->setPosition(0, water.surfaceY);
    water.addChild(surfaceClip_, zorder::water::surfaceClip);

    layer_ = LayerColor::create({0, 0, 0, 0}, kWidth, kHeight);
    // With the anchor in the lower-left corner, scaling keeps that corner in place; the limits in
    // pan and the place x = 0 for home rely on this.
    layer_->setAnchorPoint({0, 0});
    layer_->setPosition(0, 0);
    surfaceClip_->addChild(layer_);
}

// The strips are children of the water, not of the boat layer, so panning or scaling the boat
// leaves them alone. That is why their heights include the surface.
void Boat::buildBoatWater(WaterBackground& water) {
    float surface = water.surfaceY;
    waterBack_ = LayerColor::create({0, 0, 0, 0}, 768, 242);
    waterBack_->setAnchorPoint({0, 0});
    waterBack_->setPosition(-96, surface + 200);
    waterBack_->setVisible(false);
    // One lap covers 96 units in 1.5 s, 64 a second, and Place then jumps back, so each lap starts
    // from the same x and no drift adds up.
    waterBack_->runAction(RepeatForever::create(Sequence::create(
        {MoveTo::create(1.5f, {0, surface + 200}), Place::create({-96, surface + 200})})));
    water.addChild(waterBack_, zorder::water::boatWater);

    waterFront_ = LayerColor::create({0, 0, 0, 0}, 768, 242);
    waterFront_->setAnchorPoint({0, 0});
    waterFront_->setPosition(0, surface - 50);
    // The front strip runs the other way, from 0 to -96, so the two layers of water slide against
    // each other.
    waterFront_->runAction(RepeatForever::create(Sequence::create(
        {MoveTo::create(1.5f, {-96, surface - 50}), Place::create({0, surface - 50})})));
    water.addChild(waterFront_, zorder::water::boatWater);

    const char* pattern =
        Utils::sharedUtils()->curMap == 3 ? "boat_water_art_%02d.png" : "boat_water_sfo_%02d.png";
    // Fills the number into the map's pattern: on map 3, 4 gives "boat_water_art_04.png".
    auto frameName = [pattern](int n) {
        char name[64];
        std::snprintf(name, sizeof name, pattern, n);
        return std::string(name);
    };
    std::vector<SpriteFrame*> frames;
    // The frames run up from 3 to 8 and back down. 8 and 3 each show twice in a row at the turns,
    // and the 12 frames of 0.133 s make a cycle of 1.6 s. Frames the cache lacks are left out,
    // which shortens the cycle.
    for (int n : {3, 4, 5, 6, 7, 8, 8, 7, 6, 5, 4, 3}) {
        if (SpriteFrameCache::getInstance()->hasSpriteFrame(frameName(n))) {
            frames.push_back(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName(n)));
        }
    }
    // Four tiles side by side fill each strip, each placed by its own width. Without any animation
    // frames they keep showing frame 1.
    for (int i = 0; i < 4; ++i) {
        for (LayerColor* strip : {waterBack_, waterFront_}) {
            Sprite* tile = Sprite::createWithSpriteFrameName(frameName(1));
            tile->setAnchorPoint({0, 0});
            tile->setPosition(i * tile->getContentSize().width, 0);
            if (!frames.empty()) {
                tile->runAction(RepeatForever::create(Animate::create(
                    Animation::createWithSpriteFrames(frames, kBoatWaterFrameDelay))));
            }
            strip->addChild(tile);
        }
    }
}

void Boat::buildBoat() {
    const float bw = kWidth, bh = kHeight;
    // A null node is skipped, so one missing picture or skeleton leaves a gap and the rest is
    // still built.
    auto place = [this](Node* node, Vec2 anchor, Vec2 position, int z) {
        if (!node) return;
        node->setAnchorPoint(anchor);
        node->setPosition(position);
        layer_->addChild(node, z);
    };
    auto bear = [&](const char* name, float x) {
        SkeletonAnimation* skeleton = loadBear(name);
        if (skeleton) {
            // The skeleton's own anchor is passed back to it, so place leaves it as it was loaded.
            place(skeleton, skeleton->getAnchorPoint(), {x * bw, 0.5f * bh}, zorder::boat::bear);
        }
        return skeleton;
    };
    auto sign = [&](const char* frame, float x) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
        place(sprite, {0.5f, 0.5f}, {x * bw, bh}, zorder::boat::sign);
        return sprite;
    };
    place(Sprite::createWithSpriteFrameName("boat_back.png"), {0.5f, 1}, {0.5f * bw, bh},
          zorder::boat::back);
    // The x fractions put the signs at 700, 1100, 900 and 1300 units. The limits in zoneAt lie
    // midway between these, so moving a sign means moving its limits too.
    playSign_ = sign("button_play.png", 0.35f);
    borlo_ = bear("borlo", 0.35f);
    mapSign_ = sign("button_map.png", 0.55f);
    helm_ = bear("timone", 0.55f);
    gallerySign_ = sign("button_gallery.png", 0.45f);
    tibbet_ = bear("tibbet", 0.45f);
    cashSign_ = sign("button_cash.png", 0.65f);
    quillan_ = bear("quillan", 0.65f);
    place(Sprite::createWithSpriteFrameName("boat_front.png"), {0.5f, 0}, {0.5f * bw, 0},
          zorder::boat::front);
}

void Boat::buildLabels() {
    // Needs the signs from buildBoat. With the play sign at 700 the tap text's box is 550 wide and
    // ends at 600, so it starts 50 units inside the layer's left edge.
    float playX = playSign_->getPositionX();
    tapLabel_ = outlinedLabel(LocalizedString("0212", "TAP TO FISH"), 50, {playX - 150, 60},
                              TextHAlignment::RIGHT, 2);
    if (tapLabel_) {
        tapLabel_->setAnchorPoint({1, 0.5f});
        tapLabel_->setPosition(playX - 100, kHeight);
        layer_->addChild(tapLabel_, zorder::boat::text);
    }
    offlineLabel_ = outlinedLabel(LocalizedString("0210", "FROM OFFLINE FISHING"), 50,
                                  {playX - 200, 100}, TextHAlignment::LEFT, 2);
    if (offlineLabel_) {
        offlineLabel_->setAnchorPoint({0, 0.5f});
        // The box runs from 1400 to 1900, which keeps it inside the layer's 2000 units.
        offlineLabel_->setPosition(cashSign_->getPositionX() + 100, kHeight);
        layer_->addChild(offlineLabel_, zorder::boat::text);
    }
}

// On a screen shorter than the design the top of the boat layer would be above the screen:
// the boat shrinks until its signs and texts show below the top bar.
void Boat::fitToScreen(float surface) {
    // The bounding boxes are in the layer's own units, so the scale already set does not affect
    // the measurement and fitting again gives the same result.
    float reach = 0;
    for (Node* node : signsAndTexts()) {
        if (node) reach = std::max(reach, node->getBoundingBox().maxY());
    }
    // Measured from the safe area, so a notch lowers the ceiling as well as the bar.
    float ceiling =
        Director::getInstance()->getSafeAreaRect().maxY() - GameScene::kTopBarHeight - kSignGap;
    scale_ = scaleFor(screenSize().height, surface, reach, ceiling);
    layer_->setScale(scale_);
}

// With nothing to keep clear the boat stays at full size; this also keeps a zero reach from
// becoming the divisor.
float Boat::scaleFor(float screenHeight, float surfaceY, float reach, float ceiling) {
    if (reach <= 0) return 1;
    // The design's signs may touch the top bar; taller screens keep that room unless a notch
    // pushes the bar down into it.
    const float room = screenHeight >= GameScene::kDesignHeight
                           ? screenHeight - GameScene::kTopBarHeight - kSignGap - surfaceY
                           : reach;
    // On a short screen with the surface at 300, a reach of 800 and a ceiling of 900, this is 600
    // / 800 = 0.75. On a tall screen without a notch both differences are equal and the result is
    // 1. A ceiling below the surface gives a negative value, which the clamp raises to the
    // minimum.
    return std::clamp((ceiling - surfaceY) / room, kMinBoatScale, 1.0f);
}

// On a screen 640 wide, -2 gives -1280 at full scale and -960 at 0.75.
float Boat::x(float screenWidths) const {
    return screenWidths * screenSize().width * scale_;
}

float Boat::pan(float dx) {
    // The limits stop the boat at its ends: with an end at -1280, a pan of -50 from -1270 moves it
    // by only 10. The returned x is the one reached, not the one asked for.
    layer_->setPositionX(std::clamp(layer_->getPositionX() + dx, x(-2), 0.0f));
    return layer_->getPositionX();
}

// The tap zones follow the signs: each reaches halfway to the next.
Boat::Zone Boat::zoneAt(Vec2 screenPoint) const {
    // The conversion undoes both pan and scale, so the limits stay in layer units. With the layer
    // at -640 and half scale, a tap at 100 is at 740 / 0.5 = 1480, in the offline zone. Only x
    // counts, whatever the height of the tap.
    const float at = layer_->convertToNodeSpace(screenPoint).x;
    if (at < 0.4f * kWidth) return Zone::Cast;
    if (at < 0.5f * kWidth) return Zone::Gallery;
    if (at < 0.6f * kWidth) return Zone::Map;
    return Zone::Offline;
}

// Moves add their changes to the position, so two at once would carry the boat past both
// places: the one under way stops first.
void Boat::travel(FiniteTimeAction* journey) {
    // A stopped sequence never reaches its last step, so the `done` of a lap or dance that is
    // replaced does not run.
    layer_->stopActionByTag(kJourneyTag);
    journey->setTag(kJourneyTag);
    layer_->runAction(journey);
}

void Boat::moveTo(float screenWidths, float seconds) {
    moveToX(x(screenWidths), seconds);
}

// Here x is the parameter, in layer units, and hides the method of that name. No limit is applied
// to it.
void Boat::moveToX(float x, float seconds) {
    travel(MoveTo::create(seconds, {x, layer_->getPositionY()}));
}

// The lap ends at x = 0 wherever it began, and each leg takes half the time: 3 s means 1.5 s out
// and 1.5 s back.
void Boat::sailLap(float seconds, std::function<void()> start, std::function<void()> done) {
    const float y = layer_->getPositionY();
    travel(Sequence::create(
        {CallFunc::create(std::move(start)), MoveTo::create(seconds / 2, {x(-1), y}),
         MoveTo::create(seconds / 2, {0, y}), CallFunc::create(std::move(done))}));
}

std::array<Node*, 6> Boat::signsAndTexts() const {
    return {tapLabel_, offlineLabel_, playSign_, gallerySign_, mapSign_, cashSign_};
}

void Boat::fadeSigns(bool in, float seconds) {
    for (Node* node : signsAndTexts()) {
        if (!node) continue;
        // A fade in still under way would otherwise outlast a quick fade out.
        node->stopActionByTag(kFadeTag);
        FiniteTimeAction* fade = nullptr;
        if (in) {
            // A fade changes only the opacity, so signs put away by hideSigns have to be made
            // visible again first.
            node->setVisible(true);
            fade = FadeIn::create(node == tapLabel_ || node == offlineLabel_ ? 0.5f : seconds);
        } else {
            fade = FadeOut::create(seconds);
        }
        fade->setTag(kFadeTag);
        node->runAction(fade);
    }
}

void Boat::hideSigns() {
    for (Node* node : signsAndTexts()) {
        if (node) node->setVisible(false);
    }
}

void Boat::stand() {
    for (SkeletonAnimation* skeleton : {borlo_, tibbet_, helm_, quillan_}) {
        if (skeleton) skeleton->setAnimation(0, "stand", true);
    }
}

void Boat::cheer() {
    if (borlo_) borlo_->setAnimation(0, "win", true);
    for (SkeletonAnimation* skeleton : {tibbet_, helm_}) {
        if (skeleton) skeleton->setAnimation(0, "win", true);
    }
    if (quillan_) {
        quillan_->setAnimation(0, "win_start", false);
        // The loop is timed to the length of the opening, so it takes over as the opening ends.
        GameScene::delayAnim(quillan_, GameScene::getAnimDuration(quillan_, "win_start"),
                             "win_loop", true);
    }
}

void Boat::danceOffline(std::function<void()> done) {
    // The dance sets the pace of the first leg: a dance of 2 s brings the boat to -1.7 screens as
    // it ends, and `done` follows at 2.5 s.
    const float dance = GameScene::getAnimDuration(quillan_, "offline");
    if (quillan_) quillan_->setAnimation(0, "offline", false);
    const float y = layer_->getPositionY();
    travel(Sequence::create({MoveTo::create(dance, {x(-1.7f), y}),
                             MoveTo::create(kHomeToFarEndSeconds, {x(-2), y}),
                             CallFunc::create(std::move(done))}));
}

void Boat::showOfflineEarnings(int coins) {
    if (!offlineLabel_) return;
    char earned[Utils::kCoinsStrSize];
    Utils::sharedUtils()->coinsStr(earned, coins);
    // Replaces the whole text, so the caption is looked up again and put on the line below the
    // coins.
    offlineLabel_->setString(std::string(earned) + "\n" +
                             LocalizedString("0210", "FROM OFFLINE FISHING"));
}

void Boat::sailIn(std::function<void()> arrived) {
    Size win = screenSize();
    // Clears journeys of every kind, along with any callbacks they still had to run.
    layer_->stopAllActions();
    layer_->setVisible(true);
    layer_->setPosition(win.width, 300);
    layer_->setScale(0.5f * scale_);
    waterBack_->setVisible(true);
    // 4.5 s is the half second of waiting plus the 4 s crossing, so the back strip disappears just
    // as the small boat has passed.
    waterBack_->runAction(Sequence::create({DelayTime::create(4.5f), Hide::create()}));
    // The small boat leaves to the left, then within 0.01 s is moved and brought to its resting
    // scale, and takes 3 s to sail home. `arrived` runs about 7.5 s after the start.
    layer_->runAction(
        Sequence::create({DelayTime::create(0.5f), MoveTo::create(4, {-1.7f * win.width, 300}),
                          Spawn::create({MoveTo::create(0.01f, {-2.5f * win.width, 0}),
                                         ScaleTo::create(0.01f, scale_)}),
                          MoveTo::create(3, {0, 0}), CallFunc::create(std::move(arrived))}));
}

void Boat::sailAway(std::function<void()> gone, std::function<void()> after) {
    layer_->stopAllActions();
    layer_->setVisible(true);
    // Both callbacks belong to one sequence: whatever stops the layer's actions before it ends
    // also cancels those not yet run.
    layer_->runAction(
        Sequence::create({MoveTo::create(2, {-3 * screenSize().width, layer_->getPositionY()}),
                          CallFunc::create(std::move(gone)), DelayTime::create(1.5f),
                          CallFunc::create(std::move(after))}));
}

void Boat::comeHome() {
    // Stopping the actions also drops the intro's `arrived` and the strip's timed Hide, so the
    // lines below set the state the intro would have ended in, and the caller must do itself what
    // `arrived` would have done.
    for (Node* node : std::initializer_list<Node*>{waterBack_, layer_}) node->stopAllActions();
    waterBack_->setVisible(false);
    layer_->setVisible(true);
    layer_->setPosition(0, 0);
    layer_->setScale(scale_);
}
