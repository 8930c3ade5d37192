// One cast: the launch, the descent, the ascent, the pull-up and the way back to Ready.
#include <cmath>
#include <cstdio>

#include "data/GameState.h"
#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Sprite.h"
#include "game/FishSprite.h"
#include "game/GameScene.h"
#include "game/WaterBackground.h"
#include "widgets/CrystalsBox.h"

using namespace engine;

namespace {
constexpr float kLaunchDelay = 1.1333334f;
constexpr float kCastBoatX = -0.2f;  // screen widths: brings the rod into view

Size winSize() {
    return Director::getInstance()->getWinSize();
}
}  // namespace

void GameScene::startFishing() {
    Utils* utils = Utils::sharedUtils();
    float length = lineLength_;
    boatLayer->runAction(MoveTo::create(0.15f, {boatX(kCastBoatX), boatLayer->getPositionY()}));
    Node* launcher = borloSkel ? static_cast<Node*>(borloSkel) : this;
    if (borloSkel) borloSkel->setAnimation(0, "fishing_start", false);
    launcher->runAction(Sequence::create(
        {DelayTime::create(kLaunchDelay), CallFunc::create([this] { fishingAnim(-1); })}));
    celebrate = false;
    collectAmount = 0;
    megaEndTime = 0;
    updateMega(0);
    for (Node* node : std::initializer_list<Node*>{megaLabel, leftArrowLabel, rightArrowLabel}) {
        if (node) node->setVisible(false);
    }
    fishCapacity = utils->getStepVal(kStrengthUpgrade, 0, 0);
    updateGui(0);
    populateFish();
    std::vector<Node*> hanging;
    for (Node* child : hook->getChildren()) {
        if (dynamic_cast<FishSprite*>(child)) hanging.push_back(child);
    }
    for (Node* fish : hanging) fish->removeFromParent();
    if (depthLabel) depthLabel->runAction(FadeIn::create(0.3f));
    for (Node* node : std::initializer_list<Node*>{helpButton, promoIcon, bottomMenu}) {
        if (node) node->setVisible(false);
    }
    // No shop while the line is out: the coin box loses its plus sign.
    if (coinBox && coinBox->plusSprite) {
        coinBox->plusSprite->stopAllActions();  // a fade-in from the last Ready may still run
        coinBox->plusSprite->setOpacity(0);
    }
    fadeSigns(false, 0.3f);
    utils->playSound("sfx_start.mp3");

    water->stopAllActions();
    water->runAction(Sequence::create(
        {DelayTime::create(1.1f), CallFunc::create([utils] {
             utils->playSound("sfx_splash.mp3");
             utils->playSoundBackground("sfx_water_down.mp3");
         }),
         EaseQuinticOut(MoveTo::create(WaterBackground::getSpeed(WaterMove::Descent, length),
                                       {0, water->getY(length)})),
         CallFunc::create([this] { changeState(kReeling); })}));

    GameState::shared().countCast();
}

void GameScene::fishingAnim(int n) {
    switch (n) {
        case -1:
            launchHook();
            break;
        case 1:
            presentCatch();
            break;
        case 2:
            celebrateCatch();
            break;
        case 3:
            endCatchPlainly();
            break;
        default:
            break;
    }
}

void GameScene::launchHook() {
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
    water->runAction(
        Sequence::create({MoveTo::create(WaterBackground::getSpeed(WaterMove::Ascent, lineLength_),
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
    // The rod tip was measured with the boat at its cast position: bring it above the hook.
    boatLayer->stopAllActions();
    boatLayer->runAction(MoveTo::create(
        0.15f, {boatX(kCastBoatX) + hook->getPositionX() - rodTip.x, boatLayer->getPositionY()}));
    water->stopAllActions();
    float meters = water->getMeters(water->getPositionY());
    water->runAction(Sequence::create(
        {MoveTo::create(WaterBackground::getSpeed(WaterMove::PullUp, meters),
                        {0, waterRestY + win.height}),
         CallFunc::create([this] { fishingAnim(1); }), MoveTo::create(0.3f, {0, waterRestY})}));
}

void GameScene::stopFishing() {
    Utils* utils = Utils::sharedUtils();
    collectAmount = 0;
    fishCapacity = utils->getStepVal(kStrengthUpgrade, 0, 0);
    updateGui(0);

    if (topBar) topBar->setVisible(true);
    Node* plusSign = coinBox ? coinBox->plusSprite : nullptr;
    for (Node* node : std::initializer_list<Node*>{helpButton, promoIcon, plusSign}) {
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
