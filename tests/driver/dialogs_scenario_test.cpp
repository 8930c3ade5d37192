// The dialogs through the headless driver, over the real screens: a second tap on a button that
// closes a dialog, soon or too soon after the first, does its work once; the back key does what
// the open dialog's own close does and opens nothing over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameLoopSession.h"
#include "HostLines.h"
#include "data/PersistedKeys.h"
#include "engine/Sprite.h"
#include "game/GameScene.h"
#include "screens/MapScene.h"

namespace {

constexpr int kQuitButton = 99, kDialogButton = 1, kOffline = 2;

class DialogsScenario : public ::testing::Test {
  protected:
    // How often the game called the host with that name, analytics events by theirs.
    int hostCalls(const std::string& name) const {
        const std::vector<std::string> calls = callsIn(game->folder().file("data/host.jsonl"));
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }
    int events(const std::string& name) const {
        int count = 0;
        for (const auto& line : readJsonLines(game->folder().file("data/analytics.jsonl")))
            count += line["event"].GetString() == name;
        return count;
    }
    int shown(const char* type) const {
        int count = 0;
        rapidjson::Document dump = game->tree();
        findIn(dump["scene"], [&](const rapidjson::Value& n) {
            count += n["type"].GetString() == std::string(type);
            return false;
        });
        return count;
    }
    // Two taps on the dialog's own button, `gap` seconds apart.
    void tapButtonTwice(float gap) {
        rapidjson::Document dump = game->tree();
        const rapidjson::Value* button = findTagged(dump["scene"], "GameButton", kDialogButton);
        ASSERT_NE(button, nullptr);
        const std::string tap = GameLoopSession::tapLine(*button);
        ASSERT_TRUE(game->run(tap + "\nwait " + std::to_string(gap) + "\n" + tap + "\nwait 0.5\n"));
    }
    void openQuitDialog() {
        ASSERT_TRUE(game->tapTagged("MenuItemImage", kQuitButton));
        ASSERT_TRUE(game->run("wait 0.3\n"));
        ASSERT_EQ(shown("QuitAlert"), 1);
    }

    std::unique_ptr<GameLoopSession> game = std::make_unique<GameLoopSession>();
};

// The tap guard refuses a second tap within 0.15 s; one after it comes while the dialog still
// slides out.
constexpr float kGaps[] = {0.05f, 0.17f};

TEST_F(DialogsScenario, ASecondTapOnAcceptHandsOverToTheConsentStepOnce) {
    for (float gap : kGaps) {
        SCOPED_TRACE(gap);
        game = std::make_unique<GameLoopSession>();
        game->start();
        ASSERT_EQ(shown("AcceptAlert"), 1);
        ASSERT_NO_FATAL_FAILURE(tapButtonTwice(gap));
        EXPECT_EQ(hostCalls("consentGDPR"), 1);
        EXPECT_EQ(readKey(keys::accept), 1);
        EXPECT_EQ(shown("AcceptAlert"), 0);
    }
}

TEST_F(DialogsScenario, ASecondTapOnCancelRecordsTheRefusalOnce) {
    for (float gap : kGaps) {
        SCOPED_TRACE(gap);
        game = std::make_unique<GameLoopSession>();
        game->ready();
        ASSERT_NO_FATAL_FAILURE(openQuitDialog());
        ASSERT_NO_FATAL_FAILURE(tapButtonTwice(gap));
        EXPECT_EQ(events("QuitRefuse"), 1);
        EXPECT_EQ(shown("QuitAlert"), 0);
    }
}

TEST_F(DialogsScenario, TheBackKeyOnTheQuitDialogCancelsItAndOpensNoOther) {
    game->ready();
    ASSERT_NO_FATAL_FAILURE(openQuitDialog());
    ASSERT_TRUE(game->run("back\nwait 0.1\nback\nwait 0.5\n"));
    EXPECT_EQ(shown("QuitAlert"), 0);
    EXPECT_EQ(events("QuitRefuse"), 1);
    ASSERT_TRUE(game->run("back\nwait 0.3\n"));
    EXPECT_EQ(shown("QuitAlert"), 1) << "with no dialog open it opens the quit dialog again";
}

// The terms cannot be refused: the back key leaves the dialog as it is, and nothing waits
// beneath it for the moment it goes, though the boat beneath is Ready once the intro is over.
TEST_F(DialogsScenario, TheBackKeyLeavesTheTermsDialogAlone) {
    game->start();
    ASSERT_TRUE(game->waitFor([&] { return game->game()->state() == GameScene::kReady; }, 15));
    ASSERT_TRUE(game->run("back\nwait 0.3\nback\nwait 0.3\n"));
    EXPECT_EQ(shown("AcceptAlert"), 1);
    EXPECT_EQ(shown("QuitAlert"), 0);
    EXPECT_EQ(readKey(keys::accept), 0);
    ASSERT_NO_FATAL_FAILURE(tapButtonTwice(0.05f));
    EXPECT_EQ(shown("AcceptAlert"), 0);
    EXPECT_EQ(shown("QuitAlert"), 0);
}

// The offline dialog's close leaves the earnings waiting; the back key does the same.
TEST_F(DialogsScenario, TheBackKeyClosesTheOfflineDialogWithoutCollecting) {
    game->ready("store set saved_coins int 40\n");
    ASSERT_TRUE(
        game->run("clock +600\ndrag 600 600 -1400 600 0.5\nwait 0.3\ntap 320 600\nwait 0.5\n"));
    rapidjson::Document dump = game->tree();
    ASSERT_NE(findTagged(dump["scene"], "CollectAlert", kOffline), nullptr);
    ASSERT_TRUE(game->run("back\nwait 0.5\n"));
    EXPECT_EQ(shown("CollectAlert"), 0);
    EXPECT_EQ(shown("QuitAlert"), 0);
    EXPECT_EQ(readKey(keys::coins), 40);
    EXPECT_EQ(game->game()->state(), GameScene::kReady);
}

// A message over a menu screen: the back key closes the message, and the screen stays.
TEST_F(DialogsScenario, TheBackKeyClosesAMessageOverTheMapAndLeavesTheMapOpen) {
    game->ready();
    GameScene* fishing = game->game();
    const float sign =
        fishing->boatLayer()->convertToWorldSpace(fishing->mapSign()->getPosition()).x;
    ASSERT_TRUE(game->run("drag 600 600 " + std::to_string(600 + 320 - sign) +
                          " 600 0.4\nwait 0.3\ntap 320 600\nwait 2\n"));
    rapidjson::Document dump = game->tree();
    const rapidjson::Value* locked = findIn(dump["scene"], [](const rapidjson::Value& n) {
        return n["type"].GetString() == std::string("ScrollItem") &&
               n["itemId"].GetDouble() == MapScene::kPlaceIdBase + 2;
    });
    ASSERT_NE(locked, nullptr) << "the map is open";
    ASSERT_TRUE(game->tapNode(*locked));
    ASSERT_TRUE(game->run("wait 0.3\n"));
    ASSERT_EQ(shown("GenericAlert"), 1);
    ASSERT_TRUE(game->run("back\nwait 0.6\n"));
    EXPECT_EQ(shown("GenericAlert"), 0);
    EXPECT_EQ(shown("MapScene"), 1);
}

}  // namespace
