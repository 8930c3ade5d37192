#pragma once
#include "host/HostServices.h"

namespace jni {

// The host services of the Android build: each operation calls its static method of the host
// activity's class with the method's exact name and signature.
class JniHost final : public HostServices {
  public:
    void initPurchase() override;
    void startPurchase(const std::string& productId) override;
    void requestInterstitial() override;
    void showInterstitial() override;
    void requestOffers() override;
    void showOffers() override;
    void openUrl(const std::string& url) override;
    void invite() override;
    void consentGDPR() override;
    void checkRate(const std::string& title, const std::string& text, const std::string& rateButton,
                   const std::string& laterButton, const std::string& url) override;
    void sendFlurryMap(const std::string& event, const Params& params) override;
};

}  // namespace jni
