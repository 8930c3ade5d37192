#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "host/AdsListener.h"
#include "host/WrapperXDelegate.h"
#include "tests/engine/CapturedLog.h"

// A screen that hears everything the host's answers can reach: the purchase notifications
// (name and product), the rewarded-video answers and the delegate's callback.
class ListenerNode : public engine::Node, public AdsListener, public WrapperXDelegate {
  public:
    bool init() override;
    void onRewardResult(bool rewarded) override;
    void onRewardLoaded(bool loaded) override;
    void InappCallback(bool value) override;
    std::vector<std::string> heard;
};

// The game after its launch, on a fresh store in a temporary folder with a virtual clock: the
// calling thread is the main one, the ads handler starts cleared, and a running scene holds the
// listener node, which is also the bridge's delegate.
class LaunchedGame : public ::testing::Test {
  public:
    static constexpr double kStartSeconds = 1'700'000'000.0;

    void SetUp() override;
    void TearDown() override;

    // One frame of the director: answers handed over from other threads run now.
    void frame() { director->mainLoop(1.0f / 60); }
    // Seconds of Utils::lowresTime now.
    static int now();
    // Takes the listener node out of the scene, which destroys it.
    void destroyListener();

    engine::Director* director = nullptr;
    ListenerNode* listener = nullptr;
    CapturedLog log;

  private:
    std::filesystem::path dataDir_;
};
