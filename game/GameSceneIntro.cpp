// The fishing screen's opening and closing: the boat sails in under the titles as the curtain
// opens, or sails away before the curtain closes and the screen is rebuilt.
#include "game/Boat.h"
#include "game/GameScene.h"
#include "game/Hud.h"
#include "game/Jingles.h"
#include "game/Titles.h"

using namespace engine;

void GameScene::boatAnim(int direction) {
    hud_->hideBars();
    boat_->hideSigns();
    if (direction < 1) {
        boat_->sailAway([this] { fadeAnim(-1, 0.3f); }, [this] { changeState(kRebuild); });
        return;
    }
    fadeAnim(1, 0.3f);
    boat_->sailIn([this] {
        changeState(kReady);
        checkOffline();
    });
    titles_->playIntro();
}

void GameScene::skipIntro() {
    stopAllActions();
    boat_->comeHome();
    titles_->skip();
    jingles_->placeMusicNow();
    changeState(kReady);
    checkOffline();
}

void GameScene::fadeAnim(int direction, float t) {
    titles_->curtain(direction, t);
}
