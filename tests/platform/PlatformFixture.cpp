#include "tests/platform/PlatformFixture.h"

#include <unistd.h>

#include "data/Utils.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "host/WrapperX.h"
#include "platform/Platform.h"

void RecordingHost::sendFlurryMap(const std::string& event, const Params& params) {
    std::string call = "sendFlurryMap " + event;
    for (const auto& [key, value] : params) call += " " + key + "=" + value;
    calls.push_back(call);
}

void PlatformFixture::SetUp() {
    dataDir_ = std::filesystem::temp_directory_path() /
               ("fishing-platform-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir_);
    engine::FileUtils::shared().setWritablePath(dataDir_.string());
    engine::FileUtils::shared().setSearchPaths({FISHING_TEST_DATA_DIR "/data"});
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
    WrapperX::sharedWrapperX()->setHost(&host);
}

void PlatformFixture::TearDown() {
    WrapperX::sharedWrapperX()->setHost(nullptr);
    director->reset();
    Utils::purgeUtils();
    engine::KeyValueStore::purgeShared();
    std::filesystem::remove_all(dataDir_);
}

int PlatformFixture::now() {
    return static_cast<int>(Utils::sharedUtils()->lowresTime());
}

void PlatformFixture::destroyListener() {
    listener->removeFromParent();
    listener = nullptr;
}
