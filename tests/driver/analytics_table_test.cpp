// Every analytics event of the game, sent the way a player sends it through the headless driver
// and read back from the desktop host's analytics.jsonl: its name, exactly its keys, and numbers
// as decimal texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "GameLoopSession.h"
#include "HostLines.h"
#include "data/Utils.h"
#include "engine/FolderAssetReader.h"
#include "game/GameScene.h"
#include "screens/MapScene.h"
#include "tests/engine/LoopbackHttpServer.h"

namespace {

using Keys = std::set<std::string>;

// The table of events, each with the keys it is sent with; an event sent from two places may
// have a form for each, and each form must be seen.
struct Event {
    const char* name;
    std::vector<Keys> forms;
};

const Keys kState = {"coins", "plays", "length", "size", "offline"};
const Keys kUpgrade = {"coins", "plays", "length", "size", "offline", "upgrade", "value"};
const Keys kPlace = {"coins", "plays", "length", "size", "offline", "value"};
const Keys kPurchase = {"coins", "value", "inapp"};

const std::vector<Event>& eventTable() {
    static const std::vector<Event> table = {
        {"UpgradeSuccess", {kUpgrade}},
        {"UpgradeFailed", {kUpgrade}},
        {"UpgradeMax", {kUpgrade}},
        {"PauseHelp", {kState}},
        {"CrystalsEnter", {kState}},
        {"SettingsEnter", {kState}},
        {"QuitEnter", {kState}},
        {"GalleryEnter", {{"coins", "plays"}}},
        {"MapEnter", {{"coins", "plays"}}},
        {"ZupUrl", {{"value"}}},
        {"ZupIcon", {{"value"}}},
        {"QuitRefuse", {{"plays"}}},
        {"MapChanged", {kPlace}},
        {"MapFailed", {kPlace}},
        {"CrystalsBack", {{"coins"}}},
        {"CrystalsBuy", {kPurchase}},
        // From the shop when the purchase cannot start, and as the store reports a failure.
        {"CrystalsBuyFailed", {kPurchase, {"coins", "inapp"}}},
        {"CrystalsBuyCompleted", {kPurchase}},
        {"CrystalsBuyCanceled", {{"coins", "inapp"}}},
        {"MainHelpBack", {{"plays"}}},
        {"MainHelpCompleted", {{"plays"}}},
        {"InviteFriendsEnter", {{"plays"}}},
        {"MoreGamesEnter", {{"plays"}}},
    };
    return table;
}

const std::set<std::string> kProducts = {
    "com.zentavo.kvrfishing.c01",  "com.zentavo.kvrfishing.c02",  "com.zentavo.kvrfishing.c03",
    "com.zentavo.kvrfishing.c01b", "com.zentavo.kvrfishing.c02b", "com.zentavo.kvrfishing.c03b"};
const std::string kGameLink = "https://store.example.com/apps/details?id=kvrnew";

constexpr int kLength = 21, kStrength = 22, kCoinBox = 92, kHelpButton = 91, kOptionsButton = 98;
constexpr int kQuit = 99, kAlertButton = 1, kCloseScreen = -99;
constexpr const char* kPack = "com.zentavo.kvrfishing.c02";

class AnalyticsTable : public ::testing::Test {
  protected:
    // Pans the boat until the sign is in the middle, as a player would, and taps it.
    void tapSign(const char* frame) {
        auto sign = [frame](const rapidjson::Document& dump) {
            return findIn(dump["scene"], [frame](const rapidjson::Value& n) {
                return n.HasMember("frame") && n["frame"].GetString() == std::string(frame);
            });
        };
        for (int i = 0; i < 4; ++i) {
            rapidjson::Document dump = game.tree();
            ASSERT_NE(sign(dump), nullptr) << frame;
            const double dx = 320 - (*sign(dump))["worldPosition"]["x"].GetDouble();
            if (std::abs(dx) < 40) break;
            const double step = std::clamp(dx, -500.0, 500.0);
            ASSERT_TRUE(game.run("drag 320 600 " + std::to_string(320 + step) + " 600 0.3\n"));
        }
        rapidjson::Document dump = game.tree();
        ASSERT_TRUE(game.tapNode(*sign(dump)));
        ASSERT_TRUE(game.run("wait 1\n"));
    }
    void tapPlace(int place) {
        rapidjson::Document dump = game.tree();
        const rapidjson::Value* cell = findIn(dump["scene"], [&](const rapidjson::Value& n) {
            return n["type"].GetString() == std::string("ScrollItem") &&
                   n["itemId"].GetDouble() == MapScene::kPlaceIdBase + place;
        });
        ASSERT_NE(cell, nullptr) << "no map screen";
        ASSERT_TRUE(game.tapNode(*cell));
        ASSERT_TRUE(game.run("wait 0.5\n"));
    }
    void tapText(const char* text) {
        rapidjson::Document dump = game.tree();
        const rapidjson::Value* label = findText(dump["scene"], text);
        ASSERT_NE(label, nullptr) << text;
        ASSERT_TRUE(game.tapNode(*label));
    }
    // The help screen closed at once, then read to its end; the options' invitation and the
    // maker's other games.
    void readHelpAndOptions() {
        ASSERT_TRUE(game.tapTagged("MenuItemImage", kHelpButton));
        ASSERT_TRUE(game.run("wait 1.5\n"));
        ASSERT_TRUE(game.tapTagged("MenuItemImage", kCloseScreen));
        ASSERT_TRUE(game.run("wait 1\n"));
        ASSERT_TRUE(game.tapTagged("MenuItemImage", kHelpButton));
        ASSERT_TRUE(game.run("wait 1.5\n"));
        for (int page = 0; page < 15 && !game.game(); ++page)
            ASSERT_TRUE(game.run("tap 320 500\nwait 0.5\n"));
        ASSERT_TRUE(game.run("wait 1\n"));
        ASSERT_NE(game.game(), nullptr) << "the help screen did not end";
        ASSERT_TRUE(game.tapTagged("MenuItemImage", kOptionsButton));
        ASSERT_TRUE(game.run("wait 2.5\n"));
        ASSERT_NO_FATAL_FAILURE(tapText("Invite"));
        ASSERT_NO_FATAL_FAILURE(tapText("More Games"));
        ASSERT_TRUE(game.run("back\nwait 1\n"));
        ASSERT_NE(game.game(), nullptr);
    }
    // The shop, a pack tapped before the store reported any product, and back.
    void tapAPack() {
        ASSERT_TRUE(game.tapTagged("CrystalsBox", kCoinBox));
        ASSERT_TRUE(game.run("wait 1.5\n"));
        rapidjson::Document dump = game.tree();
        const rapidjson::Value* pack = findIn(dump["scene"], [](const rapidjson::Value& n) {
            return n["type"].GetString() == std::string("ScrollItem") && n["visible"].GetBool();
        });
        ASSERT_NE(pack, nullptr) << "no shop";
        ASSERT_TRUE(game.tapNode(*pack));
        ASSERT_TRUE(game.run("back\nwait 1\n"));
        ASSERT_NE(game.game(), nullptr);
    }
    // The icon the game fetched from the promotion server, shown and tapped.
    void tapThePromotion() {
        // The fetch runs on the worker in real time: waited for until it ends, however long.
        ASSERT_TRUE(game.waitFor([] { return !Utils::sharedUtils()->promotionFetching; }, 300));
        ASSERT_NE(game.game()->promoIcon(), nullptr) << "the promotion icon never came";
        rapidjson::Document dump = game.tree();
        const rapidjson::Value* icon = findIn(dump["scene"], [](const rapidjson::Value& n) {
            return n["type"].GetString() == std::string("MenuItemSprite") && n["visible"].GetBool();
        });
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(game.tapNode(*icon));
        ASSERT_TRUE(game.run("wait 0.5\n"));
    }
    void okTheMessage() {
        ASSERT_TRUE(game.tapTagged("GameButton", kAlertButton));
        ASSERT_TRUE(game.run("wait 0.5\n"));
    }
    // Plays everything that sends an event.
    void playEveryEvent() {
        std::string icon;
        engine::FolderAssetReader::readFile(FISHING_TEST_DATA_DIR "/particles/spark.png", icon);
        server.answer("/new.png", HttpAnswer::ok(icon));
        server.answer("/zup.json",
                      HttpAnswer::ok(R"({"url": ")" + kGameLink + R"(", "icon": ")" +
                                     server.url("/new.png") + R"(", "game": "kvrnew"})"));
        game.promoteFrom(server.url("/zup.json"));
        game.prepare("store set saved_coins int 600\nstore set saved_size_step int 46\n");
        game.toReady();
        ASSERT_NE(game.game(), nullptr) << game.errors();
        ASSERT_NO_FATAL_FAILURE(tapThePromotion());
        // The first length step costs 500: bought; the next is too dear; strength is at its top.
        ASSERT_TRUE(game.tapTagged("GameButton", kLength));
        ASSERT_TRUE(game.run("wait 1\n"));
        ASSERT_TRUE(game.tapTagged("GameButton", kLength));
        ASSERT_NO_FATAL_FAILURE(okTheMessage());
        ASSERT_TRUE(game.tapTagged("GameButton", kStrength));
        ASSERT_NO_FATAL_FAILURE(okTheMessage());
        ASSERT_NO_FATAL_FAILURE(readHelpAndOptions());
        ASSERT_NO_FATAL_FAILURE(tapAPack());
        // The quit dialog, left without quitting.
        ASSERT_TRUE(game.tapTagged("MenuItemImage", kQuit));
        ASSERT_TRUE(game.run("wait 0.5\n"));
        ASSERT_TRUE(game.tapTagged("GameButton", kAlertButton));
        ASSERT_TRUE(game.run("wait 0.5\n"));
        // The store's answers.
        ASSERT_TRUE(game.run(std::string("host onSuccessEnd ") + kPack + "\nhost onFailureEnd " +
                             kPack + "\nhost onCanceledEnd " + kPack + "\n"));
        // The gallery, and back.
        ASSERT_NO_FATAL_FAILURE(tapSign("button_gallery.png"));
        ASSERT_TRUE(game.run("back\nwait 1\n"));
        // The map: the second place is locked with the first length step, then open.
        ASSERT_NO_FATAL_FAILURE(tapSign("button_map.png"));
        ASSERT_NO_FATAL_FAILURE(tapPlace(2));
        ASSERT_NO_FATAL_FAILURE(okTheMessage());
        ASSERT_TRUE(game.run("store set saved_length_step int 46\n"));
        ASSERT_NO_FATAL_FAILURE(tapPlace(2));
        ASSERT_TRUE(game.run("wait 3\n"));
    }

