// The shop, the welcome back, the rate prompt and the cross-promotion icon through the headless
// driver, over the real fishing screen and the desktop host.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GameLoopSession.h"
#include "HostLines.h"
#include "Picture.h"
#include "data/PersistedKeys.h"
#include "dialogs/GenericAlert.h"
#include "engine/Director.h"
#include "engine/FolderAssetReader.h"
#include "engine/Label.h"
#include "game/GameScene.h"
#include "host/WrapperX.h"
#include "tests/engine/LoopbackHttpServer.h"

namespace {

using Texts = std::vector<std::string>;
using Params = std::map<std::string, std::string>;

const std::string kPrefix = "com.zentavo.kvrfishing.";
constexpr int kCollect = 31;
constexpr int kFirstPack = 601;

std::vector<std::string> messageTitles(GameScene* game) {
    std::vector<std::string> titles;
    for (engine::Node* child : game->getChildren())
        if (std::string(child->typeName()) == "GenericAlert")
            titles.push_back(static_cast<GenericAlert*>(child)->alertTitle->getString());
    return titles;
}

class ShopScenario : public ::testing::Test {
  protected:
    void ready(const std::string& storeLines = "") {
        if (!storeLines.empty()) game->prepare(storeLines);
        game->toReady();
        ASSERT_NE(game->game(), nullptr) << game->errors();
    }
    void openShop() {
        game->openShop();
        ASSERT_TRUE(has("CrystalsScene")) << "no shop";
    }
    // Taps the pack's cell; the product the game then asks the store to sell, or "" for none.
    std::string buy(int pack) {
        const size_t before = calls().size();
        if (!game->tapPack(pack)) {
            ADD_FAILURE() << "no cell for " << pack;
            return "";
        }
        game->run("wait 0.5\n");  // past the tap delay
        const Texts after = calls();
        for (size_t i = before; i < after.size(); ++i)
            if (after[i].starts_with("startPurchase \""))
                return after[i].substr(15, after[i].size() - 16);
        return "";
    }
    bool has(const char* type) const {
        rapidjson::Document dump = game->tree();
        return findIn(dump["scene"], [type](const rapidjson::Value& n) {
                   return n["type"].GetString() == std::string(type) && n["visible"].GetBool();
               }) != nullptr;
    }
    // How many labels show the text.
    int showing(const std::string& text) const {
        rapidjson::Document dump = game->tree();
        int count = 0;
        countTexts(dump["scene"], text, count);
        return count;
    }
    static void countTexts(const rapidjson::Value& node, const std::string& text, int& count) {
        if (node.HasMember("text") && node["text"].GetString() == text) ++count;
        if (node.HasMember("children"))
            for (const auto& child : node["children"].GetArray()) countTexts(child, text, count);
    }
    Texts calls() const { return callsIn(game->folder().file("data/host.jsonl")); }
    // The parameters of every analytics event of that name, in order.
    std::vector<Params> sent(const char* event) const {
        std::vector<Params> found;
        for (const rapidjson::Document& line :
             readJsonLines(game->folder().file("data/analytics.jsonl"))) {
            if (line["event"].GetString() != std::string(event)) continue;
            Params& params = found.emplace_back();
            for (const auto& member : line["params"].GetObject())
                params[member.name.GetString()] = member.value.GetString();
        }
        return found;
    }
    // A cast, whatever it catches, its dialog collected, back to Ready: one call of the rate
    // check.
    void castAndCollect() {
        ASSERT_TRUE(game->run("tap 100 600\n"));
        ASSERT_TRUE(game->waitFor([&] { return game->game()->openRewardDialog() != nullptr; }, 30));
        ASSERT_TRUE(game->run("wait 2\n"));  // the dialog has dropped in
        ASSERT_TRUE(game->tapTagged("GameButton", kCollect));
        ASSERT_TRUE(game->waitFor([&] { return game->game()->state() == GameScene::kReady; }, 10));
        ASSERT_TRUE(game->run("wait 0.5\n"));
    }
    int ratePrompts() const {
        const Texts all = calls();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [](const std::string& c) {
            return c.starts_with("checkRate \"Rate this game?\"");
        }));
    }

    std::unique_ptr<GameLoopSession> game = std::make_unique<GameLoopSession>();
};

