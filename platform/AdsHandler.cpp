#include "platform/AdsHandler.h"

#include <utility>

#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "host/WrapperX.h"

namespace {

Utils& utils() {
    return *Utils::sharedUtils();
}

WrapperX& host() {
    return *WrapperX::sharedWrapperX();
}

bool payingPlayer() {
    return readKey(keys::numPurchases) > 0;
}

// Seconds since the host last reported a load; a key below 1 means never.
struct LoadAge {
    bool never;
    long long seconds;
};

LoadAge loadAge(const IntKey& key) {
    const int last = readKey(key);
    return {last < 1, static_cast<long long>(utils().lowresTime()) - last};
}

// Exactly 300 s is still fresh, 301 s is not. With no recorded load the age means nothing, so the
// ready flag alone decides.
bool fresh(const LoadAge& age) {
    return age.never || age.seconds <= AdsHandler::kFreshSeconds;
}

void markLoaded(const IntKey& key) {
    writeKey(key, static_cast<int>(utils().lowresTime()));
    flushKeys();
}

}  // namespace

AdsHandler& AdsHandler::getShared() {
    // Allocated and never deleted, so the raw pointer given to Ads::install stays valid while the
    // process exits.
    static AdsHandler* shared = new AdsHandler();
    return *shared;
}

bool AdsHandler::isInterstitialAvailable() {
    const LoadAge age = loadAge(keys::interstitialLastUpdate);
    bool available = interstitialReady;
    if (!fresh(age)) {
        // Asking has a side effect: an interstitial loaded at 1000 and asked for at 1301 is
        // refused, and the next one to load is shown on arrival.
        if (interstitialReady) showWhenLoaded = true;
        available = false;
    }
    if (available)
        utils().DebugFile("aaa interstitial available");
    else
        utils().DebugFile("aaa interstitial not available expired %lld", age.seconds);
    return available;
}

void AdsHandler::cacheInterstitial() {
    // Paying players cause no load requests either.
    if (payingPlayer() || isInterstitialAvailable()) return;
    utils().DebugFile("aaa cache interstitial");
    host().requestInterstitial();
}

bool AdsHandler::showInterstitial() {
    if (payingPlayer()) return false;
    if (isInterstitialAvailable()) {
        utils().DebugFile("aaa show interstitial");
        host().showInterstitial();
        return true;
    }
    utils().DebugFile("aaa show interstitial not available");
    cacheInterstitial();
    return false;
}

void AdsHandler::interstitialMsg(int code) {
    utils().DebugFile("aaa interstitial message %d", code);
    if (code != 1) {
        interstitialReady = false;
        return;
    }
    markLoaded(keys::interstitialLastUpdate);
    interstitialReady = true;
    // Cleared before the show: a host that closes it and loads the next inside the call must
    // not have that one shown too.
    if (std::exchange(showWhenLoaded, false)) showInterstitial();
}

void AdsHandler::closeInterstitialCallBack() {
    utils().DebugFile("aaa cache interstitial closed");
    // Cleared first: with the flag still set, a fresh ad would make cacheInterstitial return
    // without a request.
    interstitialReady = false;
    cacheInterstitial();
}

bool AdsHandler::isRewardedVideoAvailable() {
    if (videoFresh()) return true;
    // A video loaded too long ago is dropped and its replacement asked for at once, so the next
    // offer has one.
    if (videoReady) requestVideo(loadListener.get());
    return false;
}

bool AdsHandler::videoFresh() const {
    const LoadAge age = loadAge(keys::rewardedVideoLastUpdate);
    const bool available = videoReady && fresh(age);
    if (available)
        utils().DebugFile("aaa rewarded video available");
    else
        utils().DebugFile("aaa rewarded video not available expired %lld", age.seconds);
    return available;
}

void AdsHandler::cacheRewardedVideo(AdsListener* listener) {
    if (!videoFresh()) requestVideo(listener);
}

void AdsHandler::requestVideo(AdsListener* listener) {
    videoReady = false;
    loadListener = listener;
    utils().DebugFile("aaa cache rewarded video");
    host().requestOffers();
}

bool AdsHandler::showRewardedVideo(AdsListener* listener) {
    showListener = listener;
    if (videoFresh()) {
        utils().DebugFile("aaa show rewarded video");
        // Before the call: a host may report the result inside it.
        videoReady = false;
        videoPlaying = true;
        host().showOffers();
        return true;
    }
    utils().DebugFile("aaa show rewarded video not available");
    cacheRewardedVideo(listener);
    return false;
}

void AdsHandler::rewardedVideoMsg(int code) {
    utils().DebugFile("aaa rewarded video message %d", code);
    // Any nonzero code counts as loaded here, whereas an interstitial needs exactly 1.
    const bool loaded = code != 0;
    if (AdsListener* listener = loadListener.get()) listener->onRewardLoaded(loaded);
    if (loaded) markLoaded(keys::rewardedVideoLastUpdate);
    videoReady = loaded;
}

void AdsHandler::rewardedVideoCallBack(int code) {
    AdsListener* listener = showListener.get();
    utils().DebugFile("aaa rewarded video callback %d (listener %p)", code,
                      static_cast<void*>(listener));
    // A result is paid once: a second report of the same video, or one for a video never
    // shown, changes nothing.
    if (!videoPlaying) {
        utils().DebugFile("aaa rewarded video callback with no video playing: ignored");
        return;
    }
    videoPlaying = false;
    // Code 1 pays and 0 reports no reward; other codes end the video without telling the listener.
    if (listener && (code == 0 || code == 1)) listener->onRewardResult(code == 1);
    videoReady = false;
    // The handle is read again because the listener may have been destroyed during onRewardResult.
    cacheRewardedVideo(showListener.get());
}
