#include <initializer_list>
#include <string>

#include "data/Utils.h"
#include "engine/Director.h"
#include "host/WrapperX.h"

namespace {

// No store names a product or a price in texts this long.
constexpr size_t kLongProductText = 256;
// Log lines quote at most this much of a text the host sent.
constexpr int kQuoted = 64;

void post(const char* notification, const std::string& productId) {
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(notification,
                                                                              productId);
}

// The answer ends the purchase in flight. One that matches none is logged and still handled,
// since a store may deliver the outcome of a purchase begun before the app restarted; it leaves
// the purchase in flight waiting for its own answer.
void settle(Utils& utils, const char* outcome, const std::string& productId) {
    if (!utils.purchaseInFlight.empty() && utils.purchaseInFlight == productId) {
        utils.purchaseInFlight.clear();
        return;
    }
    utils.DebugFile("iap %s for %.*s, which no purchase in flight expected", outcome, kQuoted,
                    productId.c_str());
}

// Every report is kept, as the store made it; one that no store would send is logged.
void noteOddReport(Utils& utils, const Utils::Product& product) {
    const char* odd = nullptr;
    if (utils.iapAmount(product.productId) == 0) odd = "a product the game does not sell";
    if (product.priceText.empty()) odd = "no price";
    for (const std::string* text :
         {&product.info1, &product.info2, &product.info3, &product.priceText})
        if (text->size() > kLongProductText) odd = "a text this long";
    if (odd)
        utils.DebugFile("iap product report %.*s kept with %s", kQuoted, product.productId.c_str(),
                        odd);
}

}  // namespace

bool Utils::iapBusy(const std::string& productId) {
    if (purchaseInFlight.empty()) return false;
    DebugFile("iap %.*s: %.*s in flight: refused", kQuoted, productId.c_str(), kQuoted,
              purchaseInFlight.c_str());
    return true;
}

bool Utils::iapStart(const std::string& productId) {
    if (iapBusy(productId)) return false;
    for (const Product& product : products) {
        if (product.productId != productId) continue;
        purchaseInFlight = productId;
        WrapperX::sharedWrapperX()->startPurchase(productId.c_str());
        return true;
    }
    DebugFile("iap %.*s not reported by the store: not started", kQuoted, productId.c_str());
    return false;
}

void Utils::onProductRequestSuccessEnd(const std::string& productId, const std::string& info1,
                                       const std::string& info2, const std::string& info3,
                                       const std::string& priceText, float priceValue) {
    Product product{productId, info1, info2, info3, priceText, priceValue};
    noteOddReport(*this, product);
    products.push_back(std::move(product));
}

void Utils::onProductRequestFailureEnd() {
    DebugFile("iap product request failed");
}

void Utils::onSuccessEnd(const std::string& productId) {
    settle(*this, "completed", productId);
    const int amount = iapAmount(productId);
    // The game sells no such product: nothing was bought, so nothing counts as a purchase (which
    // would end the player's interstitials and first-purchase offers for good).
    if (amount == 0) {
        DebugFile("iap completed for unknown product %.*s: ignored", kQuoted, productId.c_str());
        return;
    }
    const int balance = GameState::shared().creditPurchase(amount).coinsAfter;
    sendFlurry("CrystalsBuyCompleted", {{"coins", std::to_string(balance)},
                                        {"value", std::to_string(amount)},
                                        {"inapp", productId}});
    post("notif_iap_completed", productId);
}

void Utils::onFailureEnd(const std::string& productId) {
    settle(*this, "failed", productId);
    post("notif_iap_failed", productId);
    sendFlurry("CrystalsBuyFailed", {{"coins", std::to_string(coins)}, {"inapp", productId}});
}

void Utils::onCanceledEnd(const std::string& productId, const std::string&) {
    settle(*this, "canceled", productId);
    post("notif_iap_canceled", productId);
    sendFlurry("CrystalsBuyCanceled", {{"coins", std::to_string(coins)}, {"inapp", productId}});
}
