/*
 * Resolves Ads::shared() to the installed rules, or to an object that answers false and ignores
 * requests while none are installed, so callers get a usable reference either way.
 */
#include "host/Ads.h"

namespace {

class NoAds final : public Ads {
  public:
    bool isInterstitialAvailable() override { return false; }
    void cacheInterstitial() override {}
    bool showInterstitial() override { return false; }
    bool isRewardedVideoAvailable() override { return false; }
    void cacheRewardedVideo(AdsListener*) override {}
    bool showRewardedVideo(AdsListener*) override { return false; }
};

NoAds noAds;
Ads* installed = nullptr;

}  // namespace

Ads& Ads::shared() {
    return installed ? *installed : noAds;
}

void Ads::install(Ads* ads) {
    installed = ads;
}
