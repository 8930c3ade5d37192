/*
 * Runs the game inside the test process by writing script text and feeding it to a ScriptDriver
 * bound to a desktop Session. Every start goes through startSession, which drops the previous run
 * and resets process-wide game state, while the data folder stays, so stored values carry over.
 * The start helpers bring the game to a known state, the cast and shop helpers go on from there,
 * and nearly all of them act through run. Taps on widgets look up a node in a fresh tree dump and
 * turn its geometry into a tap line.
 */
#include "GameLoopSession.h"

#include <gtest/gtest.h>

#include "data/LocalizedString.h"
#include "data/Utils.h"
#include "desktop/TreeDump.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "game/FishSprite.h"
#include "game/GameScene.h"
#include "game/WaterBackground.h"
#include "platform/AdsHandler.h"

namespace {
// The data folder is the same for all starts of one GameLoopSession, which is how values written
// by prepare reach the next run. The fixed seed gives the runs the same random start.
desktop::Options headlessOptions(const TempFolder& temp, const std::optional<std::string>& promoUrl,
                                 const std::string& assetsDir, const std::string& watchDir) {
    desktop::Options options;
    options.headless = true;
    options.dataDir = temp.file("data");
    options.assetsDir = assetsDir;
    options.watchDir = watchDir;
    options.seed = 7;
    options.promoUrl = promoUrl;
    return options;
}
}  // namespace

GameLoopSession::GameLoopSession() = default;

GameLoopSession::~GameLoopSession() {
    // The driver is built on the session, so it goes first, here and wherever both are dropped.
    driver_.reset();
    session_.reset();
}

std::unique_ptr<desktop::Session> GameLoopSession::startSession() {
    // The old run has to end before the shared state below is reset, or it would still be alive
    // while its data is purged.
    driver_.reset();
    session_.reset();
    // A new process would build the game data afresh from the store, read its texts anew, and
    // know of no ad loaded.
    Utils::purgeUtils();
    PurgeLocalizedStringCache();
    AdsHandler::getShared() = AdsHandler();
    desktop::Options options = headlessOptions(temp_, promoUrl_, assetsDir_, watchDir_);
    options.frameSize = frameSize_;
    options.safeArea = safeArea_;
    options.language = language_;
    auto session = std::make_unique<desktop::Session>(options);
    // The driver is bound to the object behind the pointer, whose address stays the same when the
    // caller moves it into session_. Callers store the result before they run anything. The output
    // and error streams are not cleared, so their text adds up over several starts.
    driver_ = std::make_unique<desktop::ScriptDriver>(*session, out_, err_);
    return session;
}

void GameLoopSession::prepare(const std::string& storeLines) {
    session_ = startSession();
    // The lines must end with a newline when there are any: "store set saved_accept int 1" without
    // one would run together with the command as "1quit".
    run(storeLines + "quit\n");
    driver_.reset();
    session_.reset();
}

void GameLoopSession::start() {
    session_ = startSession();
    run("wait 3.2\n");
}

void GameLoopSession::toReady(const std::string& duringIntro) {
    session_ = startSession();
    // Past the logo screen; the terms are accepted before the fishing screen asks.
    run("store set saved_accept int 1\nwait 3.2\n" + duringIntro + "tap 320 600\nwait 0.3\n");
}

void GameLoopSession::ready(const std::string& storeLines) {
    // The preparing run has ended by the time toReady starts the next one, so the game reads the
    // values as stored data.
    if (!storeLines.empty()) prepare(storeLines);
    toReady();
    // The pointer is checked first because the next line calls through it.
    ASSERT_NE(game(), nullptr) << errors();
    ASSERT_EQ(game()->state(), GameScene::kReady);
}

bool GameLoopSession::run(const std::string& script) {
    std::istringstream in(script);
    // Without a driver, before the first start or after prepare alone, this is false and nothing
    // runs.
    return driver_ && driver_->runAll(in) == desktop::ScriptDriver::kOk;
}

void GameLoopSession::castUntilReeling() {
    ASSERT_TRUE(run("tap 100 600\nwait 1.9\n"));
    ASSERT_EQ(game()->state(), GameScene::kReeling);
}

void GameLoopSession::castIntoEmptyWater() {
    // A fatal assertion leaves only the function it stands in, so the wrapper is needed to stop
    // here as well when the cast failed.
    ASSERT_NO_FATAL_FAILURE(castUntilReeling());
    // The fish are collected first, since removing one changes the child list being walked. Other
    // children of the water stay.
    std::vector<engine::Node*> objects;
    for (engine::Node* child : game()->water()->getChildren())
        if (dynamic_cast<FishSprite*>(child)) objects.push_back(child);
    for (engine::Node* object : objects) object->removeFromParent();
}

