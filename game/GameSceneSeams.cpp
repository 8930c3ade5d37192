// Operations of the fishing screen that belong to its heads-up display, Mega Fish mode, the
// welcome-back logic and its buttons. They are built in their own right; until then each one
// keeps its call site and says in the log that it did nothing.
#include "data/Utils.h"
#include "game/GameScene.h"

void GameScene::addGui() {
    Utils::sharedUtils()->DebugFile("heads-up display not available yet");
}

void GameScene::updateGui(int) {}

void GameScene::updateMega(int delta) {
    if (delta != 0)
        Utils::sharedUtils()->DebugFile("mega progress %+d: Mega Fish mode not available yet",
                                        delta);
}

void GameScene::endMega() {
    megaEndTime = 0;
}

void GameScene::checkOffline() {}

void GameScene::addZUPIcon() {}

void GameScene::menuPressed(engine::Ref*, int tag) {
    Utils::sharedUtils()->DebugFile("menu %d: not available yet", tag);
}

void GameScene::onRewardResult(bool) {}

void GameScene::onRewardLoaded(bool) {}
