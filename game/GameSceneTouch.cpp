// Touch, swipe and back key: the boat pans, the hook steers, short taps act on the boat.
#include <map>
#include <string>

#include "data/GameState.h"
#include "data/Utils.h"
#include "engine/Events.h"
#include "game/Boat.h"
#include "game/Cast.h"
#include "game/GameScene.h"

using namespace engine;

namespace {
// Each touch is followed from press to release: moves go straight to the cast or the boat
// depending on the screen's state, and only the release decides whether it was a tap. The start
// point and time stay fixed for that decision, while the last point advances with every move to
// give the next step.
constexpr double kTapSeconds = 0.2;
constexpr float kTapDistance = 50;
}  // namespace

// Both limits are exclusive: 0.2 seconds or a distance of 50 is already no tap.
bool GameScene::isTap(double seconds, float distance) {
    return seconds < kTapSeconds && distance < kTapDistance;
}

bool GameScene::onTouchBegan(Touch* touch, Event* event) {
    touchStart_ = touchLast_ = touch->getLocation();
    touchTime_ = Utils::sharedUtils()->hiresTime();
    // The last point was just set to this location, so dx is 0 here; left from the previous touch,
    // it would make the boat or hook jump.
    onTouchMoved(touch, event);
    return true;
}

void GameScene::onTouchMoved(Touch* touch, Event*) {
    Vec2 p = touch->getLocation();
    float dx = p.x - touchLast_.x;
    if (state_ == kCasting || state_ == kReeling) {
        cast_->steer(dx);
    } else if (state_ == kReady) {
        const float x = boat_->pan(dx);
        Utils::sharedUtils()->DebugFile("aaa move from %f to %f diff %f pos %f", touchLast_.x, p.x,
                                        dx, x);
    }
    // Updated in every state, so a finger held down while the state changes doesn't deliver its
    // earlier travel as one step.
    touchLast_ = p;
}

void GameScene::onTouchEnded(Touch* touch, Event*) {
    Utils* utils = Utils::sharedUtils();
    Vec2 p = touch->getLocation();
    // Distance runs straight from start to end: a quick swipe out 200 and back to within 50 still
    // counts as a tap.
    if (!isTap(utils->hiresTime() - touchTime_, p.distance(touchStart_))) return;
    if (state_ == kIntro) {
        if (utils->clickDelayer()) skipIntro();
    } else if (state_ == kReady) {
        if (utils->clickDelayer()) tapInReady(p);
    }
}

// The part of the boat under the finger: the left part casts, the signs open their screens,
// the right part collects what was caught while away.
void GameScene::tapInReady(Vec2 location) {
    Utils* utils = Utils::sharedUtils();
    const std::map<std::string, std::string> params = {
        {"coins", std::to_string(utils->coins)},
        {"plays", std::to_string(GameState::shared().progress().numPlays)},
    };
    switch (boat_->zoneAt(location)) {
        case Boat::Zone::Cast:
            changeState(kCasting);
            break;
        case Boat::Zone::Gallery:
            utils->playSound("sfx_menu_open.mp3");
            utils->sendFlurry("GalleryEnter", params);
            openGallery();
            break;
        case Boat::Zone::Map:
            utils->playSound("sfx_menu_open.mp3");
            utils->sendFlurry("MapEnter", params);
            openMap();
            break;
        case Boat::Zone::Offline: {
            utils->playSound("sfx_chimes.mp3");
            const int value = utils->getOfflineVal();
            // With a value of 0 the chimes still sound, but no dialog opens.
            if (value != 0) showCollectDialog(value, 0, tags::RewardDialog::Offline);
            break;
        }
    }
}

void GameScene::onKeyReleased(KeyCode key, Event*) {
    Utils::sharedUtils()->DebugFile("aaa key %d", static_cast<int>(key));
    // Takes the same path as the quit button, with no sender.
    if (key == KeyCode::Back && state_ == kReady) menuPressed(nullptr, tags::menu::quit);
}
