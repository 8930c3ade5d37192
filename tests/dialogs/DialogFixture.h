#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/Ads.h"
#include "host/HostServices.h"
#include "host/WrapperX.h"
#include "tests/widgets/UiFixture.h"

// A host that notes what the game asked of it.
class RecordingHost : public HostServices {
  public:
    void initPurchase() override {}
    void startPurchase(const std::string& productId) override { purchases.push_back(productId); }
    void requestInterstitial() override {}
    void showInterstitial() override {}
    void requestOffers() override {}
    void showOffers() override {}
    void openUrl(const std::string& url) override { urls.push_back(url); }
    void invite() override {}
    void consentGDPR() override { ++consents; }
    void checkRate(const std::string& title, const std::string& text, const std::string& rate,
                   const std::string& later, const std::string& url) override {
        rates.push_back({title, text, rate, later, url});
    }
    void sendFlurryMap(const std::string& event, const Params& params) override {
        events.emplace_back(event, params);
    }

    std::vector<std::string> urls;
    std::vector<std::string> purchases;
    std::vector<std::vector<std::string>> rates;  // the five texts of each rate prompt
    int consents = 0;
    std::vector<std::pair<std::string, Params>> events;
};

// Ads whose rewarded video is ready or not, as the test says.
class VideoAds : public Ads {
  public:
    explicit VideoAds(bool ready) : ready_(ready) {}
    bool isInterstitialAvailable() override { return false; }
    void cacheInterstitial() override {}
    bool showInterstitial() override { return false; }
    bool isRewardedVideoAvailable() override { return ready_; }
    void cacheRewardedVideo(AdsListener*) override {}
    bool showRewardedVideo(AdsListener*) override { return false; }

  private:
    bool ready_;
};

// Dialogs on the real assets, with the recording host installed; the first tap of a test is
// always accepted by the tap guard.
class DialogFixture : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        WrapperX::sharedWrapperX()->setHost(&host);
        seconds(0.5f);
    }
    void TearDown() override {
        Ads::install(nullptr);
        WrapperX::sharedWrapperX()->setHost(nullptr);
        UiFixture::TearDown();
    }
    // Adds the dialog and lets it drop in.
    template <class Dialog>
    Dialog* open(Dialog* dialog, int z = 99) {
        scene->addChild(dialog, z);
        seconds(0.3f);
        return dialog;
    }

    RecordingHost host;
};
