// The water column and the cast: building the water and the hook, the population, the water's
// journeys, the line and the depth readout.
#include "game/Cast.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "data/GameRandom.h"
#include "data/Population.h"
#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Sprite.h"
#include "game/FishSprite.h"
#include "game/GameScene.h"
#include "game/WaterBackground.h"
#include "game/ZOrders.h"
#include "widgets/ScreenMetrics.h"

using namespace engine;

// The hook stays near one height on the screen while the water column slides past it: raising the
// column shows deeper water, and the depth readout is worked out from the column's position.
// buildWater and buildHook come first, since the other methods use their nodes. A cast then resets
// its values, fills the water, launches the hook and runs the column's journeys, each of which
// stops the one before and reports its end through a callback. restY_, the column's place at the
// surface, is where those journeys finally return.
Cast::Cast(GameScene& screen) : screen_(screen) {}

void Cast::buildWater() {
    Size win = screenSize();
    water_ = WaterBackground::createWaterBackground(Utils::sharedUtils()->curMap, 500);
    if (!water_) return;
    screen_.addChild(water_, zorder::screen::water);
    // A screen of 1400 and a column of 5000 give -3600. On a screen shorter than the design the
    // design height is used instead, so the top of the column lies above the screen.
    restY_ = std::max(win.height, GameScene::kDesignHeight) - water_->getContentSize().height;
    water_->setPosition(0, restY_);
}

void Cast::buildHook() {
    Size win = screenSize();
    line_ = DrawNode::create(2);
    line_->setVisible(false);
    screen_.addChild(line_, zorder::screen::line);

    hook_ = Sprite::createWithSpriteFrameName("fishing_hook.png");
    // The anchor is four fifths up the hook, and drawLine ends the line at this point.
    hook_->setAnchorPoint({0.5f, 0.8f});
    hook_->setPosition(0.5f * win.width, 0.3f * win.height);
    hook_->setVisible(false);
    screen_.addChild(hook_, zorder::screen::hook);
    lineTop_ = {hook_->getPositionX(), win.height};

    depthLabel_ = Utils::sharedUtils()->createWithTTF("0 M", "fonts/foo.ttf", 40, {200, 50},
                                                      TextHAlignment::LEFT, TextVAlignment::CENTER);
    if (depthLabel_) {
        depthLabel_->setTextColor({255, 255, 255, 255});
        depthLabel_->enableOutline({0, 0, 0, 255}, 1);
        depthLabel_->setOverflow(Label::Overflow::SHRINK);
        depthLabel_->setAnchorPoint({0, 0});
        depthLabel_->setPosition(20, 0);
        // As a child of the hook the readout moves and hides with it.
        hook_->addChild(depthLabel_);
    }
}

void Cast::begin(int32_t strength) {
    values_ = {.capacity = strength, .amount = 0, .celebrate = false};
}

// A fresh random population: the game data places the objects, the cast makes their sprites.
void Cast::populate() {
    if (!water_) return;
    Utils* utils = Utils::sharedUtils();
    // Collected first and removed afterwards, because removing a child changes the list being
    // walked. The cast to FishSprite leaves the column's other children in place.
    std::vector<Node*> old;
    for (Node* child : water_->getChildren()) {
        if (dynamic_cast<FishSprite*>(child)) old.push_back(child);
    }
    for (Node* child : old) child->removeFromParent();

    int width = static_cast<int>(screenSize().width);
    PopulationTable table =
        makePopulationTable(utils->fishInfo, utils->kindStats, water_->maxMeters);
    GameRandom random;
    std::vector<Placement> placements;
    populateWater(table, water_->maxMeters, width, utils->getNextLetter(), random, placements);
    for (const Placement& placement : placements) {
        // getY gives the column's position for a depth, so the fish takes its negative: when the
        // column reaches that position the two cancel out.
        Vec2 position(placement.x, -water_->getY(static_cast<float>(placement.depth)));
        if (FishSprite* fish = FishSprite::createFish(placement, position)) {
            water_->addChild(
                fish, placement.background ? zorder::water::backgroundFish : zorder::water::object);
        }
    }
}

void Cast::clearHook() {
    // The depth readout hangs on the hook too, so only the fish are picked out.
    std::vector<Node*> hanging;
    for (Node* child : hook_->getChildren()) {
        if (dynamic_cast<FishSprite*>(child)) hanging.push_back(child);
    }
    for (Node* fish : hanging) fish->removeFromParent();
}

