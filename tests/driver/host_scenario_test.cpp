// The game and its host through the headless driver: the script plays the ad network and the
// store with "host" lines, and host.jsonl shows what the game asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FishingProcess.h"
#include "GameLoopSession.h"
#include "HostLines.h"
#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "dialogs/CollectAlert.h"
#include "engine/Director.h"
#include "game/GameScene.h"
#include "platform/AdsHandler.h"
#include "screens/MapScene.h"
#include "tests/engine/CapturedLog.h"
#include "widgets/GameButton.h"

namespace {

using Texts = std::vector<std::string>;

constexpr int kCollect = 31, kCollectWithVideo = 32, kQuit = 99;

class HostScenario : public ::testing::Test {
  protected:
    void ready(const std::string& storeLines = "") { game->ready(storeLines); }
    GameScene& screen() { return *game->game(); }
    std::string hostFile() const { return game->folder().file("data/host.jsonl"); }
    // The calls of the game since the current run started (its initPurchase), but for the
    // analytics events.
    Texts callsOfThisRun() const {
        Texts calls = callsIn(hostFile());
        std::erase_if(calls, [](const std::string& c) { return c.starts_with("sendFlurryMap"); });
        auto start = std::find(calls.rbegin(), calls.rend(), "initPurchase");
        return Texts(start == calls.rend() ? calls.begin() : start.base() - 1, calls.end());
    }
    Texts callsSince(size_t count) const {
        Texts calls = callsOfThisRun();
        return Texts(calls.begin() + std::min(count, calls.size()), calls.end());
    }
    static bool has(const Texts& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    std::string music() const { return game->tree()["music"].GetString(); }
    // What plays now of the music or the effects, as the tree dump hears it: the files, or ""
    // for silence.
    std::string heard(const char* what) const {
        rapidjson::Document dump = game->tree();
        if (!dump.HasMember("playing") || !dump["playing"].HasMember(what)) return std::string();
        const rapidjson::Value& value = dump["playing"][what];
        if (value.IsString()) return std::string(value.GetString());
        std::string files;
        for (const auto& file : value.GetArray()) files += std::string(file.GetString()) + " ";
        return files;
    }
    // Pans the boat until its map sign is in the middle, as a player would, taps it, and taps
    // the place in the map screen.
    void pushMapAndChoosePlace(int place) {
        auto sign = [](const rapidjson::Document& dump) {
            return findIn(dump["scene"], [](const rapidjson::Value& n) {
                return n.HasMember("frame") &&
                       n["frame"].GetString() == std::string("button_map.png");
            });
        };
        for (int i = 0; i < 4; ++i) {
            rapidjson::Document dump = game->tree();
            ASSERT_NE(sign(dump), nullptr);
            const double dx = 320 - (*sign(dump))["worldPosition"]["x"].GetDouble();
            if (std::abs(dx) < 40) break;
            const double step = std::clamp(dx, -500.0, 500.0);
            ASSERT_TRUE(game->run("drag 570 600 " + std::to_string(570 + step) + " 600 0.3\n"));
        }
        rapidjson::Document dump = game->tree();
        ASSERT_TRUE(game->tapNode(*sign(dump)));
        ASSERT_TRUE(game->run("wait 1\n"));
        dump = game->tree();
        const rapidjson::Value* cell = findIn(dump["scene"], [&](const rapidjson::Value& n) {
            return n["type"].GetString() == std::string("ScrollItem") &&
                   n["itemId"].GetDouble() == MapScene::kPlaceIdBase + place;
        });
        ASSERT_NE(cell, nullptr) << "no map screen";
        ASSERT_TRUE(game->tapNode(*cell));
    }
    // Opens the shop from the coin box; `cell` is its first pack in the tree dump.
    void openTheShop(rapidjson::Document& dump, const rapidjson::Value*& cell) {
        ASSERT_NO_FATAL_FAILURE(game->openShop());
        dump = game->tree();
        cell = findIn(dump["scene"], [](const rapidjson::Value& n) {
            return n["type"].GetString() == std::string("ScrollItem") && n["visible"].GetBool();
        });
        ASSERT_NE(cell, nullptr) << "no shop";
    }
    // A video ready, the catch dialog up with its "COLLECT x5", and that button tapped.
    void watchAVideoForTheCatch() {
        ASSERT_TRUE(game->run("host videoMsg 1\n")) << game->errors();
        ASSERT_NO_FATAL_FAILURE(game->castUntilTheDialog(true));
        ASSERT_TRUE(screen().openRewardDialog()->videoButton->isVisible());
        ASSERT_TRUE(game->tapTagged("GameButton", kCollectWithVideo));
        ASSERT_EQ(callsSince(callsOfThisRun().size() - 1), Texts{"showOffers"});
    }

    std::unique_ptr<GameLoopSession> game = std::make_unique<GameLoopSession>();
};

// The quit button, and the back key alike, show the interstitial the host has loaded, and the
// quit dialog under it; a player who bought something is never shown one, nor is one even
// loaded for them.
TEST_F(HostScenario, TheQuitButtonShowsAReadyInterstitialButNotToAPayingPlayer) {
    for (bool backKey : {false, true}) {
        for (int purchases : {0, 1}) {
            SCOPED_TRACE(std::string(backKey ? "back key" : "quit button") + ", purchases " +
                         std::to_string(purchases));
            game = std::make_unique<GameLoopSession>();
            ready("store set saved_num_purchases int " + std::to_string(purchases) + "\n");
            EXPECT_EQ(has(callsOfThisRun(), "requestInterstitial"), purchases == 0);
            ASSERT_TRUE(game->run("host interstitialMsg 1\n"));
            const size_t before = callsOfThisRun().size();
            ASSERT_TRUE(backKey ? game->run("back\nwait 0.2\n")
                                : game->tapTagged("MenuItemImage", kQuit));
            rapidjson::Document dump = game->tree();
            EXPECT_NE(findIn(dump["scene"],
                             [](const rapidjson::Value& n) {
                                 return n["type"].GetString() == std::string("QuitAlert");
                             }),
                      nullptr);
            EXPECT_EQ(has(callsSince(before), "showInterstitial"), purchases == 0);
        }
    }
}

// A loaded interstitial is good for 300 s. One older is not shown; the next one loaded is
// shown the moment it arrives.
TEST_F(HostScenario, AnInterstitialOlderThanFiveMinutesWaitsForTheNextLoad) {
    for (int age : {300, 301}) {
        SCOPED_TRACE(age);
        game = std::make_unique<GameLoopSession>();
        ready();
        ASSERT_TRUE(game->run("host interstitialMsg 1\nclock +" + std::to_string(age) + "\n"));
        const size_t before = callsOfThisRun().size();
        ASSERT_TRUE(game->tapTagged("MenuItemImage", kQuit));
        if (age == 300) {
            EXPECT_EQ(callsSince(before), Texts{"showInterstitial"});
            continue;
        }
        EXPECT_EQ(callsSince(before), Texts{"requestInterstitial"});
        ASSERT_TRUE(game->run("wait 1\nhost interstitialMsg 1\n"));
        EXPECT_EQ(callsSince(before), (Texts{"requestInterstitial", "showInterstitial"}));
    }
}

// A loaded video is good for 300 s too. The catch dialog that finds it older offers none and
// asks the host for a new one, which the next dialog can offer.
TEST_F(HostScenario, AVideoOlderThanFiveMinutesIsReplacedWhenADialogLooksForIt) {
    ready();
    ASSERT_TRUE(game->run("host videoMsg 1\nclock +301\n"));
    const size_t before = callsOfThisRun().size();
    ASSERT_NO_FATAL_FAILURE(game->castUntilTheDialog(true));
    EXPECT_FALSE(screen().openRewardDialog()->videoButton->isVisible());
    EXPECT_TRUE(has(callsSince(before), "requestOffers"));
    ASSERT_TRUE(game->run("host videoMsg 1\n"));
    EXPECT_TRUE(AdsHandler::getShared().isRewardedVideoAvailable());
}

// "COLLECT x5" plays the video; when the host says it paid out, the dialog collects five times
// the catch at once, and the win jingle plays whatever the roll.
TEST_F(HostScenario, AWatchedVideoCollectsFiveTimesTheCatchWithTheJingle) {
    ready("store set saved_coins int 100\n");
    ASSERT_NO_FATAL_FAILURE(watchAVideoForTheCatch());
    const int amount = screen().collectAmount();
    ASSERT_GT(amount, 0);
    ASSERT_TRUE(game->run("wait 0.5\nhost rewardedVideoCallBack 1\n"));
    EXPECT_EQ(screen().openRewardDialog(), nullptr);
    EXPECT_EQ(music(), "music_win.mp3");
    ASSERT_TRUE(game->run("wait 5\n"));
    EXPECT_EQ(readKey(keys::coins), 100 + 5 * amount);
    EXPECT_EQ(screen().state(), GameScene::kReady);
    // The place's music comes back 7 s after the jingle started; the next video is loading.
    ASSERT_TRUE(game->run("wait 2.5\n"));
    EXPECT_EQ(music().rfind("music_sfo", 0), 0u) << music();
    EXPECT_EQ(callsSince(callsOfThisRun().size() - 1), Texts{"requestOffers"});
}

// The host may answer as soon as the video is asked for: an answer within the tap guard's time
// of the tap on "COLLECT x5" is no tap, and collects five times the catch.
TEST_F(HostScenario, AVideoPaidRightAfterItsTapCollectsFiveTimes) {
    ready("store set saved_coins int 100\n");
    ASSERT_TRUE(game->run("host videoMsg 1\n"));
    ASSERT_NO_FATAL_FAILURE(game->castUntilTheDialog(true));
    const int amount = screen().collectAmount();
    ASSERT_GT(amount, 0);
    ASSERT_TRUE(game->run("tap tag=32\nwait 0.1\nhost rewardedVideoCallBack 1\n"))
        << game->errors();
    EXPECT_EQ(screen().openRewardDialog(), nullptr);
    ASSERT_TRUE(game->run("wait 5\n"));
    EXPECT_EQ(readKey(keys::coins), 100 + 5 * amount);
}

// The jingle of a win hands over to the place's music 7 s after it began on the clock, even
// while a menu covers the fishing screen.
TEST_F(HostScenario, ThePlacesMusicComesBackWhileHelpCoversTheScreen) {
    ready("store set saved_coins int 100\n");
    ASSERT_NO_FATAL_FAILURE(watchAVideoForTheCatch());
    ASSERT_TRUE(game->run("host rewardedVideoCallBack 1\n"));
    ASSERT_EQ(heard("music"), "music_win.mp3");
    // The celebration's lap, then help.
    ASSERT_TRUE(game->waitFor([&] { return screen().state() == GameScene::kReady; }, 5));
    ASSERT_TRUE(game->run("wait 0.5\ntap tag=91\nwait until type=HelpScene\n")) << game->errors();
    ASSERT_TRUE(game->run("wait 7\n"));
    EXPECT_EQ(heard("music").rfind("music_sfo", 0), 0u) << heard("music");
}

// Headless, sounds keep the game's time: the jingle of a win plays for its length and ends,
// the place's music follows, and the effects of the cast have freed their channels.
TEST_F(HostScenario, TheJingleOfAWinPlaysForItsLengthOnTheGamesClock) {
    ready("store set saved_coins int 100\n");
    CapturedLog log;
    ASSERT_NO_FATAL_FAILURE(watchAVideoForTheCatch());
    ASSERT_TRUE(game->run("wait 0.5\nhost rewardedVideoCallBack 1\n"));
    EXPECT_EQ(heard("music"), "music_win.mp3");
    ASSERT_TRUE(game->run("wait 6.95\n"));
    EXPECT_EQ(heard("music"), "") << "the jingle lasts 6.5 to 6.9 s";
    EXPECT_EQ(heard("effects"), "");
    ASSERT_TRUE(game->run("wait 0.2\n"));
    EXPECT_EQ(heard("music").rfind("music_sfo", 0), 0u) << heard("music");
    EXPECT_EQ(log.countContaining("effect channels busy"), 0u) << log.text();
}

// The player collects once while the video plays: its late answer, and an answer repeated,
// pay nothing more.
TEST_F(HostScenario, AVideoAnswerAfterTheDialogClosedPaysNothing) {
    ready("store set saved_coins int 100\n");
    ASSERT_NO_FATAL_FAILURE(watchAVideoForTheCatch());
    const int amount = screen().collectAmount();
    ASSERT_TRUE(game->tapTagged("GameButton", kCollect));
    CapturedLog log;
    ASSERT_TRUE(game->run("host rewardedVideoCallBack 1\nhost rewardedVideoCallBack 1\nwait 5\n"));
    EXPECT_EQ(readKey(keys::coins), 100 + amount);
    EXPECT_EQ(log.countContaining("rewarded video answer with no dialog open: ignored"), 1u);
    EXPECT_EQ(log.countContaining("rewarded video callback with no video playing: ignored"), 1u);
}

// The player collects and moves to another place while the video plays: the fishing screen
// that asked for it is rebuilt, and the answer finds nobody to pay.
TEST_F(HostScenario, AVideoAnswerAfterTheScreenWasRebuiltReachesNobody) {
    ready("store set saved_coins int 100\n");
    ASSERT_NO_FATAL_FAILURE(watchAVideoForTheCatch());
    const int amount = screen().collectAmount();
    ASSERT_TRUE(game->tapTagged("GameButton", kCollect));
    ASSERT_TRUE(game->waitFor([&] { return screen().state() == GameScene::kReady; }, 6));
    GameScene* asked = game->game();
    // A line long and strong enough for the second place.
    ASSERT_TRUE(
        game->run("store set saved_length_step int 46\nstore set saved_size_step int 46\n"));
    ASSERT_NO_FATAL_FAILURE(pushMapAndChoosePlace(2));
    ASSERT_TRUE(game->waitFor([&] { return game->game() && game->game() != asked; }, 6));
    CapturedLog log;
    ASSERT_TRUE(game->run("host rewardedVideoCallBack 1\nwait 2\n"));
    EXPECT_EQ(readKey(keys::coins), 100 + amount);
    EXPECT_EQ(log.countContaining("aaa rewarded video callback 1 (listener (nil))"), 1u);
    EXPECT_EQ(readKey(keys::map), 2);
}

}  // namespace

namespace {

// A pack tapped in the shop starts its purchase with the host; the store's answer, automatic
// or the script's, credits the coins only when the purchase completed.
TEST_F(HostScenario, APackBoughtInTheShopIsCreditedOnlyWhenTheStoreCompletesIt) {
    const std::string pack = "com.zentavo.kvrfishing.c01b";
    const std::string reported =
        "host onProductRequestSuccessEnd " + pack + " inapp Coins EUR \"1,99 €\" 1.99\n";
    struct Case {
        const char* name;
        std::string before, after;
        int coins, purchases;
    } cases[] = {
        {"automatic", "host auto on\n", "wait 2\n", 1'000'100, 1},
        {"cancelled", reported, "host onCanceledEnd " + pack + "\nwait 1\n", 100, 0},
        {"failed", reported, "host onFailureEnd " + pack + "\nwait 1\n", 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game = std::make_unique<GameLoopSession>();
        ready("store set saved_coins int 100\n");
        ASSERT_TRUE(game->run(c.before + "wait 0.5\n")) << game->errors();
        rapidjson::Document dump;
        const rapidjson::Value* cell = nullptr;
        ASSERT_NO_FATAL_FAILURE(openTheShop(dump, cell));
        const size_t before = callsOfThisRun().size();
        ASSERT_TRUE(game->tapNode(*cell));
        EXPECT_EQ(callsSince(before), Texts{"startPurchase \"" + pack + "\""});
        ASSERT_TRUE(game->run(c.after)) << game->errors();
        EXPECT_EQ(readKey(keys::coins), c.coins);
        EXPECT_EQ(readKey(keys::numPurchases), c.purchases);
    }
}

// Whatever price text the store reports for a pack, the pack shows it (a long one cut short)
// and can be bought.
TEST_F(HostScenario, APackSellsWhateverPriceTextTheStoreReports) {
    const std::string pack = "com.zentavo.kvrfishing.c01b";
    const std::string longPrice = "EUR " + std::string(300, '9');
    struct Case {
        const char* name;
        std::string price, shown;
    } cases[] = {
        {"empty", "", ""},
        {"over 256 bytes", longPrice, longPrice.substr(0, Utils::kShownPriceLength - 1) + "…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game = std::make_unique<GameLoopSession>();
        ready();
        ASSERT_TRUE(game->run("host onProductRequestSuccessEnd " + pack + " inapp Coins EUR \"" +
                              c.price + "\" 0.99\n"))
            << game->errors();
        rapidjson::Document dump;
        const rapidjson::Value* cell = nullptr;
        ASSERT_NO_FATAL_FAILURE(openTheShop(dump, cell));
        EXPECT_NE(findText(*cell, c.shown), nullptr) << "the price shown";
        const size_t before = callsOfThisRun().size();
        ASSERT_TRUE(game->tapNode(*cell));
        EXPECT_EQ(callsSince(before), Texts{"startPurchase \"" + pack + "\""});
    }
}

// Answers from a hostile or broken host: ids the game does not sell, empty and huge texts,
// answers for things never asked for. Each is logged, and no coin or purchase changes; the
// product reports are kept as the store made them.
TEST_F(HostScenario, HostileAnswersAreLoggedAndChangeNothing) {
    ready("store set saved_coins int 100\n");
    CapturedLog log;
    const std::string huge(100'000, 'x');
    ASSERT_TRUE(
        game->run("host onSuccessEnd com.zentavo.kvrfishing.c99\n"
                  "host onSuccessEnd \"\"\n"
                  "host onSuccessEnd " +
                  huge +
                  "\n"
                  "host onFailureEnd com.zentavo.kvrfishing.c01\n"
                  "host onCanceledEnd \"\"\n"
                  "host onProductRequestSuccessEnd \"\" \"\" \"\" \"\" \"\" 0\n"
                  "host onProductRequestSuccessEnd com.zentavo.kvrfishing.c01 a b c " +
                  huge +
                  " 1\n"
                  "host rewardedVideoCallBack 1\n"
                  "host InappCallback true\n"
                  "wait 1\n"))
        << game->errors();
    EXPECT_EQ(readKey(keys::coins), 100);
    EXPECT_EQ(readKey(keys::numPurchases), 0);
    EXPECT_EQ(readKey(keys::lastPurchaseAmount), 0);
    EXPECT_EQ(Utils::sharedUtils()->products.size(), 2u);
    EXPECT_EQ(screen().state(), GameScene::kReady);
    EXPECT_EQ(log.countContaining("iap completed for unknown product"), 3u);
    EXPECT_EQ(log.countContaining("which no purchase in flight expected"), 5u);
    EXPECT_EQ(log.countContaining("iap product report"), 2u);
    EXPECT_EQ(log.countContaining("rewarded video callback with no video playing: ignored"), 1u);
    // The script's own mistakes stop it, naming the line.
    EXPECT_FALSE(game->run("wait 0.1\nhost videoMessage 1\n"));
    EXPECT_NE(game->errors().find("script:2: unknown host callback 'videoMessage'"),
              std::string::npos)
        << game->errors();
}

// A recording keeps the host's answers, the script's and the automatic ones, so its replay on a
// fresh data folder asks and hears exactly the same.
TEST(HostRecording, AReplayHearsTheSameAnswers) {
    TempFolder temp;
    const std::string script = temp.write("play",
                                          "host auto on\n"
                                          "store set saved_accept int 1\n"
                                          "wait 4\n"
                                          "host videoMsg 0\n"
                                          "tap 320 600\n"
                                          "wait 0.5\n"
                                          "back\n"
                                          "wait 2\n");
    ProcessResult played = runFishing({"--headless", "--script", script, "--data",
                                       temp.file("played"), "--record", temp.file("recording")});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    ProcessResult replayed = runFishing(
        {"--headless", "--script", temp.file("recording"), "--data", temp.file("replayed")});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;

    const Texts answers = answersIn(temp.file("played/host.jsonl"));
    EXPECT_EQ(answers.size(), 6u + 1 + 1 + 2 + 1) << "products, loads, the script's, quit's ad";
    EXPECT_EQ(answersIn(temp.file("replayed/host.jsonl")), answers);
    EXPECT_EQ(callsIn(temp.file("replayed/host.jsonl")), callsIn(temp.file("played/host.jsonl")));
}

}  // namespace
