#pragma once
#include "host/Weak.h"

// Receives the host's answers; every callback does nothing unless a class overrides it. The
// bridge keeps only a Weak handle to it, so a destroyed screen never hears a late answer.
class WrapperXDelegate : public Watched {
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
