// The cross-promotion download against a real HTTP server on 127.0.0.1: what each answer leaves
// in the store and in the icon file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "data/PersistedKeys.h"
#include "data/Promotion.h"
#include "data/Utils.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/FolderAssetReader.h"
#include "engine/HttpClient.h"
#include "engine/Scene.h"
#include "engine/TaskQueue.h"
#include "tests/data/FreshInstall.h"
#include "tests/engine/CapturedLog.h"
#include "tests/engine/LoopbackHttpServer.h"

namespace {

using namespace std::chrono_literals;

std::string fixture(const std::string& name) {
    std::string bytes;
    engine::FolderAssetReader::readFile(FISHING_TEST_DATA_DIR "/" + name, bytes);
    return bytes;
}

// Everything the download may change.
struct Saved {
    // The order matters: saved() fills these fields by position, and swapped strings would still
    // compile.
    std::string url, icon, iconPath, game;
    int lastUpdate;
    // The picture's bytes, not only its path, so that a file overwritten in place counts as a
    // change.
    std::string iconFile;
    // Defaulted, so a field added later is compared without further work.
    bool operator==(const Saved&) const = default;
};

// Prints the picture's size only, as its binary content would make a failure unreadable.
void PrintTo(const Saved& s, std::ostream* out) {
    *out << "url '" << s.url << "' icon '" << s.icon << "' path '" << s.iconPath << "' game '"
         << s.game << "' time " << s.lastUpdate << " file of " << s.iconFile.size() << " bytes";
}

// A test describes a promotion on the local server, fetches it and compares saved() with what it
// expects. Requests run beside the test thread, and their results are taken in through the
// main-thread queue, which fetch() drains.
class PromotionTest : public FreshInstall {
  public:  // the cases' lambdas arrange through it
    void SetUp() override {
        FreshInstall::SetUp();
        // Short limits, so that a fault fails the test instead of hanging it.
        engine::HttpClient::shared().setTimeouts(2, 5);
        director = engine::Director::getInstance();
        director->reset();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        // Runs one frame with no time passing, so that the director has dealt with the new scene
        // before a listener is tied to it.
        director->mainLoop(0);
        // Counts the announcements rather than noting that there was one, so a double announcement
        // is caught as well.
        director->getEventDispatcher().addCustomEventListener(
            "notif_update_zup_icon", [this](engine::EventCustom*) { ++announced; }, scene);
        utils = Utils::sharedUtils();
        // Served anew at each SetUp, which also undoes what an earlier failure case put at
        // /new.png.
        server.answer("/old.png", HttpAnswer::ok(oldPicture));
        server.answer("/new.png", HttpAnswer::ok(newPicture));
    }
    void TearDown() override {
        engine::HttpClient& client = engine::HttpClient::shared();
        // The client goes first and the queue is drained after it, so an answer handed over late
        // runs here, while the director and the store still exist, and not in the next test.
        client.shutdown();
        engine::mainThreadQueue().drain();
        // The client is shared by all tests in the process, so limits shortened here or by a case
        // would otherwise leak into the tests that follow. A default Limits object supplies the
        // usual values.
        const engine::HttpClient::Limits defaults;
        client.setTimeouts(defaults.connectSeconds, defaults.totalSeconds);
        client.setMaxBodyBytes(defaults.maxBodyBytes);
        director->reset();
        FreshInstall::TearDown();
    }

