// Operations of the fishing screen that are not built yet. Each keeps its callers working and
// says in the log that it did nothing; the part of the screen that builds it moves the whole
// function into a file of its own (GameSceneHud.cpp, GameScenePayout.cpp, GameSceneMega.cpp,
// GameSceneButtons.cpp, GameSceneWelcome.cpp, ...).
#include "data/Utils.h"
#include "game/GameScene.h"

namespace {
void notBuilt(const char* what) {
    Utils::sharedUtils()->DebugFile("%s: not available yet", what);
}
}  // namespace

// Heads-up display.
void GameScene::addGui() {
    notBuilt("heads-up display");
}

void GameScene::updateGui(int type) {
    Utils::sharedUtils()->DebugFile("heads-up refresh %d: not available yet", type);
}

// Catch presentation and payout.
void GameScene::presentCatch() {
    Utils::sharedUtils()->DebugFile("catch of %d coins comes up: not available yet", collectAmount);
}

void GameScene::celebrateCatch() {
    notBuilt("celebration ending");
}

void GameScene::endCatchPlainly() {
    notBuilt("plain ending");
}

// Mega Fish mode on screen.
void GameScene::showMegaRun() {
    notBuilt("Mega run music, indicator and decorations");
}

void GameScene::hideMegaDecorations() {
    notBuilt("Mega decorations leaving");
}

void GameScene::stopMegaPulse() {
    notBuilt("Mega indicator at rest");
}

// Reward dialog, pushed screens and the terms.
void GameScene::showCollectDialog(int amount, float, tags::RewardDialog kind) {
    Utils::sharedUtils()->DebugFile("collect dialog %d for %d coins: not available yet",
                                    static_cast<int>(kind), amount);
}

void GameScene::openGallery() {
    notBuilt("gallery screen");
}

void GameScene::openMap() {
    notBuilt("map screen");
}

void GameScene::openHelp() {
    notBuilt("help screen");
}

void GameScene::openShop() {
    notBuilt("shop screen");
}

void GameScene::openOptions() {
    notBuilt("options screen");
}

void GameScene::showTermsDialog() {
    notBuilt("terms acceptance dialog");
}

// Welcome back and cross-promotion.
void GameScene::checkOffline() {
    notBuilt("welcome-back check");
}

void GameScene::checkRate() {
    notBuilt("rate prompt");
}

void GameScene::addZUPIcon() {
    notBuilt("cross-promotion icon");
}

// Buttons and the rewarded video.
void GameScene::menuPressed(engine::Ref*, int tag) {
    Utils::sharedUtils()->DebugFile("menu %d: not available yet", tag);
}

void GameScene::onRewardResult(bool rewarded) {
    Utils::sharedUtils()->DebugFile("rewarded video %s: not available yet",
                                    rewarded ? "paid" : "not paid");
}
