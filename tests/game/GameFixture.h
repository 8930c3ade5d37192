#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/Promotion.h"
#include "data/Utils.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FolderAssetReader.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"

// The game's real assets, a fresh store in a temporary folder, a seeded random source and a
// virtual clock, with a running scene driven at 60 frames per second.
class GameFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        // Never a real sound device: the same mixer code path runs on SDL's dummy driver.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dataDir = std::filesystem::temp_directory_path() /
                  ("fishing-game-test-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::FolderAssetReader::install({FISHING_ASSET_DIR});
        engine::FileUtils::shared().setWritablePath(dataDir.string());
        engine::KeyValueStore::purgeShared();
        Utils::purgeUtils();
        GameState::shared().load();  // a fresh installation's progress
        setPromotionAddress("");     // no server to ask
        engine::Random::shared().seed(1234);
        engine::Clock::shared().useVirtual(1'800'000'000.0);
        director = engine::Director::getInstance();
        director->reset();
        director->setFrameSize({640, 1136});
        director->setDesignResolutionSize(640, 1136);
        for (int i = 0; i <= 6; ++i) {
            std::string base = "main-" + std::to_string(i);
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(base + ".plist",
                                                                             base + ".webp");
        }
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->mainLoop(0);
    }

    void TearDown() override {
        director->reset();
        Utils::purgeUtils();
        engine::KeyValueStore::purgeShared();
        std::filesystem::remove_all(dataDir);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) director->mainLoop(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    std::filesystem::path dataDir;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
};
