// A session played through the JNI bridge against the test JVM's host class, once with a host
// that answers inside each call, as some store and ad libraries do, and once with one that
// answers from a thread of its own 30 ms later: the game must come out of both the same.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/AppDelegate.h"
#include "data/PersistedKeys.h"
#include "data/Promotion.h"
#include "data/Utils.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/FolderAssetReader.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "platform/AdsHandler.h"
#include "tests/jni/TestJvm.h"

namespace {

// What a session leaves behind.
struct Outcome {
    int coins = 0;
    std::string storedKeys;  // every row of the store's file, "key type value" a line
    std::string hostCalls;
};

// Every row of the store's file, through a connection of its own.
std::string storedRows(const std::string& path) {
    sqlite3* db = nullptr;
    std::string rows;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path;
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv ORDER BY key", -1, &select, nullptr);
    while (select && sqlite3_step(select) == SQLITE_ROW) {
        for (int column = 0; column < 3; ++column) {
            const auto* text = sqlite3_column_text(select, column);
            rows += text ? reinterpret_cast<const char*>(text) : "NULL";
            rows += column < 2 ? ' ' : '\n';
        }
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

class HostSessionTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override { ASSERT_NE(jvm.env(), nullptr); }

    // The player's session from a fresh installation: the terms, a cast whose catch is
    // collected five times over after a rewarded video, the rate prompt, the quit dialog with an
    // interstitial that went stale meanwhile, and a coin pack bought in the shop.
    Outcome play(const char16_t* answers) {
        const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                           ("fishing-host-session-" + std::to_string(getpid()));
        std::filesystem::remove_all(data);
        engine::FileUtils::shared().setWritablePath(data.string());
        engine::FolderAssetReader::install({FISHING_ASSET_DIR});
        engine::KeyValueStore::purgeShared();
        Utils::purgeUtils();
        setPromotionAddress("");
        engine::Random::shared().seed(1);
        engine::Clock::shared().useVirtual(1'735'689'600.0);
        director->reset();
        director->setDesignResolutionSize(640, 1136);
        director->setFrameSize({640, 1136});
        AdsHandler::getShared() = AdsHandler();
        jvm.call("reset", "()V");
        jvm.call("storeSells",
                 u"com.zentavo.kvrfishing.c01b com.zentavo.kvrfishing.c02b "
                 u"com.zentavo.kvrfishing.c03b");
        jvm.call("answer", std::u16string_view(answers));
        // The next return to Ready asks for a rating.
        writeKey(keys::startupCount, 10);
        flushKeys();

        nativeEntryPoint();
        EXPECT_TRUE(currentApplication()->applicationDidFinishLaunching());
        wait(4.5f);     // the logo screens, then the terms over the intro
        tap(320, 200);  // accepted
        wait(0.5f);
        tap(320, 600);  // the intro skipped
        wait(1);
        tap(120, 600);  // a cast, its catch presented in the reward dialog
        wait(7);
        tap(320, 486);  // COLLECT x5: the video pays out
        wait(9);        // the payout; back in Ready, the rate prompt
        engine::Clock::shared().advance(301);
        back();  // the quit dialog, and an interstitial, loaded anew first
        wait(1);
        tap(20, 20);  // stays
        wait(1);
        tap(320, 1071);  // the coin box opens the shop
        wait(2);
        tap(320, 806);  // the first pack
        wait(3);
        back();
        wait(1);

        Outcome outcome;
        outcome.coins = Utils::sharedUtils()->coins;
        engine::KeyValueStore::shared().flush();
        outcome.storedKeys = storedRows(engine::KeyValueStore::shared().path());
        outcome.hostCalls = jvm.takeCalls();
        destroyApplication();
        director->reset();
        Utils::purgeUtils();
        engine::KeyValueStore::purgeShared();
        std::filesystem::remove_all(data);
        EXPECT_EQ(jvm.takeOutput(), "") << "the VM complained";
        return outcome;
    }

    // Frames of 1/60 s; an answer the host gives later has arrived before each, so it lands in
    // the frame after the call, whatever the machine's speed.
    void wait(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            jvm.call("awaitAnswers", "()V");
            director->mainLoop(kFrame);
        }
    }
    void tap(float x, float y) {
        auto& events = director->getEventDispatcher();
        events.dispatchTouch(engine::TouchPhase::Began, 0, {x, y});
        wait(kFrame);
        events.dispatchTouch(engine::TouchPhase::Ended, 0, {x, y});
    }
    void back() {
        auto& events = director->getEventDispatcher();
        events.dispatchKey(engine::KeyCode::Back, true);
        events.dispatchKey(engine::KeyCode::Back, false);
    }

    TestJvm& jvm = TestJvm::shared();
    engine::Director* director = engine::Director::getInstance();
};

TEST_F(HostSessionTest, AHostAnsweringInsideTheCallPlaysTheSameSessionAsOneAnsweringLater) {
    const Outcome later = play(u"later");
    const Outcome inside = play(u"same thread");

    // The session did what it set out to: five times the catch and the pack paid, the rating
    // kept for good, the interstitial shown at the quit dialog.
    EXPECT_EQ(later.coins, 5 * 500 + 1'000'000);
    EXPECT_NE(later.storedKeys.find("saved_startup_count 0 -1\n"), std::string::npos)
        << later.storedKeys;
    for (const char* call : {"consentGDPR", "showOffers", "checkRate ",
                             "startPurchase com.zentavo.kvrfishing.c01b", "showInterstitial"}) {
        EXPECT_NE(later.hostCalls.find(call), std::string::npos) << call << "\n" << later.hostCalls;
    }

    EXPECT_EQ(inside.coins, later.coins);
    EXPECT_EQ(inside.storedKeys, later.storedKeys);
    EXPECT_EQ(inside.hostCalls, later.hostCalls);
}

}  // namespace