const Params kFirstPurchase = {
    {"coins", "1000000"}, {"value", "1000000"}, {"inapp", kPrefix + "c01b"}};
const Params kSecondPurchase = {
    {"coins", "1500000"}, {"value", "500000"}, {"inapp", kPrefix + "c01"}};

// On a fresh install the first pack is the doubled one: a million coins, the burst, and the
// cells no longer offer the doubling; the same pack bought again is the plain one.
TEST_F(ShopScenario, AFirstPurchaseCreditsTheDoubledPackThenThePlainOne) {
    ASSERT_NO_FATAL_FAILURE(ready());
    ASSERT_NO_FATAL_FAILURE(game->reportProducts());
    ASSERT_NO_FATAL_FAILURE(openShop());
    EXPECT_EQ(showing("Get x2!"), 3);
    ASSERT_EQ(buy(kFirstPack), kPrefix + "c01b");
    ASSERT_TRUE(game->run("host onSuccessEnd " + kPrefix + "c01b\nwait 0.2\n"));
    EXPECT_EQ(readKey(keys::coins), 1'000'000);
    EXPECT_EQ(sent("CrystalsBuyCompleted"), std::vector<Params>{kFirstPurchase});
    EXPECT_TRUE(has("CrystalsAnim"));
    EXPECT_EQ(showing("Get x2!"), 0);
    EXPECT_EQ(showing("$ 1.000.000"), 1) << "the shop's coin box";

    ASSERT_TRUE(game->run("wait 3\n"));  // the burst is over
    ASSERT_EQ(buy(kFirstPack), kPrefix + "c01");
    ASSERT_TRUE(game->run("host onSuccessEnd " + kPrefix + "c01\nwait 0.2\n"));
    EXPECT_EQ(readKey(keys::coins), 1'500'000);
    EXPECT_EQ(readKey(keys::numPurchases), 2);
    EXPECT_EQ(sent("CrystalsBuyCompleted"), (std::vector<Params>{kFirstPurchase, kSecondPurchase}));
    EXPECT_EQ(sent("CrystalsBuy").size(), 2u);
}

// A failure and a cancel from the store leave the coins, the counts and the shop as they were.
TEST_F(ShopScenario, AFailedOrCancelledPurchaseChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(ready("store set saved_coins int 250\n"));
    ASSERT_NO_FATAL_FAILURE(game->reportProducts());
    ASSERT_NO_FATAL_FAILURE(openShop());
    for (const char* answer : {"onFailureEnd", "onCanceledEnd"}) {
        SCOPED_TRACE(answer);
        ASSERT_EQ(buy(kFirstPack + 1), kPrefix + "c02b");
        ASSERT_TRUE(game->run(std::string("host ") + answer + " " + kPrefix + "c02b\nwait 0.5\n"));
        EXPECT_EQ(readKey(keys::coins), 250);
        EXPECT_EQ(readKey(keys::numPurchases), 0);
        EXPECT_EQ(readKey(keys::lastPurchaseAmount), 0);
        EXPECT_EQ(showing("Get x2!"), 3);
        EXPECT_FALSE(has("CrystalsAnim"));
        EXPECT_TRUE(has("CrystalsScene"));
    }
    const Params store = {{"coins", "250"}, {"inapp", kPrefix + "c02b"}};
    EXPECT_EQ(sent("CrystalsBuyFailed"), std::vector<Params>{store});
    EXPECT_EQ(sent("CrystalsBuyCanceled"), std::vector<Params>{store});
}

