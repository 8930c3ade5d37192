#pragma once
#include <map>
#include <string>

// What the game asks of the host activity: one member per static method of the host class,
// named as the host names it. The Android build implements it over JNI and the desktop program
// with a host of its own; the bridge forwards to whichever is installed.
class HostServices {
  public:
    using Params = std::map<std::string, std::string>;

    virtual ~HostServices() = default;

    virtual void initPurchase() = 0;
    virtual void startPurchase(const std::string& productId) = 0;
    virtual void requestInterstitial() = 0;
    virtual void showInterstitial() = 0;
    virtual void requestOffers() = 0;
    virtual void showOffers() = 0;
    virtual void openUrl(const std::string& url) = 0;
    virtual void invite() = 0;
    virtual void consentGDPR() = 0;
    virtual void checkRate(const std::string& title, const std::string& text,
                           const std::string& rateButton, const std::string& laterButton,
                           const std::string& url) = 0;
    virtual void sendFlurryMap(const std::string& event, const Params& params) = 0;
};
