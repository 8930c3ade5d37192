// The desktop host over the launched game: when and how it answers, what it records, and which
// addresses it opens.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "FishingProcess.h"
#include "HostLines.h"
#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "desktop/Addresses.h"
#include "desktop/DesktopHost.h"
#include "engine/FileUtils.h"
#include "host/WrapperX.h"
#include "tests/platform/LaunchedGame.h"

namespace {

using desktop::DesktopHost;
using Texts = std::vector<std::string>;

constexpr const char* kPack = "com.zentavo.kvrfishing.c01";

// Chooses the button it is told to and remembers what it was asked.
class ScriptedPerson final : public desktop::Person {
  public:
    // Gives the same choice to each question until a test changes it. What was asked is kept as
    // the title and the buttons, for example "Purchase: Buy Cancel Fail"; the second text is left
    // out, so the tests do not depend on its wording.
    size_t choose(const std::string& title, const std::string&, const Texts& buttons) override {
        std::string question = title + ":";
        for (const std::string& button : buttons) question += " " + button;
        asked.push_back(question);
        return choice;
    }
    size_t choice = 0;
    Texts asked;
};

// Each test makes its host through start(), and the bridge then points at it while host_ owns it.
// The launched game lives on when start() replaces the host, so its coins and keys carry over.
class DesktopHostTest : public LaunchedGame {
  protected:
    void SetUp() override {
        LaunchedGame::SetUp();
        folder_ = engine::FileUtils::shared().writablePath();
    }
    void TearDown() override {
        // The bridge is given a plain pointer, so it lets go of the host before the host is
        // destroyed, and both happen while the launched game still stands.
        WrapperX::sharedWrapperX()->setHost(nullptr);
        host_.reset();
        LaunchedGame::TearDown();
    }
    // A new host, with an empty host.jsonl.
    DesktopHost& start(desktop::Person* person) {
        // The old host goes first, in the order TearDown uses, then its file, and only then is the
        // new one built, so that nothing of the old one ends up in the new record. Removing a file
        // that is not there is no error. A null person makes the host headless.
        WrapperX::sharedWrapperX()->setHost(nullptr);
        host_.reset();
        std::filesystem::remove(calls());
        host_ = std::make_unique<DesktopHost>(folder_, person);
        WrapperX::sharedWrapperX()->setHost(host_.get());
        return *host_;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            host_->frame();
            frame();
        }
    }
    std::string calls() const { return folder_ + "host.jsonl"; }
    std::string analytics() const { return folder_ + "analytics.jsonl"; }

    std::string folder_;
    std::unique_ptr<DesktopHost> host_;
};

void askRate(WrapperX& bridge) {
    bridge.checkRate("Rate this game?", "5 stars!", "Rate now", "Later",
                     "market://details?id=com.zentavo.kvrfishing.google");
}

