// The game loop through the headless driver: a cast, its catch dialog and payout, the upgrades,
// the offline earnings, Mega Fish mode and the word hunt. Taps find their targets in the tree
// dump by type and tag, as a scenario script would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameLoopSession.h"
#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "dialogs/CollectAlert.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/FishSprite.h"
#include "game/GameScene.h"
#include "game/WaterBackground.h"
#include "host/Ads.h"
#include "host/AdsListener.h"
#include "tests/support/StoredProgress.h"
#include "widgets/CrystalsBox.h"
#include "widgets/GameButton.h"

namespace {

constexpr int kCollect = 31, kCollectWithVideo = 32, kClose = 39, kWordHunt = 95;
constexpr int kLength = 21, kOffline = 23;

class GameLoop : public ::testing::Test {
  protected:
    void ready(const std::string& storeLines = "") { game->ready(storeLines); }
    GameScene& screen() { return *game->game(); }
    int shownCoins() { return coinsOf(screen().coinBox()->coinsLabel->getString()); }
    std::unique_ptr<GameLoopSession> game = std::make_unique<GameLoopSession>();
};

// The catch dialog offers the cast's amount; COLLECT rolls the counter up, stores exactly that
// much more, and the record line says whether it beat the stored record.
TEST_F(GameLoop, CollectPaysTheCatchAndShowsTheRecord) {
    struct Case {
        int recordBelowAmount;  // the stored record: the amount minus this
        const char* line;       // null: "TOP: " and the record
    } cases[] = {{1, "NEW RECORD!"}, {0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recordBelowAmount);
        game = std::make_unique<GameLoopSession>();
        ready("store set saved_coins int 1000\nstore set saved_accept int 1\n");
        ASSERT_NO_FATAL_FAILURE(game->castUntilTheDialog(true));
        const int amount = screen().collectAmount();
        ASSERT_GT(amount, 0);
        rapidjson::Document dump = game->tree();
        const rapidjson::Value* dialog = findTagged(dump["scene"], "CollectAlert", 1);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ((*dialog)["amount"].GetDouble(), amount);
        EXPECT_FALSE((*dialog)["videoOffered"].GetBool()) << "no ads here: no video button";
        const int record = amount - c.recordBelowAmount;
        ASSERT_TRUE(game->run("store set saved_top_catch int " + std::to_string(record) + "\n"));

        ASSERT_TRUE(game->tapTagged("GameButton", kCollect));
        EXPECT_EQ(screen().openRewardDialog(), nullptr);
        // The counter climbs through values between the old and the new balance.
        int previous = 1000, steps = 0;
        for (int i = 0; i < 100 && shownCoins() != 1000 + amount; ++i) {
            ASSERT_TRUE(game->run("wait 0.05\n"));
            EXPECT_GE(shownCoins(), previous);
            steps += shownCoins() > previous && shownCoins() < 1000 + amount;
            previous = shownCoins();
        }
        EXPECT_EQ(shownCoins(), 1000 + amount);
        EXPECT_GE(steps, std::min(amount, 80) / 2);
        EXPECT_EQ(readKey(keys::coins), 1000 + amount);
        const std::string line = c.line ? c.line : "TOP: " + std::to_string(record);
        rapidjson::Document during = game->tree();
        EXPECT_NE(findText(during["scene"], line), nullptr) << line;
        EXPECT_EQ(readKey(keys::topCatch), amount);
        // Both endings come back to Ready within the celebration's 4 s.
        EXPECT_TRUE(game->waitFor([&] { return screen().state() == GameScene::kReady; }, 5));
    }
}

TEST_F(GameLoop, ACastWithNothingCaughtOffersZeroAndPaysNothing) {
    ready("store set saved_coins int 700\nstore set saved_top_catch int 40\n");
    ASSERT_NO_FATAL_FAILURE(game->castUntilTheDialog(false));
    CollectAlert* dialog = screen().openRewardDialog();
    EXPECT_FALSE(dialog->amountLabel->isVisible());
    ASSERT_TRUE(game->tapTagged("GameButton", kCollect));
    ASSERT_TRUE(game->run("wait 1\n"));
    rapidjson::Document dump = game->tree();
    EXPECT_NE(findText(dump["scene"], "+0"), nullptr);
    EXPECT_NE(findText(dump["scene"], "TOP: 40"), nullptr);
    ASSERT_TRUE(game->run("wait 3\n"));
    EXPECT_EQ(screen().state(), GameScene::kReady);
    EXPECT_EQ(readKey(keys::coins), 700);
    EXPECT_EQ(shownCoins(), 700);
    EXPECT_EQ(readKey(keys::topCatch), 40);
}

// Buying a step: the price exactly paid leaves 0 and raises the step; one coin short, or the
// last step whatever the balance, shows its message and changes nothing.
TEST_F(GameLoop, UpgradesPayTheirPriceOrSayWhyNot) {
    struct Case {
        int coins;
        int step;
        const char* button;  // the visible one of the pair: green or purple
        const char* title;   // the message, or null for a purchase
    } cases[] = {
        {500, 1, "open", nullptr},
        {499, 1, "shut", "Not enough Coins!"},
        {2'000'000'000, 46, "shut", "Not Allowed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        game = std::make_unique<GameLoopSession>();
        ready("store set saved_coins int " + std::to_string(c.coins) +
              "\nstore set saved_length_step int " + std::to_string(c.step) + "\n");
        EXPECT_EQ(screen().upgradeButton(kLengthUpgrade, true)->isVisible(),
                  std::string(c.button) == "open");
        EXPECT_EQ(screen().upgradeButton(kLengthUpgrade, false)->isVisible(),
                  std::string(c.button) == "shut");
        ASSERT_TRUE(game->tapTagged("GameButton", kLength));
        ASSERT_TRUE(game->run("wait 0.5\n"));
        rapidjson::Document dump = game->tree();
        const rapidjson::Value* message = findIn(dump["scene"], [](const rapidjson::Value& n) {
            return n["type"].GetString() == std::string("GenericAlert");
        });
        if (c.title) {
            ASSERT_NE(message, nullptr);
            EXPECT_NE(findText(*message, c.title), nullptr);
            EXPECT_EQ(readKey(keys::coins), c.coins);
            EXPECT_EQ(readKey(keys::lengthStep), c.step);
        } else {
            EXPECT_EQ(message, nullptr);
            EXPECT_EQ(readKey(keys::coins), 0);
            EXPECT_EQ(readKey(keys::lengthStep), 2);
            // The refreshed pair shows the next step (60 M for 1000) in purple: 0 coins left.
            EXPECT_TRUE(screen().upgradeButton(kLengthUpgrade, false)->isVisible());
            EXPECT_EQ(screen().upgradeButton(kLengthUpgrade, false)->valueLabel->getString(),
                      "70 M\n$ 1.000");
        }
    }
}

// At the last step nothing more is for sale: each pair shows what the line has now, and that the
// upgrade is complete, in place of a next step the table does not have.
TEST_F(GameLoop, AtTheLastStepTheUpgradesShowTheyAreComplete) {
    ready(
        "store set saved_coins int 2000000000\nstore set saved_length_step int 46\n"
        "store set saved_size_step int 46\nstore set saved_offline_step int 46\n");
    const struct {
        int kind;
        const char* text;
    } pairs[] = {{kLengthUpgrade, "500 M\nMAX"},
                 {kStrengthUpgrade, "47 FISH\nMAX"},
                 {kOfflineUpgrade, "230 $/MIN\nMAX"}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.text);
        EXPECT_FALSE(screen().upgradeButton(pair.kind, true)->isVisible());
        for (bool buyable : {true, false})
            EXPECT_EQ(screen().upgradeButton(pair.kind, buyable)->valueLabel->getString(),
                      pair.text);
    }
}

// The OFFLINE upgrade banks what was earned at the old rate first; the collect at the boat's
// right end pays it and starts a new period.
TEST_F(GameLoop, OfflineEarningsAreBankedAndCollected) {
    ready("store set saved_coins int 500\n");
    Utils* utils = Utils::sharedUtils();
    const float minute = static_cast<float>(utils->lowresTime() / 60);
    storeProgress(keys::offlineDate, minute - 30);
    ASSERT_TRUE(game->tapTagged("GameButton", kOffline));
    EXPECT_EQ(readKey(keys::offlineAccu), 150) << "30 minutes at the old 5 a minute";
    EXPECT_EQ(readKey(keys::offlineDate), minute);
    EXPECT_EQ(readKey(keys::offlineStep), 2);
    EXPECT_EQ(readKey(keys::coins), 0);

    // An hour later at 10 a minute: 150 carried and 600 new. Pan to the right end and tap it.
    ASSERT_TRUE(
        game->run("clock +3600\nwait 0.5\ndrag 600 600 -1400 600 0.5\nwait 0.3\n"
                  "tap 320 600\nwait 0.5\n"));
    rapidjson::Document dump = game->tree();
    const rapidjson::Value* dialog = findTagged(dump["scene"], "CollectAlert", 2);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ((*dialog)["amount"].GetDouble(), 750);
    ASSERT_TRUE(game->tapTagged("GameButton", kCollect));
    EXPECT_EQ(screen().state(), GameScene::kCollectingOffline);
    EXPECT_EQ(readKey(keys::coins), 750);
    EXPECT_EQ(readKey(keys::offlineAccu), 0);
    EXPECT_EQ(readKey(keys::offlineDate), static_cast<float>(utils->lowresTime() / 60));
    EXPECT_EQ(readKey(keys::topCatch), 0) << "the offline payout has no record line";
    EXPECT_TRUE(game->waitFor([&] { return screen().state() == GameScene::kReady; }, 5));
    EXPECT_EQ(screen().offlineLabel()->getString().rfind("$ 0\n", 0), 0u);
    // A tap outside the offline dialog closes it without collecting.
    ASSERT_TRUE(
        game->run("clock +600\ndrag 600 600 -1400 600 0.5\nwait 0.3\ntap 320 600\n"
                  "wait 0.5\n"));
    ASSERT_NE(screen().openRewardDialog(), nullptr);
    ASSERT_TRUE(game->run("tap 5 1000\nwait 0.5\n"));
    EXPECT_EQ(screen().openRewardDialog(), nullptr);
    EXPECT_EQ(readKey(keys::coins), 750);
}

// A full meter stored before the restart begins the first cast with a five-second run, with its
// decorations; it ends while the line is in the water and the meter starts again from 0.
TEST_F(GameLoop, AStoredFullMeterStartsTheFirstCastWithARun) {
    ready("store set saved_mega int 6\n");
    EXPECT_EQ(screen().megaSprite()->getSpriteFrameName(), "mega6.png");
    ASSERT_TRUE(game->run("tap 100 600\nwait 0.6\n"));
    EXPECT_GT(screen().megaEndTime(), 0);
    EXPECT_TRUE(screen().megaLeft()->isVisible());
    EXPECT_TRUE(screen().megaRight()->isVisible());
    EXPECT_GT(screen().megaLeft()->getPositionX(), 0) << "sliding in from the left edge";
    ASSERT_TRUE(game->run("wait 2\n"));
    EXPECT_TRUE(screen().megaLabel()->isVisible());
    ASSERT_TRUE(game->run("wait 3\n"));
    EXPECT_EQ(screen().megaEndTime(), 0);
    EXPECT_EQ(readKey(keys::mega), 0);
    EXPECT_FALSE(screen().megaLabel()->isVisible());
    ASSERT_TRUE(game->run("wait 0.6\n"));
    EXPECT_FALSE(screen().megaLeft()->isVisible());
    EXPECT_EQ(screen().megaSprite()->getSpriteFrameName(), "mega0.png");
}

// The word-hunt strip: nothing before a letter is found; "Continue" and 0 coins while the word
// is incomplete; the prize once it is complete, and then the next word.
TEST_F(GameLoop, TheWordHuntStripOpensItsDialog) {
    struct Case {
        const char* found;
        int completed;
        bool opens;
        int offer;
    } cases[] = {{"", 0, false, 0}, {"fi", 0, true, 0}, {"fish", 1, true, 10'000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        game = std::make_unique<GameLoopSession>();
        std::string store = "store set saved_coins int 5\nstore set saved_completed_word int " +
                            std::to_string(c.completed) + "\n";
        if (*c.found) store += std::string("store set saved_found_word string ") + c.found + "\n";
        if (!c.completed) store += "store set saved_search_word string fish\n";
        ready(store);
        EXPECT_EQ(screen().wordHuntButton()->getChildrenCount(), std::string(c.found).size());
        ASSERT_TRUE(game->tapTagged("MenuItem", kWordHunt));
        rapidjson::Document dump = game->tree();
        const rapidjson::Value* dialog = findTagged(dump["scene"], "CollectAlert", 3);
        ASSERT_EQ(dialog != nullptr, c.opens);
        if (!c.opens) continue;
        EXPECT_EQ((*dialog)["amount"].GetDouble(), c.offer);
        if (!c.offer) {
            EXPECT_NE(findText(*dialog, "Continue"), nullptr);
            ASSERT_TRUE(game->tapTagged("GameButton", kClose));
            EXPECT_EQ(screen().openRewardDialog(), nullptr);
            EXPECT_EQ(readKey(keys::coins), 5);
            continue;
        }
        ASSERT_TRUE(game->tapTagged("GameButton", kCollect));
        ASSERT_TRUE(game->run("wait 1\n"));
        EXPECT_EQ(readKey(keys::coins), 10'005);
        EXPECT_EQ(readKey(keys::searchWord), "bear");
        EXPECT_EQ(readKey(keys::foundWord), "");
        EXPECT_EQ(readKey(keys::completedWord), 0);
    }
}

// The quit button opens the quit dialog at z 10; its picture ends the run.
TEST_F(GameLoop, TheQuitButtonAsksAndItsPictureEndsTheGame) {
    ready();
    ASSERT_TRUE(game->tapTagged("MenuItemImage", 99));
    rapidjson::Document dump = game->tree();
    const rapidjson::Value* quit = findTagged(dump["scene"], "QuitAlert", -1);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ((*quit)["z"].GetInt(), 10);
    ASSERT_TRUE(game->run("wait 0.3\n"));
    EXPECT_FALSE(game->ended());
    EXPECT_TRUE(game->tapTagged("MenuItemImage", 2));
    EXPECT_TRUE(game->ended());
}

// Ads with a rewarded video always ready; a shown video waits for the test to answer.
class VideoReady : public Ads {
  public:
    bool isInterstitialAvailable() override { return false; }
    void cacheInterstitial() override {}
    bool showInterstitial() override { return false; }
    bool isRewardedVideoAvailable() override { return true; }
    void cacheRewardedVideo(AdsListener*) override {}
    bool showRewardedVideo(AdsListener* listener) override {
        watching = listener;
        return true;
    }
    AdsListener* watching = nullptr;
};

// With a video ready the catch dialog offers "COLLECT x5"; a video that pays out collects five
// times the catch at once, and its button can start only one video.
TEST_F(GameLoop, AWatchedVideoCollectsFiveTimesTheCatch) {
    ready("store set saved_coins int 100\n");
    Ads& before = Ads::shared();
    VideoReady ads;
    Ads::install(&ads);
    ASSERT_NO_FATAL_FAILURE(game->castUntilTheDialog(true));
    const int amount = screen().collectAmount();
    rapidjson::Document dump = game->tree();
    const rapidjson::Value* dialog = findTagged(dump["scene"], "CollectAlert", 1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE((*dialog)["videoOffered"].GetBool());
    if (const char* shots = std::getenv("FISHING_SCREENSHOT_DIR")) {
        game->run(std::string("screenshot ") + shots + "/catch-with-video.png\n");
    }
    ASSERT_TRUE(game->tapTagged("GameButton", kCollectWithVideo));
    EXPECT_EQ(ads.watching, static_cast<AdsListener*>(&screen()));
    EXPECT_FALSE(screen().openRewardDialog()->videoButton->isVisible());
    EXPECT_FALSE(game->tapTagged("GameButton", kCollectWithVideo)) << "one video per dialog";

    ads.watching->onRewardResult(true);
    EXPECT_EQ(screen().openRewardDialog(), nullptr);
    ASSERT_TRUE(game->run("wait 5\n"));
    EXPECT_EQ(readKey(keys::coins), 100 + 5 * amount);
    Ads::install(&before);
}

}  // namespace
