#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "host/AdsListener.h"
#include "host/HostServices.h"
#include "host/WrapperXDelegate.h"
#include "tests/engine/CapturedLog.h"

// Host services that record every call, one text a call.
class RecordingHost final : public HostServices {
  public:
    void initPurchase() override { calls.push_back("initPurchase"); }
    void startPurchase(const std::string& id) override { calls.push_back("startPurchase " + id); }
    void requestInterstitial() override { calls.push_back("requestInterstitial"); }
    void showInterstitial() override { calls.push_back("showInterstitial"); }
    void requestOffers() override { calls.push_back("requestOffers"); }
    void showOffers() override { calls.push_back("showOffers"); }
    void openUrl(const std::string& url) override { calls.push_back("openUrl " + url); }
    void invite() override { calls.push_back("invite"); }
    void consentGDPR() override { calls.push_back("consentGDPR"); }
    void checkRate(const std::string&, const std::string&, const std::string&, const std::string&,
                   const std::string&) override {
        calls.push_back("checkRate");
    }
    void sendFlurryMap(const std::string& event, const Params& params) override;
    // The calls since the last look.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
};

// A screen node that hears the ads' answers and the bridge's delegate callback.
class ListenerNode : public engine::Node, public AdsListener, public WrapperXDelegate {
  public:
    void onRewardResult(bool rewarded) override {
        heard.push_back(rewarded ? "rewarded" : "not rewarded");
    }
    void onRewardLoaded(bool loaded) override { heard.push_back(loaded ? "loaded" : "not loaded"); }
    void InappCallback(bool value) override { heard.push_back(value ? "inapp 1" : "inapp 0"); }
    std::vector<std::string> heard;
};

// A launched game on a fresh store in a temporary folder, with a virtual clock, a running scene
// holding a listener node and the recording host installed behind the bridge.
class PlatformFixture : public ::testing::Test {
  public:
    static constexpr double kStartSeconds = 1'700'000'000.0;

    void SetUp() override;
    void TearDown() override;

    void frame() { director->mainLoop(1.0f / 60); }
    // Seconds of Utils::lowresTime now.
    static int now();
    // Takes the listener node out of the scene, which destroys it.
    void destroyListener();

    RecordingHost host;
    engine::Director* director = nullptr;
    ListenerNode* listener = nullptr;
    CapturedLog log;

  private:
    std::filesystem::path dataDir_;
};
