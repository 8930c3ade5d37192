// The Mega meter of the fishing screen: the progress is stored after every change, a full
// meter starts a run, and the end of a run starts the meter again from 0. A run shows: its
// music, the pulsing indicator and the two side decorations sliding in and out at the edges.
#include "data/GameState.h"
#include "data/MegaMeter.h"
#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/GameScene.h"

using namespace engine;

namespace {
constexpr float kPulseSeconds = 0.5f, kSlideSeconds = 0.5f;
constexpr float kLevelMusicAfter = 7;

// Back and forth between two places for as long as the run lasts.
void slideForever(Sprite* decoration, Vec2 out, Vec2 in) {
    decoration->stopAllActions();
    decoration->setVisible(true);
    decoration->setPosition(out);
    decoration->runAction(RepeatForever::create(
        Sequence::create({MoveTo::create(kSlideSeconds, in), MoveTo::create(kSlideSeconds, out)})));
}

void slideOut(Sprite* decoration, Vec2 out) {
    if (!decoration || !decoration->isVisible()) return;
    decoration->stopAllActions();
    decoration->runAction(Sequence::create({MoveTo::create(kSlideSeconds, out), Hide::create()}));
}
}  // namespace

void GameScene::updateMega(int delta) {
    bool startsRun = false;
    if (!GameState::shared().stepMega(delta, megaRunActive(megaEndTime), &startsRun).applied)
        return;
    if (startsRun) {
        celebrate = true;
        megaEndTime = Utils::sharedUtils()->hiresTime() + kMegaRunSeconds;
        showMegaRun();
    } else {
        hideMegaDecorations();
    }
    updateGui(0);
}

// The meter starts again from 0.
void GameScene::endMega() {
    megaEndTime = 0;
    stopMegaPulse();
    GameState::shared().endMegaRun();
    hideMegaDecorations();
    updateGui(0);
}

void GameScene::showMegaRun() {
    Utils* utils = Utils::sharedUtils();
    utils->playMusic("music_mega.mp3", false);
    runAction(Sequence::create({DelayTime::create(kLevelMusicAfter), CallFunc::create([utils] {
                                    utils->playLevelMusic(utils->curMap, true);
                                })}));
    if (megaSprite) {
        megaSprite->stopAllActions();
        megaSprite->runAction(RepeatForever::create(Sequence::create(
            {ScaleTo::create(kPulseSeconds, 1.2f), ScaleTo::create(kPulseSeconds, 0.8f)})));
    }
    const float width = Director::getInstance()->getWinSize().width;
    if (megaLeft) slideForever(megaLeft, {0, 0}, {megaLeft->getBoundingBox().size.width, 0});
    if (megaRight) {
        slideForever(megaRight, {width, 0}, {width - megaRight->getBoundingBox().size.width, 0});
    }
}

void GameScene::hideMegaDecorations() {
    slideOut(megaLeft, {0, 0});
    slideOut(megaRight, {Director::getInstance()->getWinSize().width, 0});
}

void GameScene::stopMegaPulse() {
    if (megaLabel) {
        megaLabel->setVisible(false);
        megaLabel->stopAllActions();
    }
    if (megaSprite) {
        megaSprite->stopAllActions();
        megaSprite->setScale(1);
    }
}
