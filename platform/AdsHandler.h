#pragma once
#include "host/Ads.h"
#include "host/AdsListener.h"
#include "host/Weak.h"
#include "host/WrapperXDelegate.h"

// Decides when an interstitial or a rewarded video may be shown, has the host load them in
// advance and passes the host's answers on to the screen that asked. A loaded ad is stale after
// 300 s (a stale video is replaced as soon as one is looked for), paying players never see
// interstitials, and every show is followed by a new load.
// Every decision goes to the log in a line beginning "aaa ".
class AdsHandler final : public Ads, public WrapperXDelegate {
  public:
    // An ad is fresh while at most this many seconds passed since the host reported it loaded.
    static constexpr int kFreshSeconds = 300;

    // The process's handler, which the platform installs as the game's ads; never destroyed.
    static AdsHandler& getShared();
    AdsHandler() = default;

    bool isInterstitialAvailable() override;
    void cacheInterstitial() override;
    bool showInterstitial() override;
    bool isRewardedVideoAvailable() override;
    void cacheRewardedVideo(AdsListener* listener) override;
    bool showRewardedVideo(AdsListener* listener) override;

    // The host's answers.
    void interstitialMsg(int code) override;
    void closeInterstitialCallBack() override;
    void rewardedVideoMsg(int code) override;
    void rewardedVideoCallBack(int code) override;

    bool interstitialReady = false;  // loaded, and not shown and closed since
    bool videoReady = false;         // loaded, and not shown since
    bool showWhenLoaded = false;     // a stale interstitial was ready: show the next on arrival
    bool videoPlaying = false;       // shown, its result not reported yet
    Weak<AdsListener> loadListener;  // told when a rewarded video has loaded
    Weak<AdsListener> showListener;  // told whether the shown video paid out

  private:
    // Whether a video is loaded and fresh, with the log line that says so.
    bool videoFresh() const;
    // Asks the host for a video; the listener hears when it has loaded.
    void requestVideo(AdsListener* listener);
};
