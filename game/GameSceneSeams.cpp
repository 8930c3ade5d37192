// Operations of the fishing screen that are not built yet. Each keeps its callers working and
// says in the log that it did nothing; the part of the screen that builds it moves the whole
// function into a file of its own (GameSceneWelcome.cpp, the menu screens, ...).
#include "data/Utils.h"
#include "game/GameScene.h"

namespace {
void notBuilt(const char* what) {
    Utils::sharedUtils()->DebugFile("%s: not available yet", what);
}
}  // namespace

// The shop screen, not built yet.
void GameScene::openShop() {
    notBuilt("shop screen");
}

// Welcome back, the rate prompt and cross-promotion.
void GameScene::checkOffline() {
    notBuilt("welcome-back check");
}

void GameScene::checkRate() {
    notBuilt("rate prompt");
}

void GameScene::addZUPIcon() {
    notBuilt("cross-promotion icon");
}