// The player leaves the shop while the store works; its answer still credits the pack, once,
// the bridge's delegate is what it was before the shop, and the fishing screen shows the new
// balance.
TEST_F(ShopScenario, AnAnswerAfterTheShopClosedCreditsOnce) {
    ASSERT_NO_FATAL_FAILURE(ready("store set saved_coins int 100\n"));
    ASSERT_NO_FATAL_FAILURE(game->reportProducts());
    WrapperXDelegate* before = WrapperX::sharedWrapperX()->delegate.get();
    ASSERT_NO_FATAL_FAILURE(openShop());
    ASSERT_EQ(buy(kFirstPack + 2), kPrefix + "c03b");
    ASSERT_TRUE(game->run("back\nwait 1\n"));
    ASSERT_NE(game->game(), nullptr);
    EXPECT_EQ(WrapperX::sharedWrapperX()->delegate.get(), before) << "the shop gave it back";
    ASSERT_TRUE(game->run("host onSuccessEnd " + kPrefix + "c03b\nwait 2\n"));
    EXPECT_EQ(readKey(keys::coins), 7'000'100);
    EXPECT_EQ(readKey(keys::numPurchases), 1);
    EXPECT_EQ(sent("CrystalsBuyCompleted").size(), 1u);
    EXPECT_EQ(showing("$ 7.000.100"), 1) << "the fishing screen's coin box";
    ASSERT_NO_FATAL_FAILURE(openShop());
    EXPECT_EQ(showing("Get x2!"), 0);
    EXPECT_EQ(readKey(keys::coins), 7'000'100);
}

// The store may deliver one completion twice; each delivery is a purchase, and both reach the
// analytics file with the balance after each.
TEST_F(ShopScenario, TheSameCompletionTwiceCreditsTwice) {
    ASSERT_NO_FATAL_FAILURE(ready("store set saved_coins int 100\n"));
    const std::string completion = "host onSuccessEnd " + kPrefix + "c01\n";
    ASSERT_TRUE(game->run(completion + completion + "wait 0.5\n"));
    EXPECT_EQ(readKey(keys::coins), 1'000'100);
    EXPECT_EQ(readKey(keys::numPurchases), 2);
    const std::string c01 = kPrefix + "c01";
    EXPECT_EQ(sent("CrystalsBuyCompleted"),
              (std::vector<Params>{{{"coins", "500100"}, {"value", "500000"}, {"inapp", c01}},
                                   {{"coins", "1000100"}, {"value", "500000"}, {"inapp", c01}}}));
}

// The rate check runs after every catch: it asks at the 11th call (the counter at 10) and every
// 30th after, until the player goes to rate.
TEST_F(ShopScenario, TheRatePromptComesAtTheEleventhCallThenEveryThirtieth) {
    ASSERT_NO_FATAL_FAILURE(ready("store set saved_startup_count int 9\n"));
    const struct {
        std::optional<int> countBefore;  // the counter set before the call
        int prompts;                     // asked so far
        int countAfter;
    } calls[] = {{{}, 0, 10}, {{}, 1, 11}, {39, 1, 40}, {{}, 2, 41}, {69, 2, 70}};
    for (const auto& call : calls) {
        SCOPED_TRACE(call.countAfter);
        if (call.countBefore) {
            ASSERT_TRUE(game->run("store set saved_startup_count int " +
                                  std::to_string(*call.countBefore) + "\n"));
        }
        ASSERT_NO_FATAL_FAILURE(castAndCollect());
        EXPECT_EQ(ratePrompts(), call.prompts);
        EXPECT_EQ(readKey(keys::startupCount), call.countAfter);
    }
    // The player rates: never asked again.
    ASSERT_TRUE(game->run("host rateCallback\nwait 0.1\n"));
    ASSERT_NO_FATAL_FAILURE(castAndCollect());
    EXPECT_EQ(ratePrompts(), 2);
    EXPECT_EQ(readKey(keys::startupCount), -1);
}

