/*
 * Stands in for the phone's services on a desktop: it records the game's requests in host.jsonl
 * and answers them some frames later, as a store or an ad service would. Requests queue a step
 * through later, frame runs the steps that are due, and answer records a reply before delivering
 * it to the game. Questions go to the person if there is one, otherwise to the automatic first
 * choice. Web addresses take another path: their openers wait in opening_, which frame polls until
 * each has told how it ended.
 */
#include "desktop/DesktopHost.h"

#include <utility>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace desktop {
namespace {

// What the desktop's store sells: every product of the game, at prices of our own.
struct StoreProduct {
    const char* id;
    const char* title;
    const char* price;
    // The amount of the price text as a number. Both go out in the same product report, so change
    // them together.
    float value;
};
constexpr StoreProduct kProducts[] = {
    {"com.zentavo.kvrfishing.c01", "500,000 Coins", "€ 1.99", 1.99f},
    {"com.zentavo.kvrfishing.c02", "1,500,000 Coins", "€ 4.99", 4.99f},
    {"com.zentavo.kvrfishing.c03", "3,500,000 Coins", "€ 9.99", 9.99f},
    {"com.zentavo.kvrfishing.c01b", "1,000,000 Coins", "€ 1.99", 1.99f},
    {"com.zentavo.kvrfishing.c02b", "3,000,000 Coins", "€ 4.99", 4.99f},
    {"com.zentavo.kvrfishing.c03b", "7,000,000 Coins", "€ 9.99", 9.99f},
};

// A known product gives "Buy 500,000 Coins for € 1.99?"; an unknown one is named by its id, so the
// question can still be asked.
std::string purchaseQuestion(const std::string& productId) {
    for (const StoreProduct& p : kProducts)
        if (productId == p.id) return std::string("Buy ") + p.title + " for " + p.price + "?";
    return "Buy " + productId + "?";
}

// A line of host.jsonl, stamped with the game's clock.
JsonLine& stamped(JsonLine&& line) {
    return line.field("time", engine::Clock::shared().now());
}

}  // namespace

// The file names are appended to folder as they are, so it has to end with a slash. A null person
// means headless: no dialogs, and no address is opened.
DesktopHost::DesktopHost(const std::string& folder, Person* person)
    : browser(openInBrowser),
      calls_(folder + "host.jsonl"),
      analytics_(folder + "analytics.jsonl"),
      person_(person) {}

// Openers that have ended get their true outcome first; only those still running are recorded as
// unanswered.
DesktopHost::~DesktopHost() {
    takeBrowserAnswers();
    for (const Opening& opening : opening_)
        recordOpen(opening.address, "no answer from xdg-open before the game ended",
                   engine::LogLevel::Debug);
}

void DesktopHost::answer(const HostAnswer& answer) {
    // Recorded before delivery, so that calls the game makes in response come after the answer in
    // the log.
    calls_.append(stamped(JsonLine())
                      .field("answer", answer.callback->name)
                      .field("args", answer.values)
                      .finish());
    if (onAnswer) onAnswer(answer);
    answer.deliver();
}

void DesktopHost::frame() {
    ++frame_;
    if (!opening_.empty()) takeBrowserAnswers();
    // The steps that are due leave the list first: what they run may ask for more.
    std::vector<std::function<void()>> due;
    // Steps that fall due together run in the order they were asked for.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due > frame_) {
            ++it;
            continue;
        }
        due.push_back(std::move(it->step));
        it = pending_.erase(it);
    }
    for (auto& step : due) step();
}

void DesktopHost::record(const char* call, const std::vector<std::string>& args) {
    calls_.append(stamped(JsonLine()).field("call", call).field("args", args).finish());
}

void DesktopHost::later(std::function<void()> step) {
    pending_.push_back({frame_ + kAnswerFrames, std::move(step)});
}

void DesktopHost::answerLater(HostAnswer reply) {
    later([this, reply = std::move(reply)] { answer(reply); });
}

// The choice of who answers is made now, not when the step runs. With neither a person nor
// automatic answers the question is dropped, and then is never called.
void DesktopHost::decideLater(const std::string& title, const std::string& text,
                              std::vector<std::string> buttons, std::function<void(size_t)> then) {
    if (person_) {
        later([this, title, text, buttons = std::move(buttons), then = std::move(then)] {
            then(person_->choose(title, text, buttons));
        });
    } else if (automatic_) {
        later([then = std::move(then)] { then(0); });
    }
}

void DesktopHost::setAutomatic(bool on) {
    automatic_ = on;
    // Products asked for while nothing answered are reported now. reportProducts clears the flag,
    // so switching on twice does not report them twice.
    if (on && productsAsked_) reportProducts();
}

void DesktopHost::initPurchase() {
    record("initPurchase");
    // Set before the test, so a request that is not answered here stays open for setAutomatic.
    productsAsked_ = true;
    if (loadsByThemselves()) reportProducts();
}

