/*
 * Builds a launched game for each test and takes it down again. SetUp first points storage at an
 * empty folder and drops the shared store and Utils, so that they are created anew from there,
 * then runs a scene holding the listener and starts the platform. From then on the listener adds a
 * line to `heard` for each event or callback reaching it, in order of arrival, and TearDown
 * releases the game's state before deleting the folder.
 */
#include "tests/platform/LaunchedGame.h"

#include <unistd.h>

#include "data/Utils.h"
#include "engine/Clock.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/FolderAssetReader.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "host/WrapperX.h"
#include "platform/AdsHandler.h"
#include "platform/Platform.h"

bool ListenerNode::init() {
    for (const char* name : {"notif_iap_completed", "notif_iap_failed", "notif_iap_canceled"}) {
        engine::Director::getInstance()->getEventDispatcher().addCustomEventListener(
            name,
            [this, name](engine::EventCustom* event) {
                heard.push_back(std::string(name) + " " + event->getUserData());
            },
            this);
    }
    return true;
}

void ListenerNode::onRewardResult(bool rewarded) {
    heard.push_back(rewarded ? "rewarded" : "not rewarded");
}

void ListenerNode::onRewardLoaded(bool loaded) {
    heard.push_back(loaded ? "loaded" : "not loaded");
}

void ListenerNode::InappCallback(bool value) {
    heard.push_back(value ? "inapp true" : "inapp false");
}

void LaunchedGame::SetUp() {
    // The process id keeps test processes running side by side out of each other's folder.
    dataDir_ =
        std::filesystem::temp_directory_path() / ("fishing-launched-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir_);
    engine::FileUtils::shared().setWritablePath(dataDir_.string());
    engine::FolderAssetReader::install({FISHING_TEST_DATA_DIR "/data"});
    engine::KeyValueStore::purgeShared();
    Utils::purgeUtils();
    engine::Clock::shared().useVirtual(kStartSeconds);
    director = engine::Director::getInstance();
    director->reset();
    engine::Scene* scene = engine::Scene::create();
    listener = engine::createAutoreleased<ListenerNode>();
    scene->addChild(listener);
    director->runWithScene(scene);
    frame();
    platform::startPlatform();
    // Assigning over the shared handler clears its state but keeps the object, so references to it
    // stay valid.
    AdsHandler::getShared() = AdsHandler();
    WrapperX::sharedWrapperX()->delegate = listener;
}

void LaunchedGame::TearDown() {
    director->reset();
    Utils::purgeUtils();
    engine::KeyValueStore::purgeShared();
    std::filesystem::remove_all(dataDir_);
}

int LaunchedGame::now() {
    return static_cast<int>(Utils::sharedUtils()->lowresTime());
}

void LaunchedGame::destroyListener() {
    listener->removeFromParent();
    listener = nullptr;
}
