// One cast: the launch, the descent, the ascent with catching, and the pull-up.
#include <cmath>
#include <cstdio>

#include "data/CoinMath.h"
#include "data/LocalizedString.h"
#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "game/FishSprite.h"
#include "game/GameScene.h"
#include "game/WaterBackground.h"

using namespace engine;

namespace {
constexpr float kLaunchDelay = 1.1333334f;
constexpr float kExplosionFrameDelay = 0.033333335f;

Size winSize() {
    return Director::getInstance()->getWinSize();
}

// The objects among a node's children, into a list the caller keeps (no allocation once it
// has grown), each retained until releaseAll: handling one may remove others.
std::vector<FishSprite*>& fishOn(Node* node, std::vector<FishSprite*>& out) {
    out.clear();
    for (Node* child : node->getChildren()) {
        if (auto* fish = dynamic_cast<FishSprite*>(child)) {
            fish->retain();
            out.push_back(fish);
        }
    }
    return out;
}

void releaseAll(std::vector<FishSprite*>& objects) {
    for (FishSprite* fish : objects) fish->release();
    objects.clear();
}
}  // namespace

void GameScene::startFishing() {
    Size win = winSize();
    Utils* utils = Utils::sharedUtils();
    float length = lineLength_;
    boatLayer->runAction(MoveTo::create(0.15f, {-0.2f * win.width, boatLayer->getPositionY()}));
    if (borloSkel) {
        borloSkel->setAnimation(0, "fishing_start", false);
        borloSkel->runAction(Sequence::create(
            {DelayTime::create(kLaunchDelay), CallFunc::create([this] { fishingAnim(-1); })}));
    } else {
        runAction(Sequence::create(
            {DelayTime::create(kLaunchDelay), CallFunc::create([this] { fishingAnim(-1); })}));
    }
    celebrate = false;
    collectAmount = 0;
    megaEndTime = 0;
    updateMega(0);
    for (Node* node : std::initializer_list<Node*>{megaLabel, leftArrowLabel, rightArrowLabel}) {
        if (node) node->setVisible(false);
    }
    fishCapacity = utils->getStepVal(2, 0, 0);
    updateGui(0);
    populateFish();
    for (FishSprite* fish : fishOn(hook, scratch_)) fish->removeFromParent();
    releaseAll(scratch_);
    if (depthLabel) depthLabel->runAction(FadeIn::create(0.3f));
    for (Node* node : std::initializer_list<Node*>{helpButton, promoIcon, bottomMenu}) {
        if (node) node->setVisible(false);
    }
    fadeSigns(false, 0.3f);
    utils->playSound("sfx_start.mp3");

    water->stopAllActions();
    water->runAction(
        Sequence::create({DelayTime::create(1.1f), CallFunc::create([utils] {
                              utils->playSound("sfx_splash.mp3");
                              utils->playSoundBackground("sfx_water_down.mp3");
                          }),
                          EaseQuinticOut(MoveTo::create(WaterBackground::getSpeed(-1, length),
                                                        {0, water->getY(length)})),
                          CallFunc::create([this] { changeState(kReeling); })}));

    KeyValueStore& store = KeyValueStore::shared();
    store.setInt("saved_num_plays", store.getInt("saved_num_plays", 0) + 1);
    store.flush();
}

void GameScene::fishingAnim(int n) {
    if (n != -1) {
        // The catch presentation and payout are built separately; until then the catch waits
        // at the surface.
        Utils::sharedUtils()->DebugFile("catch presentation %d not available yet", n);
        return;
    }
    Size win = winSize();
    rodTip = {0, 0};
    Vec2 bone;
    if (borloSkel && borloSkel->findBoneWorldPosition("amo", bone)) {
        rodTip = borloSkel->convertToWorldSpace(bone);
    }
    hook->setPosition(rodTip);
    hook->setVisible(true);
    hook->runAction(MoveTo::create(0.2f, {rodTip.x, 0.3f * win.height}));
    lineTop = {hook->getPositionX(), win.height};
    if (borloSkel) borloSkel->setVisible(false);
}

void GameScene::enterReeling() {
    Utils::sharedUtils()->playSoundBackground("sfx_water_deep.mp3");
    if (depthLabel) depthLabel->runAction(FadeOut::create(0.3f));
    water->stopAllActions();
    water->runAction(Sequence::create({MoveTo::create(WaterBackground::getSpeed(0, lineLength_),
                                                      {0, waterRestY + winSize().height}),
                                       CallFunc::create([this] { changeState(kLanding); })}));
}