void DesktopHost::reportProducts() {
    productsAsked_ = false;
    for (const StoreProduct& p : kProducts)
        answerLater(makeHostAnswer("onProductRequestSuccessEnd",
                                   {p.id, "inapp", p.title, "EUR", p.price, p.value}));
}

void DesktopHost::startPurchase(const std::string& productId) {
    record("startPurchase", {productId});
    decideLater("Purchase", purchaseQuestion(productId), {"Buy", "Cancel", "Fail"},
                [this, productId](size_t choice) {
                    const char* outcome[] = {"onSuccessEnd", "onCanceledEnd", "onFailureEnd"};
                    // The outcomes stand in the order of the buttons. A choice beyond them counts
                    // as a cancel: 3 becomes index 1. An automatic answer is 0, so the purchase
                    // succeeds.
                    answer(makeHostAnswer(outcome[choice < 3 ? choice : 1], {productId}));
                });
}

void DesktopHost::requestInterstitial() {
    record("requestInterstitial");
    if (loadsByThemselves()) answerLater(makeHostAnswer("interstitialMsg", {1}));
}

void DesktopHost::showInterstitial() {
    record("showInterstitial");
    decideLater("Advertisement", "An interstitial ad plays here.", {"Close"},
                [this](size_t) { answer(makeHostAnswer("closeInterstitialCallBack")); });
}

void DesktopHost::requestOffers() {
    record("requestOffers");
    if (loadsByThemselves()) answerLater(makeHostAnswer("videoMsg", {1}));
}

void DesktopHost::showOffers() {
    record("showOffers");
    decideLater("Rewarded video", "A rewarded video plays here. Watch it to the end?",
                {"Watch", "Skip"}, [this](size_t choice) {
                    // The callback gets 1 for Watch and 0 for Skip, the reverse of the button's
                    // index. Automatic answers count as watched.
                    answer(makeHostAnswer("rewardedVideoCallBack", {choice == 0 ? 1 : 0}));
                });
}

void DesktopHost::openUrl(const std::string& url) {
    record("openUrl", {url});
    open(url);
}

void DesktopHost::invite() {
    record("invite");
}

void DesktopHost::consentGDPR() {
    record("consentGDPR");
}

void DesktopHost::checkRate(const std::string& title, const std::string& text,
                            const std::string& rateButton, const std::string& laterButton,
                            const std::string& url) {
    record("checkRate", {title, text, rateButton, laterButton, url});
    decideLater(title, text, {rateButton, laterButton}, [this, url](size_t choice) {
        // The later button ends it here: no page is opened and the game gets no callback.
        if (choice != 0) return;
        open(url);
        answer(makeHostAnswer("rateCallback"));
    });
}

// One event goes to both logs: among the host's calls, to keep its place in their order, and to
// analytics.jsonl by itself.
void DesktopHost::sendFlurryMap(const std::string& event, const Params& params) {
    calls_.append(stamped(JsonLine())
                      .field("call", "sendFlurryMap")
                      .field("args", std::vector<std::string>{event})
                      .field("params", params)
                      .finish());
    analytics_.append(stamped(JsonLine()).field("event", event).field("params", params).finish());
}

// An address ends in one recorded outcome. Refused, market and headless ones get it at once, as
// does an opener that cannot start; a started one gets it from takeBrowserAnswers or the
// destructor.
void DesktopHost::open(const std::string& address) {
    switch (addressKind(address)) {
        case AddressKind::Refused:
            recordOpen(address, "refused: not an http, https or market link",
                       engine::LogLevel::Warning);
            return;
        case AddressKind::Market:
            recordOpen(address, "not opened: a desktop has no handler for market links",
                       engine::LogLevel::Info);
            return;
        case AddressKind::Web:
            break;
    }
    if (!person_) {
        recordOpen(address, "recorded only: headless, nothing is opened", engine::LogLevel::Debug);
        return;
    }
    std::string error;
    BrowserAnswer answer = browser(address, error);
    if (!answer) {
        recordOpen(address, "not opened: " + error, engine::LogLevel::Warning);
        return;
    }
    opening_.push_back({address, std::move(answer)});
}

void DesktopHost::takeBrowserAnswers() {
    for (auto it = opening_.begin(); it != opening_.end();) {
        // No value means xdg-open is still running, so the entry stays for the next frame. An
        // empty text means success, any other text is the reason for the failure.
        std::optional<std::string> failure = it->answer();
        if (!failure) {
            ++it;
            continue;
        }
        if (failure->empty()) {
            recordOpen(it->address, "opened in the browser", engine::LogLevel::Debug);
        } else {
            recordOpen(it->address, "not opened: " + *failure, engine::LogLevel::Warning);
        }
        it = opening_.erase(it);
    }
}

void DesktopHost::recordOpen(const std::string& address, const std::string& outcome,
                             engine::LogLevel level) {
    // The log line shows at most 200 bytes of the address, so a long one does not flood it;
    // host.jsonl keeps the whole.
    engine::logLine(level, "host: open " + address.substr(0, 200) + ": " + outcome);
    calls_.append(stamped(JsonLine()).field("open", address).field("outcome", outcome).finish());
}

}  // namespace desktop
