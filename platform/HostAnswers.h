#pragma once
#include <string>

#include "data/Utils.h"

// What the game does with each answer of the host, whatever the bridge that carried it. An
// answer may arrive on any thread; it acts on the main thread, at once when it is already there.
namespace platform {

// Store and prompts.
void inappCallback(bool value);
void rateCallback();

// Ads.
void interstitialMsg(int code);
void videoMsg(int code);
void rewardedVideoCallBack(int code);
void closeInterstitialCallBack();

// Purchases.
void productRequestSuccessEnd(Utils::Product product);
void productRequestFailedEnd();
void successEnd(std::string productId);
void failureEnd(std::string productId);
void canceledEnd(std::string productId);

}  // namespace platform
