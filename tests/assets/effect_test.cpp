/*
 * Plays the explosion.plist particle system in a bare scene, feeding the director frame times by
 * hand and reading the particle count after each step, so the test can check how fast the burst
 * comes out, its peak and its end.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/FolderAssetReader.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"

using namespace engine;

// The payout's coin-and-spark burst: a quick burst that is gone before the payout removes it.
TEST(EffectTest, ExplosionBurstsAndDiesWithinTwoSeconds) {
    engine::FolderAssetReader::install({FISHING_ASSET_DIR});
    Random::shared().seed(3);
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(0);
    ParticleSystem* burst = ParticleSystem::create("explosion.plist");
    ASSERT_NE(burst, nullptr);
    scene->addChild(burst);
    size_t most = 0;
    // 120 steps of 1/60 s make the two seconds. At frame 20, 21 steps have run, which is 0.35 s.
    for (int frame = 0; frame < 120; ++frame) {
        director->mainLoop(1.0f / 60);
        most = std::max(most, burst->getParticleCount());
        if (frame == 20) {
            EXPECT_GE(burst->getParticleCount(), 100u) << "the burst is out by 0.35 s";
        }
    }
    EXPECT_LE(most, 200u);
    EXPECT_EQ(burst->getParticleCount(), 0u);
    director->reset();
}