// The promotion comes from a server on 127.0.0.1: after the download the icon shows in the top
// bar, and a tap opens the stored address and tells the analytics.
TEST_F(ShopScenario, ThePromotionIconAppearsAfterItsDownloadAndOpensTheStoredAddress) {
    LoopbackHttpServer server;
    std::string picture;
    ASSERT_TRUE(
        engine::FolderAssetReader::readFile(FISHING_TEST_DATA_DIR "/skeleton/stick.png", picture));
    server.answer("/new.png", HttpAnswer::ok(picture));
    const std::string address = "https://store.example.com/new";
    server.answer("/zup_cdn/kvrfish.json",
                  HttpAnswer::ok(R"({"url": ")" + address + R"(", "icon": ")" +
                                 server.url("/new.png") + R"(", "game": "kvrnew"})"));
    game->promoteFrom(server.url("/zup_cdn/kvrfish.json"));
    ASSERT_NO_FATAL_FAILURE(ready());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!has("MenuItemSprite") && std::chrono::steady_clock::now() < deadline) {
        game->run("wait 0.05\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(has("MenuItemSprite")) << "no promotion icon";
    EXPECT_EQ(server.requests("/zup_cdn/kvrfish.json"), 1);
    EXPECT_EQ(server.requests("/new.png"), 1);
    EXPECT_EQ(readKey(keys::zupUrl), address);
    EXPECT_EQ(sent("ZupUrl"), (std::vector<Params>{{{"value", address}}}));

    rapidjson::Document dump = game->tree();
    const rapidjson::Value* icon = findIn(dump["scene"], [](const rapidjson::Value& n) {
        return n["type"].GetString() == std::string("MenuItemSprite");
    });
    ASSERT_TRUE(game->tapNode(*icon));
    ASSERT_TRUE(game->run("wait 0.5\n"));
    EXPECT_EQ(sent("ZupIcon"), (std::vector<Params>{{{"value", address}}}));
    EXPECT_EQ(calls().back(), "openUrl \"" + address + "\"");
    EXPECT_EQ(game->game()->state(), GameScene::kReady) << "a tap on the icon casts nothing";
}

TEST_F(ShopScenario, TheWelcomeBackComesAfter301MinutesAwayAndNotAfter300) {
    const int now = headlessStartMinute();
    for (int away : {300, 301}) {
        SCOPED_TRACE(away);
        game = std::make_unique<GameLoopSession>();
        game->prepare("store set saved_offline_date float " + std::to_string(now - away) + "\n");
        game->toReady();
        ASSERT_NE(game->game(), nullptr) << game->errors();
        const std::vector<std::string> titles = messageTitles(game->game());
        EXPECT_EQ(titles, away > 300 ? std::vector<std::string>{"Welcome Back!"}
                                     : std::vector<std::string>{});
    }
}

// The built-in demo comes back to the game after a long absence and buys the first pack from the
// desktop host.
TEST(ShopDemo, TheDemoShowsTheWelcomeBackAndBuysAPack) {
    TempFolder temp;
    const std::string shots = temp.file("demo"), data = temp.file("data");
    ProcessResult demo = runFishing({"--demo", shots, "--data", data});
    ASSERT_EQ(demo.exitCode, 0) << demo.err;
    std::string error;
    const Picture welcome = Picture::load(shots + "/05-welcome-back.png", error);
    const Picture ready = Picture::load(shots + "/06-ready.png", error);
    ASSERT_FALSE(welcome.empty() || ready.empty()) << error;
    // The message's deep blue box over the sky, gone once its OK was tapped.
    auto deepBlue = [](uint32_t rgb) { return (rgb >> 16) < 0x60 && (rgb & 0xff) > 0x90; };
    EXPECT_TRUE(deepBlue(welcome.at(140, 450))) << std::hex << welcome.at(140, 450);
    EXPECT_FALSE(deepBlue(ready.at(140, 450))) << std::hex << ready.at(140, 450);

    const Texts calls = callsIn(data + "/host.jsonl");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "startPurchase \"" + kPrefix + "c01b\""),
              calls.end());
    std::vector<std::string> bought;
    for (const rapidjson::Document& line : readJsonLines(data + "/analytics.jsonl"))
        if (line["event"].GetString() == std::string("CrystalsBuyCompleted"))
            bought.push_back(line["params"]["value"].GetString());
    EXPECT_EQ(bought, Texts{"1000000"});
}

}  // namespace
