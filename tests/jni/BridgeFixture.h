#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "host/AdsListener.h"
#include "host/WrapperXDelegate.h"
#include "tests/engine/CapturedLog.h"
#include "tests/jni/TestJvm.h"

// A screen that hears everything the host's answers can reach: the purchase notifications,
// the rewarded-video results and the delegate's callback.
class ListeningScreen : public engine::Node, public AdsListener, public WrapperXDelegate {
  public:
    bool init() override;
    void onRewardResult(bool rewarded) override;
    void onRewardLoaded(bool loaded) override;
    void InappCallback(bool value) override;
    std::vector<std::string> heard;
};

// The launched game on a fresh store, with the JNI bridge over the test JVM's host class: the
// calling thread is the main one, the ads handler starts cleared, the host records afresh and
// the screen listens in a running scene. Every test ends with nothing printed by the VM.
class BridgeFixture : public ::testing::Test {
  public:
    static constexpr double kStartSeconds = 1'700'000'000.0;

    void SetUp() override;
    void TearDown() override;

    // The host's calls since the last look, one a line.
    std::string hostCalls() { return jvm.takeCalls(); }
    // One frame of the director: answers handed over from other threads run now.
    void frame() { director->mainLoop(1.0f / 60); }

    TestJvm& jvm = TestJvm::shared();
    JNIEnv* env = jvm.env();
    engine::Director* director = nullptr;
    ListeningScreen* screen = nullptr;
    CapturedLog log;

  private:
    std::filesystem::path dataDir_;
};
