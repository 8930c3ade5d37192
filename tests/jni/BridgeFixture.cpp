#include "tests/jni/BridgeFixture.h"

#include <unistd.h>

#include "data/Utils.h"
#include "engine/Clock.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/TaskQueue.h"
#include "host/WrapperX.h"
#include "platform/AdsHandler.h"
#include "platform/Platform.h"

bool ListeningScreen::init() {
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

void ListeningScreen::onRewardResult(bool rewarded) {
    heard.push_back(rewarded ? "rewarded" : "not rewarded");
}

void ListeningScreen::onRewardLoaded(bool loaded) {
    heard.push_back(loaded ? "loaded" : "not loaded");
}

void ListeningScreen::InappCallback(bool value) {
    heard.push_back(value ? "inapp true" : "inapp false");
}

void BridgeFixture::SetUp() {
    ASSERT_NE(env, nullptr);
    dataDir_ =
        std::filesystem::temp_directory_path() / ("fishing-jni-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir_);
    engine::FileUtils::shared().setWritablePath(dataDir_.string());
    engine::FileUtils::shared().setSearchPaths({FISHING_TEST_DATA_DIR "/data"});
    engine::KeyValueStore::purgeShared();
    Utils::purgeUtils();
    engine::Clock::shared().useVirtual(kStartSeconds);
    director = engine::Director::getInstance();
    director->reset();
    engine::Scene* scene = engine::Scene::create();
    screen = engine::createAutoreleased<ListeningScreen>();
    scene->addChild(screen);
    director->runWithScene(scene);
    frame();
    platform::startPlatform();
    AdsHandler::getShared() = AdsHandler();
    WrapperX::sharedWrapperX()->delegate = screen;
    jvm.call("reset", "()V");
    jvm.takeOutput();
}

void BridgeFixture::TearDown() {
    EXPECT_FALSE(env->ExceptionCheck()) << "the bridge left a Java exception pending";
    EXPECT_EQ(jvm.takeOutput(), "") << "the VM complained";
    EXPECT_TRUE(engine::mainThreadQueue().empty()) << "an answer never reached the game";
    director->reset();
    Utils::purgeUtils();
    engine::KeyValueStore::purgeShared();
    std::filesystem::remove_all(dataDir_);
}
