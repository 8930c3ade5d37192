// One cast as the screen's states run it: the launch, the descent, the ascent with its catch
// test, the pull-up, the presentation and the way back to Ready; and the Mega meter.
#include "data/CatchRules.h"
#include "data/GameState.h"
#include "data/MegaMeter.h"
#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Sprite.h"
#include "game/Boat.h"
#include "game/Cast.h"
#include "game/GameScene.h"
#include "game/Hud.h"
#include "game/MegaRun.h"
#include "game/Payout.h"

using namespace engine;

namespace {
// A cast runs as a chain of actions whose callbacks move it on. startFishing resets the cast and
// sends the water down; the end of that move changes the state to kReeling. enterReeling brings
// the water up until its move ends, or a full line cuts it short, and the state becomes kLanding.
// enterLanding pulls up the remaining stretch and calls fishingAnim(1) to present the catch.
// stopFishing clears the cast and restores the controls. Each phase stops the water's actions
// before starting its own.
constexpr float kLaunchDelay = 1.1333334f;
constexpr float kCastBoatX = -0.2f;  // screen widths: brings the rod into view

// The line length in meters, as the progress has it now.
float lineLength() {
    return static_cast<float>(Utils::sharedUtils()->getStepVal(kLengthUpgrade, 0, 0));
}
}  // namespace

void GameScene::populateFish() {
    cast_->populate();
}

void GameScene::startFishing() {
    Utils* utils = Utils::sharedUtils();
    const float length = lineLength();
    boat_->moveTo(kCastBoatX, 0.15f);
    SkeletonAnimation* rodBear = boat_->rodBear();
    Node* launcher = rodBear ? static_cast<Node*>(rodBear) : this;
    if (rodBear) rodBear->setAnimation(0, "fishing_start", false);
    launcher->runAction(Sequence::create(
        {DelayTime::create(kLaunchDelay), CallFunc::create([this] { fishingAnim(-1); })}));
    cast_->begin(cast_->values().capacity);
    mega_->stop();
    updateMega(0);
    hud_->hideRunLabelAndHints();
    cast_->values().capacity = utils->getStepVal(kStrengthUpgrade, 0, 0);
    updateGui(0);
    populateFish();
    cast_->clearHook();
    cast_->fadeDepth(true);
    hud_->hideForCast();
    boat_->fadeSigns(false, 0.3f);
    utils->playSound("sfx_start.mp3");
    cast_->descend(length, [this] { changeState(kReeling); });
    GameState::shared().countCast();
}

void GameScene::fishingAnim(int n) {
    switch (n) {
        case -1:
            cast_->launchHook(boat_->rodBear());
            break;
        case 1:
            payout_->presentCatch();
            break;
        case 2:
            payout_->celebrate(paid_);
            break;
        case 3:
            payout_->endPlainly(paid_);
            break;
        default:
            break;
    }
}

void GameScene::handleFishing(float) {
    if (state_ != kReeling) return;
    cast_->catchTouched();
    if (!lineHasRoom(fishCapacity())) changeState(kLanding);
}

void GameScene::handleCatched(float dt) {
    cast_->swingCatch(dt, state_ == kLanding);
}

void GameScene::enterReeling() {
    Utils::sharedUtils()->playSoundBackground("sfx_water_deep.mp3");
    cast_->fadeDepth(false);
    cast_->ascend(lineLength(), [this] { changeState(kLanding); });
}

void GameScene::enterLanding() {
    Utils* utils = Utils::sharedUtils();
    const float length = lineLength();
    utils->stopSoundBackground();
    const char* sound = length < 100   ? "sfx_up_100.mp3"
                        : length < 200 ? "sfx_up_200.mp3"
                        : length < 300 ? "sfx_up_300.mp3"
                        : length < 400 ? "sfx_up_400.mp3"
                                       : "sfx_up_500.mp3";
    utils->playSound(sound);
    // The rod tip was measured with the boat at its cast position: bring it above the hook.
    boat_->moveToX(boatX(kCastBoatX) + hook()->getPositionX() - cast_->rodTipX(), 0.15f);
    cast_->pullUp([this] { fishingAnim(1); });
}

void GameScene::stopFishing() {
    cast_->values().amount = 0;
    cast_->values().capacity = Utils::sharedUtils()->getStepVal(kStrengthUpgrade, 0, 0);
    updateGui(0);
    hud_->showForReady();
    boat_->fadeSigns(true, 0.3f);
    boat_->stand();
    cast_->hideHook();
    hud_->playSwipeHints();
}

// Back to Ready after a catch; a word prize, paid in the Ready state, leaves a cast begun
// meanwhile alone.
void GameScene::endPresentation() {
    if (state_ == kLanding) changeState(kReady);
    checkRate();
}

void GameScene::updateMega(int delta) {
    bool startsRun = false;
    if (!GameState::shared().stepMega(delta, megaRunActive(megaEndTime()), &startsRun).applied)
        return;
    if (startsRun) {
        cast_->values().celebrate = true;
        mega_->start(Utils::sharedUtils()->hiresTime());
        hud_->pulseMega();
    } else {
        mega_->hideDecorations();
    }
    updateGui(0);
}

// The meter starts again from 0.
void GameScene::endMega() {
    mega_->stop();
    hud_->calmMega();
    GameState::shared().endMegaRun();
    mega_->hideDecorations();
    updateGui(0);
}
