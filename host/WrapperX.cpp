/*
 * Forwards each operation to the installed host, turning C strings into std::string on the way.
 * The host pointer is read again on every call, so installing or removing a host takes effect with
 * the next operation. Some names change across the bridge: gotoInvite reaches invite, and
 * registerForPushNotifications reaches consentGDPR.
 */
#include "host/WrapperX.h"

namespace {
// Constructing a std::string from a null pointer is undefined behaviour, so null becomes an empty
// string.
std::string text(const char* value) {
    return value ? std::string(value) : std::string();
}
}  // namespace

WrapperX* WrapperX::sharedWrapperX() {
    static WrapperX instance;
    return &instance;
}

void WrapperX::initPurchase() {
    if (host_) host_->initPurchase();
}

void WrapperX::startPurchase(const char* productId) {
    if (host_) host_->startPurchase(text(productId));
}

void WrapperX::requestInterstitial() {
    if (host_) host_->requestInterstitial();
}

void WrapperX::showInterstitial() {
    if (host_) host_->showInterstitial();
}

void WrapperX::requestOffers() {
    if (host_) host_->requestOffers();
}

void WrapperX::showOffers() {
    if (host_) host_->showOffers();
}

void WrapperX::openUrl(const char* url) {
    if (host_) host_->openUrl(text(url));
}

void WrapperX::gotoInvite() {
    if (host_) host_->invite();
}

void WrapperX::registerForPushNotifications() {
    if (host_) host_->consentGDPR();
}

void WrapperX::checkRate(const char* title, const char* textValue, const char* rateButton,
                         const char* laterButton, const char* url) {
    if (host_)
        host_->checkRate(text(title), text(textValue), text(rateButton), text(laterButton),
                         text(url));
}

void WrapperX::sendFlurry(const char* event, const HostServices::Params& params) {
    if (host_) host_->sendFlurryMap(text(event), params);
}