    // Builds a complete description. extra lands between the last value and the closing brace, so
    // it must bring its own leading comma, as in , "pad": "xxx".
    std::string description(const std::string& iconPath, const std::string& extra = "") const {
        return R"({"url": "https://store.example.com/new", "icon": ")" + server.url(iconPath) +
               R"(", "game": "kvrnew")" + extra + "}";
    }
    void describe(const std::string& document) {
        server.answer("/zup_cdn/kvrfish.json", HttpAnswer::ok(document));
    }

    // Asks for the description and waits until the fetch has ended.
    void fetch(const std::string& path = "/zup_cdn/kvrfish.json") {
        utils->handleJson(server.url(path));
        // Uses the steady clock, not the game's, so the limit is real time. Ten seconds is longer
        // than the five SetUp allows one request.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (utils->promotionFetching && std::chrono::steady_clock::now() < deadline) {
            // No director frames run during the wait, so the test has to drain the queue itself
            // for the fetch to make progress and end.
            engine::mainThreadQueue().drain();
            std::this_thread::sleep_for(2ms);
        }
        ASSERT_FALSE(utils->promotionFetching) << "the fetch never ended";
    }

    // The state a player has after an earlier download of the old game's icon.
    void installOldPromotion() {
        // Each value differs from the one a new description brings, so a field wrongly kept or
        // wrongly replaced shows up in the comparison.
        writeKey(keys::zupUrl, "https://store.example.com/old");
        writeKey(keys::zupIcon, server.url("/old.png"));
        // Despite its name this key holds the path of the icon file on disk; the web address is
        // under zupIcon.
        writeKey(keys::zupIconUrl, Utils::promotionIconPath());
        writeKey(keys::zupGame, "kvrold");
        // An early time that now() does not give, so a renewed time can be told from one left
        // alone.
        writeKey(keys::zupLastUpdate, 123);
        flushKeys();
        ASSERT_TRUE(engine::FileUtils::shared().writeFile(Utils::promotionIconPath(), oldPicture));
    }

    // Takes a picture of the state through the store's keys and the icon file, and not through
    // fields of Utils, so it shows what was written.
    static Saved saved() {
        std::string file;
        engine::FolderAssetReader::readFile(Utils::promotionIconPath(), file);
        return {readKey(keys::zupUrl),  readKey(keys::zupIcon),       readKey(keys::zupIconUrl),
                readKey(keys::zupGame), readKey(keys::zupLastUpdate), file};
    }
    int now() const { return static_cast<int>(utils->lowresTime()); }

    // Two different pictures, so the bytes on disk tell which of them was saved last.
    const std::string oldPicture = fixture("particles/spark.png");
    const std::string newPicture = fixture("skeleton/stick.png");
    // The server belongs to the fixture object and outlives the TearDown and SetUp calls of the
    // failure loop. Answers stay until replaced, so each failure case sets the one for the
    // description itself.
    LoopbackHttpServer server;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    Utils* utils = nullptr;
    // SetUp does not clear this. The failure loop expects 0 throughout, so one stray announcement
    // fails the later cases too.
    int announced = 0;
};

TEST_F(PromotionTest, ANewIconIsFetchedOnceSavedAndAnnounced) {
    installOldPromotion();
    describe(description("/new.png"));
    // Starts a fetch without draining the queue, so it is still running when fetch() asks a second
    // time.
    utils->handleJson(server.url("/zup_cdn/kvrfish.json"));
    fetch();  // asked again while the first fetch runs: nothing more is requested
    EXPECT_EQ(server.requests("/zup_cdn/kvrfish.json"), 1);
    EXPECT_EQ(server.requests("/new.png"), 1);
    EXPECT_EQ(saved(), (Saved{"https://store.example.com/new", server.url("/new.png"),
                              Utils::promotionIconPath(), "kvrnew", now(), newPicture}));
    // Two requests to the game, one fetch, one announcement.
    EXPECT_EQ(announced, 1);
    // Reopens the store, so the value read next comes from the file and not from memory.
    restartStore();
    EXPECT_EQ(readKey(keys::zupIconUrl), Utils::promotionIconPath()) << "flushed";
    // The picture is first written under a temporary name ending in the process id; none may be
    // left behind after success.
    EXPECT_FALSE(
        std::filesystem::exists(Utils::promotionIconPath() + ".tmp-" + std::to_string(getpid())));
}

