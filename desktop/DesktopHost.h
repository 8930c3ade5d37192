#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "desktop/Addresses.h"
#include "desktop/HostCallbacks.h"
#include "desktop/JsonLines.h"
#include "engine/Log.h"
#include "host/HostServices.h"

namespace desktop {

// Whoever answers what a phone would ask its owner: watch a video, buy, rate.
class Person {
  public:
    virtual ~Person() = default;
    // The index of the chosen button; the last one when the question is dismissed.
    virtual size_t choose(const std::string& title, const std::string& text,
                          const std::vector<std::string>& buttons) = 0;
};

// The host activity of a desktop run. It records every call of the game in host.jsonl and
// every analytics event in analytics.jsonl in the data folder, and answers like a phone's
// store and ad network a short while after it was asked, never inside the call.
//
// With a person (the window) the store reports its six products, ads always load, and the
// person decides every show, purchase and rating. Headless nobody is there: nothing is
// answered unless the script answers, or automatic answers are on, which load, play, buy and
// rate with success. Addresses open in the browser only when they are web addresses and a
// person is there; headless they are only recorded.
class DesktopHost final : public HostServices {
  public:
    static constexpr int kAnswerFrames = 30;  // 0.5 s at 60 frames a second

    // folder: the data folder, ending with '/'. person: null headless; not owned.
    DesktopHost(const std::string& folder, Person* person);

    // On, it also reports the products if the store was asked for them before (the launch asks
    // before a script's first line runs).
    void setAutomatic(bool on);
    bool isAutomatic() const { return automatic_; }
    // Delivers an answer now, as the host would, and records it.
    void answer(const HostAnswer& answer);
    // Hears every answer delivered, the script's and the host's own (a recording writes them).
    std::function<void(const HostAnswer&)> onAnswer;
    // One frame went by: answers that are due are delivered, between frames.
    void frame();
    // What opens a web address for the person (xdg-open); empty with the reason when it
    // cannot start. Its answer is recorded when it comes.
    std::function<BrowserAnswer(const std::string& address, std::string& error)> browser;
    // Addresses whose opener has not answered yet are recorded so.
    ~DesktopHost() override;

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

  private:
    void record(const char* call, const std::vector<std::string>& args = {});
    // Runs the step kAnswerFrames from now.
    void later(std::function<void()> step);
    void answerLater(HostAnswer answer);
    // Which button the person, or the automatic answers, choose; null when nobody answers.
    void decideLater(const std::string& title, const std::string& text,
                     std::vector<std::string> buttons, std::function<void(size_t)> then);
    void open(const std::string& address);
    void recordOpen(const std::string& address, const std::string& outcome, engine::LogLevel level);
    void takeBrowserAnswers();
    void reportProducts();
    bool loadsByThemselves() const { return person_ || automatic_; }

    JsonLinesFile calls_;
    JsonLinesFile analytics_;
    Person* person_;
    bool automatic_ = false;
    bool productsAsked_ = false;  // and not reported yet
    int64_t frame_ = 0;
    struct Pending {
        int64_t due;
        std::function<void()> step;
    };
    std::vector<Pending> pending_;
    struct Opening {
        std::string address;
        BrowserAnswer answer;
    };
    std::vector<Opening> opening_;
};

}  // namespace desktop
