#pragma once
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Scene.h"

// A running scene driven frame by frame at 60 frames per second.
class CoreFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        director = engine::Director::getInstance();
        director->reset();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->mainLoop(0);  // enters the scene
    }
    void TearDown() override { director->reset(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) director->mainLoop(kFrame);
    }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
};