// The name getSpeed misleads: its result is used as the duration of the move. The easing starts
// fast and slows towards the bottom, and the first 1.1 s pass before the splash and the dive.
void Cast::descend(float length, std::function<void()> bottom) {
    Utils* utils = Utils::sharedUtils();
    water_->stopAllActions();
    water_->runAction(Sequence::create(
        {DelayTime::create(1.1f), CallFunc::create([utils] {
             utils->playSound("sfx_splash.mp3");
             utils->playSoundBackground("sfx_water_down.mp3");
         }),
         EaseQuinticOut(MoveTo::create(WaterBackground::getSpeed(WaterMove::Descent, length),
                                       {0, water_->getY(length)})),
         CallFunc::create(std::move(bottom))}));
}

void Cast::launchHook(SkeletonAnimation* rodBear) {
    Size win = screenSize();
    // Without a bear or its "amo" bone the hook starts from the screen's corner.
    rodTip_ = {0, 0};
    Vec2 bone;
    if (rodBear && rodBear->findBoneWorldPosition("amo", bone)) {
        rodTip_ = rodBear->convertToWorldSpace(bone);
    }
    hook_->setPosition(rodTip_);
    hook_->setVisible(true);
    hook_->runAction(MoveTo::create(0.2f, {rodTip_.x, 0.3f * win.height}));
    // Read after the hook is placed, so the line starts out vertical instead of swinging over from
    // the last cast.
    lineTop_ = {hook_->getPositionX(), win.height};
    if (rodBear) rodBear->setVisible(false);
}

// Stops one screen height beyond the resting place, leaving the surface still out of view when
// `top` runs.
void Cast::ascend(float length, std::function<void()> top) {
    water_->stopAllActions();
    water_->runAction(
        Sequence::create({MoveTo::create(WaterBackground::getSpeed(WaterMove::Ascent, length),
                                         {0, restY_ + screenSize().height}),
                          CallFunc::create(std::move(top))}));
}

void Cast::pullUp(std::function<void()> out) {
    water_->stopAllActions();
    // Taken from where the column is now, so the duration depends on the depth left and not on the
    // full length of the cast.
    float meters = water_->getMeters(water_->getPositionY());
    water_->runAction(
        Sequence::create({MoveTo::create(WaterBackground::getSpeed(WaterMove::PullUp, meters),
                                         {0, restY_ + screenSize().height}),
                          CallFunc::create(std::move(out)), MoveTo::create(0.3f, {0, restY_})}));
}

void Cast::drawLine(float dt, bool landing) {
    if (!hook_ || !hook_->isVisible()) return;
    float k = landing ? 10.0f : 2.0f;
    // The top of the line trails the hook by closing a share of the gap each frame: at 60 frames a
    // second a gap of 60 shrinks by 2, or by 10 when landing. The cap of 1 keeps a long frame from
    // carrying it past the hook.
    lineTop_.x -= (lineTop_.x - hook_->getPositionX()) * std::min(k * dt, 1.0f);
    line_->clear();
    line_->setVisible(true);
    line_->drawLine(lineTop_, hook_->getPosition(), {0, 0, 0, 0.5f});
}

void Cast::showDepth() {
    if (!depthLabel_ || !water_) return;
    char text[32];
    // The cast drops the fraction, so 12.9 meters reads "-12 M".
    std::snprintf(text, sizeof text, "-%d M",
                  static_cast<int>(water_->getMeters(water_->getPositionY())));
    depthLabel_->setString(text);
}

void Cast::steer(float dx) {
    if (!hook_) return;
    float width = screenSize().width;
    // Keeps the hook 10 units inside both edges, between 10 and 630 on a screen 640 wide.
    hook_->setPositionX(std::clamp(hook_->getPositionX() + dx, 10.0f, width - 10));
}

void Cast::hideHook() {
    hook_->setVisible(false);
    // drawLine returns early once the hook is hidden, so the line has to be hidden here.
    line_->setVisible(false);
}

void Cast::fadeDepth(bool in) {
    if (!depthLabel_) return;
    depthLabel_->runAction(in ? static_cast<Action*>(FadeIn::create(0.3f))
                              : static_cast<Action*>(FadeOut::create(0.3f)));
}
