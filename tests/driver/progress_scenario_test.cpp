// The player's coins through the headless driver, where several things change them close
// together: a purchase answered while the fishing screen shows, an upgrade during the coin roll,
// a tap right after a collect, a pack tapped again while its purchase runs. The coin box and the
// store agree after every step, and no credit is lost or made twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameLoopSession.h"
#include "HostLines.h"
#include "data/PersistedKeys.h"
#include "tests/engine/CapturedLog.h"

namespace {

using Texts = std::vector<std::string>;

const std::string kPrefix = "com.zentavo.kvrfishing.";
constexpr int kCollect = 31, kCoinBox = 92, kWordHunt = 95, kLength = 21;
constexpr int kReady = 1, kCasting = 2, kReeling = 3;
constexpr int kFirstPack = 601;
constexpr int kWordPrize = 10'000;

class ProgressScenario : public ::testing::Test {
  protected:
    // The fishing screen's layer in the running scene, or null (another screen shows).
    static const rapidjson::Value* fishing(const rapidjson::Document& dump) {
        return findIn(dump["scene"], [](const rapidjson::Value& n) {
            return n["type"].GetString() == std::string("GameScene");
        });
    }
    int state() const {
        rapidjson::Document dump = game->tree();
        const rapidjson::Value* layer = fishing(dump);
        return layer ? static_cast<int>((*layer)["state"].GetDouble()) : 0;
    }
    // What the fishing screen's coin box shows.
    int shownCoins() const {
        rapidjson::Document dump = game->tree();
        const rapidjson::Value* layer = fishing(dump);
        const rapidjson::Value* box = layer ? findTagged(*layer, "CrystalsBox", kCoinBox) : nullptr;
        const rapidjson::Value* label =
            box ? findIn(*box, [](const rapidjson::Value& n) { return n.HasMember("text"); })
                : nullptr;
        return label ? coinsOf((*label)["text"].GetString()) : -1;
    }
    bool waitForState(int wanted, float seconds) {
        return game->waitFor([&] { return state() == wanted; }, seconds);
    }
    // The coin box at rest shows the stored balance.
    void expectAgreement(int coins) {
        EXPECT_EQ(readKey(keys::coins), coins);
        EXPECT_EQ(shownCoins(), coins) << "the coin box";
    }
    int purchasesStarted() const {
        const Texts calls = callsIn(game->folder().file("data/host.jsonl"));
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const auto& c) {
            return c.starts_with("startPurchase \"");
        }));
    }
    // A cast swept through the fish, its catch collected; the coins it paid, once the coin box
    // has stopped counting.
    int castAndCollect() {
        game->castUntilTheDialog(true);
        const int offered = static_cast<int>(offer(1));
        EXPECT_TRUE(game->tapTagged("GameButton", kCollect));
        EXPECT_TRUE(waitForState(kReady, 6));
        EXPECT_TRUE(game->run("wait 4.5\n"));  // the longest roll is 4 s
        return offered;
    }
    // What the reward dialog of that kind offers, or -1 when none is open.
    double offer(int kind) const {
        rapidjson::Document dump = game->tree();
        const rapidjson::Value* dialog = findTagged(dump["scene"], "CollectAlert", kind);
        return dialog ? (*dialog)["amount"].GetDouble() : -1;
    }
    void buyLength() {
        ASSERT_TRUE(game->tapTagged("GameButton", kLength));
        ASSERT_TRUE(game->run("wait 0.5\n"));
    }

    std::unique_ptr<GameLoopSession> game = std::make_unique<GameLoopSession>();
};