    LoopbackHttpServer server;  // outlives the game that fetches from it
    GameLoopSession game;
};

// "%d" of an int: an optional minus, then digits without a leading zero.
bool isDecimal(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    if (text.empty() || (text.size() > 1 && text.front() == '0')) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

TEST_F(AnalyticsTable, EveryEventArrivesWithItsKeysAndDecimalValues) {
    ASSERT_NO_FATAL_FAILURE(playEveryEvent());
    std::map<std::string, std::vector<std::map<std::string, std::string>>> sent;
    for (const rapidjson::Document& line :
         readJsonLines(game.folder().file("data/analytics.jsonl"))) {
        auto& params = sent[line["event"].GetString()].emplace_back();
        for (const auto& member : line["params"].GetObject())
            params[member.name.GetString()] = member.value.GetString();
    }
    for (const Event& event : eventTable()) {
        SCOPED_TRACE(event.name);
        auto found = sent.find(event.name);
        ASSERT_NE(found, sent.end()) << "never sent";
        std::set<Keys> seen;
        for (const auto& params : found->second) {
            Keys keys;
            for (const auto& [key, value] : params) {
                keys.insert(key);
                if (key == "inapp") {
                    EXPECT_TRUE(kProducts.contains(value)) << value;
                } else if (event.name == std::string_view("ZupUrl") ||
                           event.name == std::string_view("ZupIcon")) {
                    EXPECT_EQ(value, kGameLink);
                } else {
                    EXPECT_TRUE(isDecimal(value)) << key << "=" << value;
                }
            }
            EXPECT_NE(std::find(event.forms.begin(), event.forms.end(), keys), event.forms.end())
                << ::testing::PrintToString(keys);
            seen.insert(keys);
        }
        EXPECT_EQ(seen, std::set<Keys>(event.forms.begin(), event.forms.end()));
        sent.erase(found);
    }
    for (const auto& [name, lines] : sent) ADD_FAILURE() << name << " is not in the table";
}

// The values themselves, where the scenario fixes them: the state before an upgrade and its
// price, the tapped place, a purchase's new balance.
TEST_F(AnalyticsTable, ValuesTellTheStateAtTheEvent) {
    ASSERT_NO_FATAL_FAILURE(playEveryEvent());
    std::map<std::string, std::map<std::string, std::string>> first;
    for (const rapidjson::Document& line :
         readJsonLines(game.folder().file("data/analytics.jsonl"))) {
        auto& params = first[line["event"].GetString()];
        if (!params.empty()) continue;
        for (const auto& member : line["params"].GetObject())
            params[member.name.GetString()] = member.value.GetString();
    }
    struct Case {
        const char* event;
        const char* key;
        std::string value;
    } cases[] = {
        {"UpgradeSuccess", "coins", "600"},
        {"UpgradeSuccess", "value", "500"},
        {"UpgradeSuccess", "upgrade", "1"},
        {"UpgradeSuccess", "length", "50"},
        {"UpgradeFailed", "coins", "100"},
        {"UpgradeMax", "upgrade", "2"},
        {"MapFailed", "value", "612"},
        {"MapChanged", "value", "612"},
        {"CrystalsBuyCompleted", "value", "1500000"},
        {"CrystalsBuyCompleted", "coins", "1500100"},
        {"QuitRefuse", "plays", "0"},
        {"CrystalsBuy", "coins", "100"},
        {"CrystalsBuy", "inapp", "com.zentavo.kvrfishing.c01b"},
        {"CrystalsBuy", "value", "1000000"},
        {"CrystalsBack", "coins", "100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(first[c.event][c.key], c.value) << c.event << " " << c.key;
}

}  // namespace
