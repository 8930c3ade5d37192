/*
 * Lets a test drive the game and then read what it asked of the host. Each overridden service
 * appends one text to a single list, in call order, and the test empties that list with take() to
 * compare it. The fixture installs the recorder once the launched game is set up and removes it
 * before that game is torn down, so a subclass with its own SetUp must call this one first.
 */
#pragma once
#include <string>
#include <vector>

#include "host/HostServices.h"
#include "tests/platform/LaunchedGame.h"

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
    // The five texts are dropped: a test can see that the call was made, not what it carried.
    void checkRate(const std::string&, const std::string&, const std::string&, const std::string&,
                   const std::string&) override {
        calls.push_back("checkRate");
    }
    void sendFlurryMap(const std::string& event, const Params& params) override;
    // The calls since the last look.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
};

// The launched game with the recording host behind the bridge.
class PlatformFixture : public LaunchedGame {
  public:
    void SetUp() override;
    void TearDown() override;

    RecordingHost host;
};
