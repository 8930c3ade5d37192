// Touch, swipe and back key: the boat pans, the hook steers, short taps act on the boat.
#include <algorithm>
#include <map>
#include <string>

#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Events.h"
#include "engine/Sprite.h"
#include "game/GameScene.h"

using namespace engine;

namespace {
constexpr double kTapSeconds = 0.2;
constexpr float kTapDistance = 50;
}  // namespace

// Both limits must hold: 0.1 seconds over a distance of 60 is a swipe, and so is a finger resting
// for 0.3 seconds.
bool GameScene::isTap(double seconds, float distance) {
    return seconds < kTapSeconds && distance < kTapDistance;
}

bool GameScene::onTouchBegan(Touch* touch, Event* event) {
    touchStart = touchLast = touch->getLocation();
    touchTime = Utils::sharedUtils()->hiresTime();
    // touchLast already equals this point, so dx is 0: nothing follows the finger yet, but the
    // position is clamped to its range.
    onTouchMoved(touch, event);
    return true;
}

void GameScene::onTouchMoved(Touch* touch, Event*) {
    Vec2 p = touch->getLocation();
    float dx = p.x - touchLast.x;
    float width = Director::getInstance()->getWinSize().width;
    if ((state == kCasting || state == kReeling) && hook) {
        // Moves by the finger's step rather than to the finger, so the hook does not jump when
        // touched from afar, and stays 10 inside both edges.
        hook->setPositionX(std::clamp(hook->getPositionX() + dx, 10.0f, width - 10));
    } else if (state == kReady && boatLayer) {
        boatLayer->setPositionX(std::clamp(boatLayer->getPositionX() + dx, boatX(-2), 0.0f));
        Utils::sharedUtils()->DebugFile("aaa move from %f to %f diff %f pos %f", touchLast.x, p.x,
                                        dx, boatLayer->getPositionX());
    }
    // Updated in every state, so a finger held down through a state change does not bring one big
    // step with it.
    touchLast = p;
}

void GameScene::onTouchEnded(Touch* touch, Event*) {
    Utils* utils = Utils::sharedUtils();
    Vec2 p = touch->getLocation();
    if (!isTap(utils->hiresTime() - touchTime, p.distance(touchStart))) return;
    if (state == kIntro) {
        // clickDelayer is asked only for taps that would act, here and in the ready state.
        if (utils->clickDelayer()) skipIntro();
    } else if (state == kReady) {
        if (utils->clickDelayer()) tapInReady(p);
    }
}

// Puts the screen where it is ready to play: running actions are stopped first, including the
// scene's own, or they would go on moving and showing nodes after the values set below.
void GameScene::skipIntro() {
    Utils* utils = Utils::sharedUtils();
    for (Node* node :
         std::initializer_list<Node*>{this, boatWaterBack, boatLayer, logoSprite, titleSprite}) {
        if (node) node->stopAllActions();
    }
    if (boatWaterBack) boatWaterBack->setVisible(false);
    if (boatLayer) {
        boatLayer->setVisible(true);
        boatLayer->setPosition(0, 0);
        boatLayer->setScale(boatScale);
    }
    for (Sprite* sprite : {logoSprite, titleSprite}) {
        if (!sprite) continue;
        sprite->setVisible(false);
        sprite->setOpacity(0);
    }
    utils->playLevelMusic(utils->curMap, true);
    changeState(kReady);
    checkOffline();
}

// The part of the boat under the finger: the left part casts, the signs open their screens,
// the right part collects what was caught while away.
void GameScene::tapInReady(Vec2 location) {
    Utils* utils = Utils::sharedUtils();
    const std::map<std::string, std::string> params = {
        {"coins", std::to_string(utils->coins)},
        {"plays", std::to_string(readKey(keys::numPlays))},
    };
    // Measured in the boat's own coordinates, so the zones stay with the picture however far it is
    // panned or scaled. At 0.45 of kBoatWidth the gallery opens, at 0.55 the map.
    float x = boatLayer->convertToNodeSpace(location).x;
    if (x < 0.4f * kBoatWidth) {
        changeState(kCasting);
    } else if (x < 0.5f * kBoatWidth) {
        utils->playSound("sfx_menu_open.mp3");
        utils->sendFlurry("GalleryEnter", params);
        openGallery();
    } else if (x < 0.6f * kBoatWidth) {
        utils->playSound("sfx_menu_open.mp3");
        utils->sendFlurry("MapEnter", params);
        openMap();
    } else {
        utils->playSound("sfx_chimes.mp3");
        int value = utils->getOfflineVal();
        if (value != 0) {
            // Set along with the dialog's value; a value of 0 leaves the old amount and only the
            // chime is heard.
            collectAmount = value;
            showCollectDialog(value, 0, tags::RewardDialog::Offline);
        }
    }
}

void GameScene::onKeyReleased(KeyCode key, Event*) {
    Utils::sharedUtils()->DebugFile("aaa key %d", static_cast<int>(key));
    // Back does nothing outside the ready state, so it cannot interrupt a cast.
    if (key == KeyCode::Back && state == kReady) menuPressed(nullptr, tags::menu::quit);
}