void GameScene::enterLanding() {
    Utils* utils = Utils::sharedUtils();
    Size win = winSize();
    float length = lineLength_;
    utils->stopSoundBackground();
    const char* sound = length < 100   ? "sfx_up_100.mp3"
                        : length < 200 ? "sfx_up_200.mp3"
                        : length < 300 ? "sfx_up_300.mp3"
                        : length < 400 ? "sfx_up_400.mp3"
                                       : "sfx_up_500.mp3";
    utils->playSound(sound);
    boatLayer->stopAllActions();
    boatLayer->runAction(MoveTo::create(
        0.15f, {hook->getPositionX() - 0.2f * win.width - rodTip.x, boatLayer->getPositionY()}));
    water->stopAllActions();
    float meters = water->getMeters(water->getPositionY());
    water->runAction(Sequence::create(
        {MoveTo::create(WaterBackground::getSpeed(1, meters), {0, waterRestY + win.height}),
         CallFunc::create([this] { fishingAnim(1); }), MoveTo::create(0.3f, {0, waterRestY})}));
}

void GameScene::handleFishing(float) {
    if (state != kReeling || !water || !hook) return;
    Rect hookBox = hook->getBoundingBox();
    Vec2 corner = water->convertToNodeSpace(hook->getParent()->convertToWorldSpace(hookBox.origin));
    Rect hookInWaterBox(corner.x, corner.y, hookBox.size.width, hookBox.size.height);
    Vec2 hookInWater =
        water->convertToNodeSpace(hook->getParent()->convertToWorldSpace(hook->getPosition()));

    // Children change as objects are caught: walk a snapshot, skipping what already left.
    for (FishSprite* fish : fishOn(water, scratch_)) {
        if (fish->getParent() == water && !fish->uncatchable && fishCapacity >= 1 &&
            fish->getBoundingBox().intersects(hookInWaterBox)) {
            catchObject(fish, hookInWater);
        }
    }
    releaseAll(scratch_);
    if (fishCapacity < 1) changeState(kLanding);
}