// A pack bought while the fishing screen shows (its answer arriving during the intro, in the
// Ready state, or some time after the shop closed) stays in the balance through the casts,
// upgrades and payouts that follow.
TEST_F(ProgressScenario, APurchaseAnsweredOnTheFishingScreenIsKept) {
    enum class Step { Cast, Upgrade };
    struct Case {
        const char* name;
        int coins;
        const char* pack;
        int packCoins;
        bool duringIntro;
        bool throughTheShop;  // bought in the shop, answered 30 s after it closed
        std::vector<Step> then;
    } cases[] = {
        {"ready, then a cast and an upgrade",
         1000,
         "c01",
         500'000,
         false,
         false,
         {Step::Cast, Step::Upgrade}},
        {"ready, then an upgrade", 600, "c01b", 1'000'000, false, false, {Step::Upgrade}},
        {"during the intro", 1000, "c01", 500'000, true, false, {Step::Cast}},
        {"30 s after the shop closed", 100, "c03b", 7'000'000, false, true, {Step::Cast}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game = std::make_unique<GameLoopSession>();
        const std::string answer = "host onSuccessEnd " + kPrefix + c.pack + "\nwait 0.2\n";
        game->prepare("store set saved_coins int " + std::to_string(c.coins) + "\n");
        game->toReady(c.duringIntro ? answer : "");
        ASSERT_EQ(state(), kReady) << game->errors();
        if (c.throughTheShop) {
            ASSERT_NO_FATAL_FAILURE(game->reportProducts());
            ASSERT_NO_FATAL_FAILURE(game->openShop());
            ASSERT_TRUE(game->tapPack(kFirstPack + 2));
            ASSERT_TRUE(game->run("back\nwait 30\n"));
            ASSERT_EQ(state(), kReady);
        }
        if (!c.duringIntro) {
            ASSERT_TRUE(game->run(answer));
        }
        int coins = c.coins + c.packCoins;
        ASSERT_NO_FATAL_FAILURE(expectAgreement(coins));
        for (Step step : c.then) {
            if (step == Step::Cast) {
                coins += castAndCollect();
            } else {
                ASSERT_NO_FATAL_FAILURE(buyLength());
                coins -= 500;
            }
            ASSERT_NO_FATAL_FAILURE(expectAgreement(coins));
        }
    }
}

// The word prize is paid by its COLLECT: a tap 0.2 s later, on the water (a cast) or on the
// boat's offline end (the offline dialog), neither loses it nor pays it twice, and the cast goes
// on.
TEST_F(ProgressScenario, TheWordPrizeIsKeptThroughATapRightAfterItsCollect) {
    for (bool offlineEnd : {false, true}) {
        SCOPED_TRACE(offlineEnd ? "on the offline end" : "on the water");
        game = std::make_unique<GameLoopSession>();
        // An hour away at 5 coins a minute: 300 to collect at the boat's right end.
        const int now = headlessStartMinute();
        game->ready(
            "store set saved_coins int 1000\n"
            "store set saved_found_word string fish\nstore set saved_completed_word int 1\n"
            "store set saved_offline_date float " +
            std::to_string(now - 60) + "\n");
        if (offlineEnd) {
            ASSERT_TRUE(game->run("drag 620 600 -1400 600 0.5\nwait 0.3\n"));
        }
        ASSERT_TRUE(game->tapTagged("MenuItem", kWordHunt));
        ASSERT_EQ(offer(3), kWordPrize);
        ASSERT_TRUE(game->tapTagged("GameButton", kCollect));  // then 0.2 s
        ASSERT_TRUE(game->run(offlineEnd ? "tap 320 600\n" : "tap 100 600\n"));
        ASSERT_TRUE(game->run("wait 1\n"));
        rapidjson::Document dump = game->tree();
        EXPECT_NE(findText(dump["scene"], "+10000"), nullptr) << "the payout shows the prize";
        EXPECT_EQ(readKey(keys::coins), 1000 + kWordPrize);
        if (!offlineEnd) {
            const int cast = state();
            EXPECT_TRUE(cast == kCasting || cast == kReeling) << "the cast goes on: " << cast;
            EXPECT_TRUE(waitForState(kReeling, 5));
            continue;
        }
        ASSERT_EQ(offer(2), 300) << "the offline dialog the tap opened";
        ASSERT_TRUE(game->tapTagged("GameButton", kCollect));
        ASSERT_TRUE(waitForState(kReady, 6));
        ASSERT_TRUE(game->run("wait 4.5\n"));
        EXPECT_EQ(offer(2), -1);
        expectAgreement(1000 + kWordPrize + 300);
    }
}

// A pack tapped again while its purchase runs starts nothing more; the store's answer credits
// it once, and the next tap buys again.
TEST_F(ProgressScenario, OnePurchaseAtATime) {
    game->ready("store set saved_coins int 100\n");
    ASSERT_NO_FATAL_FAILURE(game->reportProducts());
    ASSERT_NO_FATAL_FAILURE(game->openShop());
    CapturedLog log;
    for (int tap = 0; tap < 3; ++tap) {
        ASSERT_TRUE(game->tapPack(kFirstPack));
        ASSERT_TRUE(game->run("wait 0.1\n"));  // 0.3 s between taps
    }
    EXPECT_EQ(purchasesStarted(), 1);
    EXPECT_EQ(log.countContaining("in flight: refused"), 2u) << log.text();
    ASSERT_TRUE(game->run("host onSuccessEnd " + kPrefix + "c01b\nwait 0.5\n"));
    EXPECT_EQ(readKey(keys::coins), 1'000'100);
    EXPECT_EQ(readKey(keys::numPurchases), 1);
    ASSERT_TRUE(game->run("wait 3\n"));  // the burst is over
    ASSERT_TRUE(game->tapPack(kFirstPack));
    EXPECT_EQ(purchasesStarted(), 2);
}

// The coin roll of a payout counts up to the balance and never past it: an upgrade bought while
// it counts makes it go on from what it shows to the lower balance.
TEST_F(ProgressScenario, TheCoinRollNeverShowsMoreThanTheBalance) {
    game->ready(
        "store set saved_coins int 1000\n"
        "store set saved_found_word string fish\nstore set saved_completed_word int 1\n");
    ASSERT_TRUE(game->tapTagged("MenuItem", kWordHunt));
    ASSERT_TRUE(game->tapTagged("GameButton", kCollect));
    ASSERT_TRUE(game->run("wait 1\n"));  // the plain ending's payout began 0.5 s after the tap
    const int before = shownCoins();
    ASSERT_GT(before, 1000) << "counting";
    ASSERT_LT(before, 1000 + kWordPrize) << "still counting";
    ASSERT_TRUE(game->tapTagged("GameButton", kLength));
    EXPECT_EQ(readKey(keys::coins), 1000 + kWordPrize - 500);
    int shown = before, risen = 0;
    for (int frame = 0; frame < 100; ++frame) {
        ASSERT_TRUE(game->run("wait 0.05\n"));
        const int now = shownCoins();
        ASSERT_LE(now, readKey(keys::coins)) << "frame " << frame;
        risen += now > shown;
        shown = now;
    }
    EXPECT_GT(risen, 0) << "the roll went on after the upgrade";
    EXPECT_EQ(state(), kReady);
    expectAgreement(1000 + kWordPrize - 500);
}

}  // namespace