TEST_F(PromotionTest, AnUnchangedIconIsOnlyConfirmed) {
    installOldPromotion();
    describe(R"({"url": "https://store.example.com/moved", "icon": ")" + server.url("/old.png") +
             R"("})");
    fetch();
    // Without a path, requests() counts everything: only the description was asked for, since its
    // icon address equals the stored one.
    EXPECT_EQ(server.requests(), 1) << "no second request";
    EXPECT_EQ(saved(), (Saved{"https://store.example.com/moved", server.url("/old.png"),
                              Utils::promotionIconPath(), "kvrold", now(), oldPicture}))
        << "a description without \"game\" keeps the stored one";
    // The link has moved, so the screens are told even though the picture is the same.
    EXPECT_EQ(announced, 1);
}

TEST_F(PromotionTest, AFirstDownloadFetchesTheIconEvenWhenItsAddressIsKnown) {
    writeKey(keys::zupIcon, server.url("/new.png"));  // the path was cleared: no icon on disk
    flushKeys();
    describe(description("/new.png"));
    fetch();
    // A matching address alone does not spare the download; an icon path must be stored as well.
    EXPECT_EQ(server.requests("/new.png"), 1);
    EXPECT_EQ(saved().iconFile, newPicture);
    EXPECT_EQ(announced, 1);
}

