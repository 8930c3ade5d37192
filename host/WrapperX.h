#pragma once
#include <string>

#include "host/HostServices.h"
#include "host/Weak.h"
#include "host/WrapperXDelegate.h"

// The one way to the host activity. Each operation forwards to the installed host services;
// with none installed it does nothing, as an operation does on the device when the host's
// method cannot be found.
class WrapperX {
  public:
    static WrapperX* sharedWrapperX();

    // Installed by the program at the top; not owned. Null removes it.
    void setHost(HostServices* host) { host_ = host; }
    HostServices* host() const { return host_; }

    void initPurchase();
    void startPurchase(const char* productId);
    void requestInterstitial();
    void showInterstitial();
    void requestOffers();
    void showOffers();
    void openUrl(const char* url);
    void gotoInvite();
    void registerForPushNotifications();
    void checkRate(const char* title, const char* text, const char* rateButton,
                   const char* laterButton, const char* url);
    void sendFlurry(const char* event, const HostServices::Params& params);
    // What the host reports on this platform; used only for a diagnostic line.
    int getDeviceDiagonal() const { return 5; }

    // The screen that receives the host's purchase answer (`delegate = this`); not owned, and
    // forgotten when that screen is destroyed.
    Weak<WrapperXDelegate> delegate;

  private:
    WrapperX() = default;

    HostServices* host_ = nullptr;
};