void GameLoopSession::castUntilTheDialog(bool sweep) {
    if (sweep) {
        ASSERT_NO_FATAL_FAILURE(castUntilReeling());
    } else {
        ASSERT_NO_FATAL_FAILURE(castIntoEmptyWater());
    }
    // At most 30 steps, ended early by the dialog. A sweep starts at x 320 and goes to 220 on even
    // steps and 420 on odd ones, so the hook crosses both sides; without it the wait is at most 30
    // × 0.5 = 15 s.
    for (int i = 0; i < 30 && !game()->openRewardDialog(); ++i)
        run(sweep ? std::string("drag 320 500 ") + (i % 2 ? "420" : "220") + " 500 0.4\n"
                  : "wait 0.5\n");
    ASSERT_NE(game()->openRewardDialog(), nullptr) << "the catch never came up";
    ASSERT_TRUE(run("wait 2\n"));  // the rod bear's "fishing_end", then the drop-in
}

// Null while another screen is running, so callers that may be early have to check it.
GameScene* GameLoopSession::game() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<GameScene*>(scene->getChildByTag(GameScene::kLayerTag)) : nullptr;
}

// A snapshot: later changes in the game don't show in it, and pointers found in it last only as
// long as the document.
rapidjson::Document GameLoopSession::tree() const {
    rapidjson::Document document;
    document.Parse(desktop::treeDumpJson().c_str());
    return document;
}

bool GameLoopSession::tapTagged(const char* type, int tag) {
    // The dump is held in a local because node points into it until the tap line is built.
    rapidjson::Document dump = tree();
    const rapidjson::Value* node = findShownTagged(dump["scene"], type, tag);
    return node && tapNode(*node);
}

bool GameLoopSession::tapNode(const rapidjson::Value& n) {
    // The short wait lets the game react to the tap before the caller looks again.
    return run(tapLine(n) + "\nwait 0.2\n");
}

// For a node at x 50 with anchor 0, width 100 and scale 2, x becomes 50 + 0.5 × 100 × 2 = 150.
// With the anchor at 0.5 nothing is added.
std::string GameLoopSession::tapLine(const rapidjson::Value& n) {
    // The anchor's place on the screen, moved to the middle of the node (its parents are not
    // scaled here).
    double x = n["worldPosition"]["x"].GetDouble() + (0.5 - n["anchor"]["x"].GetDouble()) *
                                                         n["size"]["width"].GetDouble() *
                                                         n["scale"]["x"].GetDouble();
    double y = n["worldPosition"]["y"].GetDouble() + (0.5 - n["anchor"]["y"].GetDouble()) *
                                                         n["size"]["height"].GetDouble() *
                                                         n["scale"]["y"].GetDouble();
    return "tap " + std::to_string(x) + " " + std::to_string(y);
}

const rapidjson::Value* findTagged(const rapidjson::Value& node, const char* type, int tag) {
    return findIn(node, [&](const rapidjson::Value& n) {
        return n["type"].GetString() == std::string(type) && n["tag"].GetInt() == tag;
    });
}

// A node that isn't visible is passed over, but the search still goes on into its children.
const rapidjson::Value* findShownTagged(const rapidjson::Value& node, const char* type, int tag) {
    return findIn(node, [&](const rapidjson::Value& n) {
        return n["type"].GetString() == std::string(type) && n["tag"].GetInt() == tag &&
               n["visible"].GetBool();
    });
}

const rapidjson::Value* findText(const rapidjson::Value& node, const std::string& text) {
    return findIn(node, [&](const rapidjson::Value& n) {
        // Not all nodes carry a text, and RapidJSON's lookup requires the member to exist, so that
        // is tested first. The text must match in full.
        return n.HasMember("text") && n["text"].GetString() == text;
    });
}

// Skips currency signs and separators, so "-$ 1.234" builds 1, 12, 123, 1234 and returns -1234. A
// minus anywhere makes the result negative; a text without digits gives 0.
int coinsOf(const std::string& text) {
    int value = 0;
    bool negative = false;
    for (char c : text) {
        if (c == '-') negative = true;
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

int headlessStartMinute() {
    engine::Clock& clock = engine::Clock::shared();
    // This switches the clock shared by the whole process to the default start time, so a call
    // affects more than the returned value.
    clock.useVirtual(desktop::kDefaultStartTime);
    return static_cast<int>(clock.localSecondsSince2000() / 60);
}

// Needs a started session. The price text is quoted because it contains a space, and the same
// price follows as a plain number.
void GameLoopSession::reportProducts() {
    std::string lines;
    for (const char* pack : {"c01", "c02", "c03", "c01b", "c02b", "c03b"})
        lines += std::string("host onProductRequestSuccessEnd com.zentavo.kvrfishing.") + pack +
                 " a b c \"1,99 €\" 1.99\n";
    ASSERT_TRUE(run(lines)) << errors();
}

void GameLoopSession::openShop() {
    constexpr int kCoinBox = 92;
    ASSERT_TRUE(tapTagged("CrystalsBox", kCoinBox));
    ASSERT_TRUE(run("wait 1.6\n"));  // the cells have slid in
}

bool GameLoopSession::tapPack(int pack) {
    rapidjson::Document dump = tree();
    const rapidjson::Value* cell = findIn(dump["scene"], [&](const rapidjson::Value& n) {
        // The type is compared first, so itemId is read only from ScrollItem nodes.
        return n["type"].GetString() == std::string("ScrollItem") &&
               n["itemId"].GetDouble() == pack;
    });
    return cell && tapNode(*cell);
}
