#pragma once

// Told how a rewarded video went: whether it loaded, and whether watching it paid out.
class AdsListener {
  public:
    virtual ~AdsListener() = default;

    virtual void onRewardResult(bool rewarded) = 0;
    virtual void onRewardLoaded(bool loaded) = 0;
};