// Every question comes a short while after the game asked, never inside its call, and the
// person's button decides the answer.
TEST_F(DesktopHostTest, ThePersonDecidesEveryShowPurchaseAndRating) {
    // ask is a plain function pointer, so the lambdas in the table cannot capture; kPack needs no
    // capture, being a constant of the namespace.
    struct Case {
        void (*ask)(WrapperX&);
        size_t choice;
        const char* question;
        Texts answers;
    } cases[] = {
        {[](WrapperX& b) { b.showOffers(); },
         0,
         "Rewarded video: Watch Skip",
         {"rewardedVideoCallBack 1"}},
        {[](WrapperX& b) { b.showOffers(); },
         1,
         "Rewarded video: Watch Skip",
         {"rewardedVideoCallBack 0"}},
        {[](WrapperX& b) { b.showInterstitial(); },
         0,
         "Advertisement: Close",
         {"closeInterstitialCallBack"}},
        {[](WrapperX& b) { b.startPurchase(kPack); },
         0,
         "Purchase: Buy Cancel Fail",
         {std::string("onSuccessEnd \"") + kPack + "\""}},
        {[](WrapperX& b) { b.startPurchase(kPack); },
         1,
         "Purchase: Buy Cancel Fail",
         {std::string("onCanceledEnd \"") + kPack + "\""}},
        {[](WrapperX& b) { b.startPurchase(kPack); },
         2,
         "Purchase: Buy Cancel Fail",
         {std::string("onFailureEnd \"") + kPack + "\""}},
        {askRate, 1, "Rate this game?: Rate now Later", {}},
        {askRate, 0, "Rate this game?: Rate now Later", {"rateCallback"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question + std::string(" ") + std::to_string(c.choice));
        ScriptedPerson person;
        person.choice = c.choice;
        start(&person);
        c.ask(*WrapperX::sharedWrapperX());
        // One round short of the delay nobody has been asked; the next round both asks the person
        // and records the answer. This pins the delay exactly and shows that the question does not
        // come inside the game's call.
        frames(DesktopHost::kAnswerFrames - 1);
        EXPECT_TRUE(person.asked.empty());
        frames(1);
        EXPECT_EQ(person.asked, Texts{c.question});
        EXPECT_EQ(answersIn(calls()), c.answers);
    }
    // The answers reached the game: one pack bought, and the rating stops the prompt.
    EXPECT_EQ(readKey(keys::coins), 500'000);
    EXPECT_EQ(readKey(keys::startupCount), -1);
    EXPECT_EQ(opensIn(calls()),
              Texts{"market://details?id=com.zentavo.kvrfishing.google: not opened: a desktop has "
                    "no handler for market links"});
}

// Headless, the host answers only when automatic answers are on; then every load, show,
// purchase and rating succeeds. Turned on, it reports the store's six products at once if the
// launch asked for them before.
TEST_F(DesktopHostTest, HeadlessItAnswersOnlyWhenAutomatic) {
    DesktopHost& host = start(nullptr);
    auto askTheRest = [] {
        WrapperX& bridge = *WrapperX::sharedWrapperX();
        bridge.requestInterstitial();
        bridge.showInterstitial();
        bridge.requestOffers();
        bridge.showOffers();
        bridge.startPurchase(kPack);
        askRate(bridge);
    };
    // The product request is the one that is held until answers are turned on; the others asked
    // before that are dropped.
    WrapperX::sharedWrapperX()->initPurchase();
    askTheRest();
    // Twice the delay, so the silence cannot be an answer that is merely late.
    frames(2 * DesktopHost::kAnswerFrames);
    EXPECT_TRUE(answersIn(calls()).empty());

    host.setAutomatic(true);
    frames(DesktopHost::kAnswerFrames);
    Texts answers = answersIn(calls());
    ASSERT_EQ(answers.size(), 6u) << "only the products, which were still waiting";
    EXPECT_EQ(answers[0],
              "onProductRequestSuccessEnd \"com.zentavo.kvrfishing.c01\" \"inapp\" \"500,000 "
              "Coins\" \"EUR\" \"€ 1.99\" 1.99");
    askTheRest();
    frames(DesktopHost::kAnswerFrames);
    answers = answersIn(calls());
    EXPECT_EQ(Texts(answers.begin() + 6, answers.end()),
              (Texts{"interstitialMsg 1", "closeInterstitialCallBack", "videoMsg 1",
                     "rewardedVideoCallBack 1", std::string("onSuccessEnd \"") + kPack + "\"",
                     "rateCallback"}));
    Utils* utils = Utils::sharedUtils();
    EXPECT_EQ(utils->products.size(), 6u);
    EXPECT_EQ(utils->iapPrice("com.zentavo.kvrfishing.c03b"), "€ 9.99");
    EXPECT_EQ(readKey(keys::startupCount), -1);
}

TEST(Addresses, OnlyWebAndMarketLinksCanBeOpened) {
    using desktop::AddressKind;
    struct Case {
        const char* address;
        AddressKind kind;
    } cases[] = {
        {"https://legal.example.com/privacy/privacy.html", AddressKind::Web},
        {"http://example.com", AddressKind::Web},
        {"HTTPS://EXAMPLE.COM", AddressKind::Web},
        {"market://details?id=com.zentavo.kvrfishing.google", AddressKind::Market},
        {"https://", AddressKind::Refused},
        {"market:", AddressKind::Refused},
        {"", AddressKind::Refused},
        {"javascript:alert(1)", AddressKind::Refused},
        {"file:///etc/passwd", AddressKind::Refused},
        {"-https://example.com", AddressKind::Refused},
        {"https://example.com/a b", AddressKind::Refused},
        {"https://example.com/\n--help", AddressKind::Refused},
        {"ftp://example.com", AddressKind::Refused},
    };
    for (const Case& c : cases) EXPECT_EQ(desktop::addressKind(c.address), c.kind) << c.address;
}

// A web address opens for a person at the window; a market link, another scheme, or anything
// headless is only recorded, with the reason.
TEST_F(DesktopHostTest, OnlyWebAddressesOpenAndOnlyForAPerson) {
    ScriptedPerson person;
    Texts opened;
    auto openAll = [&](DesktopHost& host) {
        // Stands in for the real browser, so the test opens nothing. The function it returns is
        // asked for the outcome: a text means the opening has ended, and an empty one that it
        // succeeded.
        host.browser = [&](const std::string& address, std::string&) {
            opened.push_back(address);
            return desktop::BrowserAnswer([] { return std::optional<std::string>(""); });
        };
        for (const char* address :
             {"https://example.com/terms", "market://details?id=x", "file:///etc/passwd"})
            WrapperX::sharedWrapperX()->openUrl(address);
    };
    openAll(start(&person));
    frames(1);  // the browser's answer, recorded after the others
    EXPECT_EQ(opened, Texts{"https://example.com/terms"});
    // The two links that are not opened are recorded within openUrl, the web address only when a
    // frame has fetched the browser's answer, so it comes last though it was asked first.
    EXPECT_EQ(opensIn(calls()),
              (Texts{"market://details?id=x: not opened: a desktop has no handler for market links",
                     "file:///etc/passwd: refused: not an http, https or market link",
                     "https://example.com/terms: opened in the browser"}));
    opened.clear();
    openAll(start(nullptr));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(opensIn(calls())[0],
              "https://example.com/terms: recorded only: headless, nothing is opened");
    // Three addresses for each of two hosts: the log is not emptied by start(), as host.jsonl is.
    EXPECT_EQ(log.countContaining("host: open "), 6u);
}

// The opener has the last word: its answer is the outcome, recorded once it has ended.
TEST_F(DesktopHostTest, AnAddresssOutcomeIsWhatTheOpenerAnswered) {
    TempFolder temp;
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The folder goes in front of PATH, so the script written below is found before an installed
    // xdg-open.
    setenv("PATH", (temp.path().string() + ":" + path).c_str(), 1);
    // opener is the body of a shell script and outcome the text recorded after the address. In the
    // last case $$ is the script's own process number, so it kills itself and ends by a signal
    // instead of an exit code.
    const struct Case {
        const char* opener;
        const char* outcome;
    } cases[] = {
        {"exit 0", "opened in the browser"},
        {"echo 'no method available' >&2; exit 3",
         "not opened: xdg-open found no program to open it"},
        {"exit 4", "not opened: xdg-open failed (exit 4)"},
        {"kill -9 $$", "not opened: xdg-open ended by signal 9"},
    };
    ScriptedPerson person;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        const std::string opener = temp.write("xdg-open", std::string("#!/bin/sh\n") + c.opener);
        chmod(opener.c_str(), 0755);
        start(&person);
        WrapperX::sharedWrapperX()->openUrl("https://legal.example.com/legal/terms.html");
        // A real process runs here, so frames alone are not enough: each round polls once and
        // sleeps 10 ms, at least 2 seconds over 200 rounds before giving up. The loop ends as soon
        // as an outcome is recorded.
        for (int i = 0; i < 200 && opensIn(calls()).empty(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(opensIn(calls()),
                  Texts{std::string("https://legal.example.com/legal/terms.html: ") + c.outcome});
    }
    setenv("PATH", path.c_str(), 1);
}

// The browser is started as xdg-open with the address as its one argument: no shell reads it,
// and the child holds none of the game's open files.
TEST(OpenInBrowser, TheAddressIsOneArgumentAndNoShellSeesIt) {
    TempFolder temp;
    // Writes down how many arguments it got, then the first one, then "leaked" if descriptor 57 is
    // open in it; $0.args puts the file beside the script.
    std::string script = temp.write(
        "xdg-open",
        "#!/bin/sh\n"
        "{ echo \"$#\"; echo \"$1\"; [ -e /proc/$$/fd/57 ] && echo leaked; } > \"$0.args\"\n");
    chmod(script.c_str(), 0755);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (temp.path().string() + ":" + path).c_str(), 1);
    int held = open(script.c_str(), O_RDONLY);
    // A descriptor made by dup2 is not closed on exec, so the child would inherit 57 unless the
    // launch closes it.
    ASSERT_EQ(dup2(held, 57), 57);

    // A shell reading this would run the substitutions and create the file pwned; ${IFS} gives
    // touch its gap without a space in the address.
    const std::string address =
        "https://example.com/?a=$(touch${IFS}" + temp.file("pwned") + ")&b=`id`;echo|cat";
    std::string error;
    EXPECT_TRUE(desktop::openInBrowser(address, error)) << error;
    const std::string args = temp.file("xdg-open.args");
    // The search starts at index 2, past "1\n", so it waits for the line break that ends the
    // address, not the one after the count. It gives up after 200 rounds of 25 ms, about 5
    // seconds.
    for (int i = 0; i < 200 && readWholeFile(args).find('\n', 2) == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_EQ(readWholeFile(args), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(temp.file("pwned")));

    close(57);
    close(held);
    setenv("PATH", "/nonexistent", 1);
    EXPECT_FALSE(desktop::openInBrowser("https://example.com", error));
    EXPECT_NE(error.find("xdg-open"), std::string::npos) << error;
    setenv("PATH", path.c_str(), 1);
}

// Whatever the game or a hostile host hands over, every line of the files stays one valid
// JSON document with the texts as they were (bytes that are not UTF-8 become U+FFFD).
TEST_F(DesktopHostTest, HostileTextsKeepEveryLineValid) {
    start(nullptr);
    const std::string huge(200'000, 'x');
    const Texts texts = {"", "quote \" and backslash \\", "line\nbreak\ttab\x01", huge,
                         "Fang: 5 \xd0\xa0\xd0\xab\xd0\x91 \xd9\x85"};
    // Each text goes into three places of its line: the event's name, a value and a key.
    for (const std::string& text : texts)
        Utils::sharedUtils()->sendFlurry(text, {{"value", text}, {text, "0"}});
    Utils::sharedUtils()->sendFlurry("Bad", {{"value", "\xff\xfe ok \xc3"}});

    std::vector<rapidjson::Document> lines = readJsonLines(analytics());
    // 5 texts and the one with broken bytes make 6 lines; a line break written unescaped would
    // split one of them.
    ASSERT_EQ(lines.size(), texts.size() + 1);
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(lines[i]["event"].GetString(), texts[i]);
        EXPECT_EQ(lines[i]["params"]["value"].GetString(), texts[i]);
        EXPECT_TRUE(lines[i]["params"].HasMember(texts[i].c_str()));
    }
    // 0xff, 0xfe and the 0xc3 with nothing after it each become one U+FFFD, three in all; the text
    // between them stays.
    EXPECT_STREQ(lines.back()["params"]["value"].GetString(),
                 "\xef\xbf\xbd\xef\xbf\xbd ok \xef\xbf\xbd");
    EXPECT_EQ(readJsonLines(calls()).size(), texts.size() + 1) << "each one a host call too";
}

}  // namespace