// However the fetch fails, the player keeps the old game's link and picture.
TEST_F(PromotionTest, AFailedOrBrokenFetchChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(PromotionTest&)> arrange;
        // A part of the message that must appear exactly once. It ties each case to its own
        // reason, so a fetch that fails for a different one does not pass.
        const char* logged;
    };
    const Case cases[] = {
        {"a description without icon",
         [](PromotionTest& t) { t.describe(R"({"url": "https://store.example.com/new"})"); },
         "no url or icon text"},
        {"an icon that is not a string",
         [](PromotionTest& t) { t.describe(R"({"url": "u", "icon": 7})"); }, "no url or icon"},
        {"malformed JSON", [](PromotionTest& t) { t.describe(R"({"url": "u", "icon": )"); },
         "malformed JSON"},
        // 300 KB, under the size cap: a parse that recursed would run out of stack.
        {"a description nested 150,000 deep",
         [](PromotionTest& t) {
             t.describe(R"({"url": )" + std::string(150'000, '[') + std::string(150'000, ']') +
                        "}");
         },
         "description refused (JSON nested deeper than 64 levels"},
        {"a list for a root", [](PromotionTest& t) { t.describe(R"(["url", "icon"])"); },
         "not an object"},
        {"a 404 for the description",
         [](PromotionTest& t) {
             t.server.answer("/zup_cdn/kvrfish.json", HttpAnswer::failing("404 Not Found"));
         },
         "HTTP status 404"},
        {"a 404 for the icon", [](PromotionTest& t) { t.describe(t.description("/gone.png")); },
         "HTTP status 404"},
        {"a description over the size cap",
         [](PromotionTest& t) {
             // The padding alone is 5000 bytes, over the 4096 set on the next line. TearDown puts
             // the usual cap back before the next case.
             t.describe(t.description("/new.png", R"(, "pad": ")" + std::string(5000, 'x') + "\""));
             engine::HttpClient::shared().setMaxBodyBytes(4096);
         },
         "body too large"},
        {"a description that never comes",
         [](PromotionTest& t) {
             t.server.answer("/zup_cdn/kvrfish.json", HttpAnswer::stalling());
             // Replaces SetUp's limits, so the case ends after about a second, well within the ten
             // that fetch() waits.
             engine::HttpClient::shared().setTimeouts(1, 1);
         },
         "timed out"},
        {"an icon that is no image",
         [](PromotionTest& t) {
             // The status is a success, so only a look at the content can tell that this is no
             // picture.
             t.server.answer("/new.png", HttpAnswer::ok("<html>not found</html>"));
             t.describe(t.description("/new.png"));
         },
         "the icon is no image"},
        {"an empty icon",
         [](PromotionTest& t) {
             t.server.answer("/new.png", HttpAnswer::ok(""));
             t.describe(t.description("/new.png"));
         },
         "an empty icon"},
        {"an icon address holding a NUL",
         [](PromotionTest& t) {
             t.describe(R"({"url": "https://store.example.com/new", "icon": ")" +
                        t.server.url("/new.png") + R"(\u0000.txt"})");
         },
         "an icon that is no web address"},
        {"a link that is no web address",
         [](PromotionTest& t) {
             // The x delimiter is needed because the text itself contains a closing parenthesis
             // followed by a quote, which would end a plain raw string.
             t.describe(R"x({"url": "javascript:alert(1)", "icon": ")x" + t.server.url("/new.png") +
                        R"("})");
         },
         "a link that is no web address"},
        {"a link with a line break",
         [](PromotionTest& t) {
             // The raw string keeps \n as a JSON escape, so the document is well formed and the
             // line break appears only after parsing.
             t.describe(R"({"url": "https://store.example.com/new\nX: 1", "icon": ")" +
                        t.server.url("/new.png") + R"("})");
         },
         "a link that is no web address"},
        {"a file address for the icon",
         [](PromotionTest& t) {
             // Written in capitals, because schemes are case-insensitive and a comparison with
             // lower-case file: alone would miss it.
             t.describe(
                 R"({"url": "https://store.example.com/new", "icon": "FILE:///etc/passwd"})");
         },
         "an icon that is no web address"},
        {"an icon redirected to a file",
         [](PromotionTest& t) {
             // The address in the description is a proper web address and passes that check; the
             // refusal has to come from the transfer when it follows the redirect.
             t.server.redirect("/new.png", "file:///etc/passwd");
             t.describe(t.description("/new.png"));
         },
         "Protocol \"file\" not supported"},
        {"a description redirected to a file",
         [](PromotionTest& t) {
             // Points at the old icon, which exists at this moment, so the failure cannot be put
             // down to a missing file.
             t.server.redirect("/zup_cdn/kvrfish.json", "file://" + Utils::promotionIconPath());
         },
         "Protocol \"file\" not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest has already run SetUp for this test and will run TearDown after it, so tearing
        // down first keeps the calls paired while each case gets a fresh installation.
        TearDown();
        SetUp();
        installOldPromotion();
        // Taken before the fetch. It includes the time 123, so a failed fetch must not pass for an
        // update either.
        const Saved before = saved();
        c.arrange(*this);
        // Created after the setup, so only messages from this case's fetch are counted.
        CapturedLog log;
        fetch();
        EXPECT_EQ(saved(), before);
        EXPECT_EQ(announced, 0);
        EXPECT_EQ(log.countContaining(c.logged), 1u);
    }
}

// The scheme counts in either case, but something must follow the two slashes, and leading spaces
// and control characters anywhere are refused. The address with a NUL is given its length, 29 + 1
// + 4 = 34, because a string built from the bare literal would end at the NUL and be accepted.
TEST_F(PromotionTest, OnlyWebAddressesAreFetched) {
    const std::pair<std::string, bool> cases[] = {
        {"https://cdn.example.com/i.png", true},
        {"HTTP://cdn.example.com/i.png", true},
        {"http://", false},
        {"https:/cdn.example.com", false},
        {"file:///etc/passwd", false},
        {"ftp://cdn.example.com/i.png", false},
        {"", false},
        {" https://cdn.example.com", false},
        {std::string("https://cdn.example.com/i.png\0.txt", 34), false},
        {"https://cdn.example.com/i.png\r\nX-Forged: 1", false},
        {"https://cdn.example.com/\x7f", false},
    };
    for (const auto& [address, web] : cases) EXPECT_EQ(isWebAddress(address), web) << address;
}

}  // namespace
