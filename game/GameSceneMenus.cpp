// The menu screens the fishing screen opens over itself; it refreshes when they close.
#include "game/GameScene.h"
#include "screens/CrystalsScene.h"
#include "screens/GalleryScene.h"
#include "screens/HelpScene.h"
#include "screens/MapScene.h"
#include "screens/OptionsScene.h"

void GameScene::openGallery() {
    pushMenuScene(GalleryScene::createScene());
}

void GameScene::openMap() {
    pushMenuScene(MapScene::createScene());
}

void GameScene::openHelp() {
    pushMenuScene(HelpScene::createScene());
}

void GameScene::openOptions() {
    pushMenuScene(OptionsScene::createScene());
}

void GameScene::openShop() {
    pushMenuScene(CrystalsScene::createScene());
}
