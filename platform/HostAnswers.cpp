/*
 * Carries each host answer to the main thread and delivers it there: ad answers to the shared
 * AdsHandler, purchase answers to Utils, and the in-app answer to the delegate held by WrapperX.
 * Each task owns its arguments, because it may run after the calling function has returned.
 */
#include "platform/HostAnswers.h"

#include <utility>

#include "data/PersistedKeys.h"
#include "host/WrapperX.h"
#include "platform/AdsHandler.h"
#include "platform/MainThread.h"

namespace platform {

namespace {
AdsHandler& ads() {
    return AdsHandler::getShared();
}
Utils& utils() {
    return *Utils::sharedUtils();
}
}  // namespace

void inappCallback(bool value) {
    runOnMainThread([value] {
        // The delegate is looked up when the task runs, not when the answer arrives, so a screen
        // destroyed while the task was queued is skipped.
        if (WrapperXDelegate* delegate = WrapperX::sharedWrapperX()->delegate.get())
            delegate->InappCallback(value);
    });
}

// The player went to rate the game: the prompt never comes back.
void rateCallback() {
    runOnMainThread([] {
        writeKey(keys::startupCount, -1);
        flushKeys();
    });
}

void interstitialMsg(int code) {
    runOnMainThread([code] { ads().interstitialMsg(code); });
}

void videoMsg(int code) {
    runOnMainThread([code] { ads().rewardedVideoMsg(code); });
}

void rewardedVideoCallBack(int code) {
    runOnMainThread([code] { ads().rewardedVideoCallBack(code); });
}

void closeInterstitialCallBack() {
    runOnMainThread([] { ads().closeInterstitialCallBack(); });
}

void productRequestSuccessEnd(Utils::Product product) {
    // The product is moved into the task, which keeps its texts alive until Utils has used them.
    runOnMainThread([p = std::move(product)] {
        utils().onProductRequestSuccessEnd(p.productId, p.info1, p.info2, p.info3, p.priceText,
                                           p.priceValue);
    });
}

void productRequestFailedEnd() {
    runOnMainThread([] { utils().onProductRequestFailureEnd(); });
}

void successEnd(std::string productId) {
    runOnMainThread([id = std::move(productId)] { utils().onSuccessEnd(id); });
}

void failureEnd(std::string productId) {
    runOnMainThread([id = std::move(productId)] { utils().onFailureEnd(id); });
}

void canceledEnd(std::string productId) {
    // onCanceledEnd takes two arguments, and the product id serves as both.
    runOnMainThread([id = std::move(productId)] { utils().onCanceledEnd(id, id); });
}

}  // namespace platform