void GameScene::catchObject(FishSprite* fish, Vec2 hookInWater) {
    Utils* utils = Utils::sharedUtils();
    Size win = winSize();
    Vec2 position = fish->getPosition();
    fish->retain();
    fish->removeFromParentAndCleanup(true);
    if (megaEndTime <= 0) --fishCapacity;
    const FishInfo* info = utils->getFishInfo(fish->fishId);
    if (!info) {
        fish->release();
        return;
    }
    fish->catchesBefore = utils->incFishCatches(fish->fishId, 0);
    switch (info->kind) {
        case 2:
            celebrate = true;
            utils->playSound("sfx_bonus.mp3");
            flyToMega(fish, position, +1);
            break;
        case 3:
            utils->playSound("sfx_malus.mp3");
            flyToMega(fish, position, -1);
            break;
        case 4: {
            fish->uncatchable = true;
            utils->playSound("sfx_bomb.mp3");
            fish->setPosition(position);
            water->addChild(fish, 3);
            std::vector<SpriteFrame*> frames;
            for (int i = 3; i <= 11; ++i) {
                char name[40];
                std::snprintf(name, sizeof name, "bomb_explosion_%02d.png", i);
                if (SpriteFrameCache::getInstance()->hasSpriteFrame(name)) {
                    frames.push_back(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
                }
            }
            fish->runAction(Sequence::create(
                {Animate::create(Animation::createWithSpriteFrames(frames, kExplosionFrameDelay)),
                 RemoveSelf::create()}));
            collectAmount = 0;
            celebrate = false;
            ++fishCapacity;
            dropHookedFish();
            break;
        }
        case 5: {
            ++fishCapacity;
            celebrate = true;
            utils->takeNextLetter();
            utils->playSound("sfx_dice.mp3");
            fish->setPosition(convertToNodeSpace(water->convertToWorldSpace(position)));
            addChild(fish, 5);
            fish->runAction(
                Sequence::create({ScaleTo::create(0.25f, 1.5f),
                                  Spawn::create({MoveTo::create(0.5f, {0.5f * win.width, -100}),
                                                 ScaleTo::create(0.5f, 0.01f)}),
                                  RemoveSelf::create()}));
            break;
        }
        default:
            utils->playSound("sfx_fish.mp3");
            fish->setPosition(position - hookInWater);
            fish->setFlippedX(false);
            hook->addChild(fish);
            fish->runAction(
                Sequence::create({MoveTo::create(0.1f, {0, 0}),
                                  CallFunc::create([fish] { fish->setHooked(true); })}));
            updateGui(0);
            break;
    }
    int value = info->coinValue;
    if (megaEndTime > 0 && value > 0) value *= 10;
    bool first = fish->catchesBefore == 0;
    if (first) {
        utils->playSound("sfx_flash.mp3");
        celebrate = true;
    }
    showValueLabel(value, first, position);
    collectAmount = saturatingAdd(collectAmount, value);
    utils->incFishCatches(fish->fishId, 1);
    fish->release();
}

void GameScene::flyToMega(FishSprite* fish, Vec2 position, int delta) {
    if (!megaSprite) {
        updateMega(delta);
        return;
    }
    Vec2 megaInWater = water->convertToNodeSpace(
        megaSprite->getParent()->convertToWorldSpace(megaSprite->getPosition()));
    fish->setPosition(position - megaInWater);
    megaSprite->addChild(fish);
    fish->runAction(Sequence::create(
        {ScaleTo::create(0.25f, 1.5f),
         Spawn::create({MoveTo::create(0.5f, {38, 30}), ScaleTo::create(0.5f, 0.01f)}),
         CallFunc::create([this, delta] { updateMega(delta); }), RemoveSelf::create()}));
}

void GameScene::showValueLabel(int value, bool first, Vec2 position) {
    char text[32];
    std::snprintf(text, sizeof text, "%+d", value);
    std::string shown = first ? LocalizedString("0211", "NEW!") : std::string(text);
    Label* label = Utils::sharedUtils()->createWithTTF(
        shown, "fonts/foo.ttf", 40, {200, 50}, TextHAlignment::LEFT, TextVAlignment::CENTER);
    if (!label) return;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setTextColor(value >= 1 ? Color4B{244, 182, 61, 255} : Color4B{254, 75, 50, 255});
    label->enableOutline({0, 0, 0, 255}, 1);
    label->setOverflow(Label::Overflow::SHRINK);
    label->setPosition(position);
    label->setOpacity(0);
    water->addChild(label, 4);
    label->runAction(Sequence::create(
        {FadeIn::create(0.1f), DelayTime::create(1), FadeOut::create(0.3f), RemoveSelf::create()}));
}

void GameScene::dropHookedFish() {
    Utils* utils = Utils::sharedUtils();
    int half = static_cast<int>(0.5f * winSize().width);
    // Runs inside the catch test's walk over scratch_: a list of its own (bombs are rare).
    std::vector<FishSprite*> hooked;
    for (FishSprite* fish : fishOn(hook, hooked)) {
        fish->stopAllActions();
        fish->runAction(Sequence::create(
            {MoveBy::create(0.5f, {static_cast<float>(utils->randVal(-half, half)), -500}),
             RemoveSelf::create()}));
    }
    releaseAll(hooked);
}

void GameScene::handleCatched(float dt) {
    if (!hook) return;
    Utils* utils = Utils::sharedUtils();
    for (FishSprite* fish : fishOn(hook, scratch_)) {
        const FishInfo* info = utils->getFishInfo(fish->fishId);
        if (!fish->hooked || !info) continue;
        float r = fish->getRotation();
        if (state == kLanding) {
            r += 1200 * dt;
        } else {
            float target = (info->hookedLevel > 0 ? 0.0f : -90.0f) +
                           (lineTop.x - hook->getPositionX()) / winSize().width * 150;
            if (std::fabs(target - r) > 3) r += (target - r) / (utils->randVal(10, 30) / 20.0f);
        }
        fish->setRotation(r);
    }
    releaseAll(scratch_);
}

void GameScene::stopFishing() {
    Utils* utils = Utils::sharedUtils();
    collectAmount = 0;
    fishCapacity = utils->getStepVal(2, 0, 0);
    updateGui(0);
    KeyValueStore::shared().setInt("saved_coins", utils->coins);
    KeyValueStore::shared().flush();

    if (topBar) topBar->setVisible(true);
    for (Node* node : std::initializer_list<Node*>{helpButton, promoIcon}) {
        if (!node) continue;
        node->setVisible(true);
        node->setOpacity(0);
        node->runAction(FadeIn::create(0.3f));
    }
    if (bottomPanel) bottomPanel->setVisible(true);
    if (bottomMenu) {
        bottomMenu->setVisible(true);
        bottomMenu->setOpacity(0);
        bottomMenu->runAction(FadeIn::create(0.3f));
    }
    fadeSigns(true, 0.3f);
    for (SkeletonAnimation* skeleton : {borloSkel, tibbetSkel, helmSkel, quillanSkel}) {
        if (skeleton) skeleton->setAnimation(0, "stand", true);
    }
    hook->setVisible(false);
    lineNode->setVisible(false);

    for (Label* arrow : {leftArrowLabel, rightArrowLabel}) {
        if (!arrow) continue;
        float first = arrow == leftArrowLabel ? -20.0f : 20.0f;
        arrow->setVisible(true);
        arrow->setOpacity(0);
        arrow->runAction(Sequence::create(
            {DelayTime::create(1),
             Repeat::create(
                 Sequence::create(
                     {Spawn::create({FadeIn::create(0.3f), MoveBy::create(0.5f, {first, 0})}),
                      Spawn::create({FadeOut::create(0.3f), MoveBy::create(0.5f, {-first, 0})})}),
                 3),
             Hide::create()}));
    }
}
