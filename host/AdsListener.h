#pragma once
#include "host/Weak.h"

// Told how a rewarded video went: whether it loaded, and whether watching it paid out. The ads
// keep only a Weak handle to it, so a listener destroyed while a video plays is never called.
class AdsListener : public Watched {
  public:
    virtual ~AdsListener() = default;

    virtual void onRewardResult(bool rewarded) = 0;
    virtual void onRewardLoaded(bool loaded) = 0;
};
