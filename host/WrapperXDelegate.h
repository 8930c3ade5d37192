#pragma once

// Receives the host's answers; every callback does nothing unless a class overrides it.
class WrapperXDelegate {
  public:
    virtual ~WrapperXDelegate() = default;

    virtual void InappCallback(bool) {}
    virtual void watchedVideo(int) {}
    virtual void boughtGame() {}
    virtual void interstitialMsg(int) {}
    virtual void rewardedVideoMsg(int) {}
    virtual void rewardedVideoCallBack(int) {}
    virtual void closeInterstitialCallBack() {}
    virtual void rateCallback(int) {}
};
