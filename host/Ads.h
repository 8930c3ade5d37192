#pragma once

class AdsListener;

// The ads that screens and dialogs may show. The platform layer installs the rules that decide
// (freshness, paying players); until it does, the game has no ads: nothing is available and
// nothing is shown. The rules keep the listeners they are given only weakly: a listener that is
// destroyed is forgotten.
class Ads {
  public:
    virtual ~Ads() = default;

    virtual bool isInterstitialAvailable() = 0;
    virtual void cacheInterstitial() = 0;
    virtual bool showInterstitial() = 0;
    virtual bool isRewardedVideoAvailable() = 0;
    virtual void cacheRewardedVideo(AdsListener* listener) = 0;
    virtual bool showRewardedVideo(AdsListener* listener) = 0;

    // The installed rules, or the stand-in without ads.
    static Ads& shared();
    // Not owned; null puts the stand-in back.
    static void install(Ads* ads);
};
