#pragma once
#include <rapidjson/document.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "FishingProcess.h"
#include "desktop/Options.h"
#include "desktop/ScriptDriver.h"
#include "desktop/Session.h"
#include "engine/Director.h"
#include "engine/Scene.h"

class GameScene;

// The game in this process, driven through the headless driver's script commands on a fixed
// seed, as a scenario would drive it; the tree dump finds what to tap by type and tag.
class GameLoopSession {
  public:
    GameLoopSession();
    ~GameLoopSession();

    // The address the game fetches its cross-promotion description from; none unless set.
    void promoteFrom(std::string url) { promoUrl_ = std::move(url); }
    // For the next start: the device's screen in pixels and its safe-area insets.
    void onDevice(engine::Size frame, desktop::Insets safeArea = {}) {
        frameSize_ = frame;
        safeArea_ = safeArea;
    }
    // For the next start: the device's language (the platform's number, 4 German).
    void speaking(int language) { language_ = language; }
    // For the next start: the game watches this source tree and plays from this asset folder.
    void watch(std::string sourceDir, std::string assetsDir) {
        watchDir_ = std::move(sourceDir);
        assetsDir_ = std::move(assetsDir);
    }
    // Stores the lines' values ("store set ..." lines) in a run of their own that then ends, so
    // the game under test starts from them the way it does after a restart.
    void prepare(const std::string& storeLines);
    // Starts the game and waits past the logo screen: the fishing screen's intro runs, under the
    // terms dialog unless they were accepted before.
    void start();
    // Starts the game, accepts the terms, skips the intro: the boat is Ready. The script lines
    // `duringIntro` run once the fishing screen shows, before the tap that skips the intro.
    void toReady(const std::string& duringIntro = "");
    // Prepares the lines' values, if any, then toReady(); fails the test unless the boat is Ready.
    void ready(const std::string& storeLines = "");
    // Runs script lines; false (with the driver's errors in `errors()`) when they fail.
    bool run(const std::string& script);
    const std::string errors() const { return err_.str(); }
    std::string output() const { return out_.str(); }

    // Casts into water emptied of its fish, so the hook comes up only at the surface; the line
    // is reeling.
    void castIntoEmptyWater();
    // Casts; with `sweep` the hook is steered through the fish until the line is full, without
    // it the water is emptied first so that nothing is caught. Ends with the catch dialog in
    // place.
    void castUntilTheDialog(bool sweep);

    GameScene* game() const;
    // The game ended itself (a confirmed quit).
    bool ended() const { return session_ && session_->isEnded(); }
    rapidjson::Document tree() const;
    // Taps the middle of the first visible node of that type and tag in the tree dump; false
    // when there is none.
    bool tapTagged(const char* type, int tag);
    // Taps the middle of a node of a tree dump.
    bool tapNode(const rapidjson::Value& node);
    // The shop: the store reports its six products at "1,99 €", as it does at every start; the
    // coin box opens the shop and its cells slide in; a tap on the cell of a pack (601 on), false
    // when there is none.
    void reportProducts();
    void openShop();
    bool tapPack(int pack);
    // The script line (without its newline) that taps the middle of a node of a tree dump.
    static std::string tapLine(const rapidjson::Value& node);
    // Waits, in steps of 0.05 s, up to `seconds` for the condition.
    template <class Condition>
    bool waitFor(Condition condition, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 20) && !condition(); ++i) run("wait 0.05\n");
        return condition();
    }

    const TempFolder& folder() const { return temp_; }

  private:
    std::unique_ptr<desktop::Session> startSession();
    // Casts and waits until the line is reeling.
    void castUntilReeling();

    TempFolder temp_;
    std::optional<std::string> promoUrl_;
    engine::Size frameSize_{640, 1136};
    desktop::Insets safeArea_;
    std::optional<int> language_;
    std::string watchDir_, assetsDir_ = FISHING_ASSET_DIR;
    std::ostringstream out_, err_;
    std::unique_ptr<desktop::Session> session_;
    std::unique_ptr<desktop::ScriptDriver> driver_;
};

// The layer of the running screen, when it is of this type.
template <class Screen>
Screen* runningScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<Screen*>(scene->getChildren().front());
}

// The node or the first node under it (depth first) of this type, or null.
template <class Wanted>
Wanted* firstIn(engine::Node* node) {
    if (auto* found = dynamic_cast<Wanted*>(node)) return found;
    for (engine::Node* child : node->getChildren())
        if (Wanted* found = firstIn<Wanted>(child)) return found;
    return nullptr;
}

// The first node (depth first) for which `want` holds, or null.
template <class Want>
const rapidjson::Value* findIn(const rapidjson::Value& node, Want want) {
    if (!node.IsObject()) return nullptr;
    if (want(node)) return &node;
    if (!node.HasMember("children")) return nullptr;
    for (const auto& child : node["children"].GetArray()) {
        if (const rapidjson::Value* found = findIn(child, want)) return found;
    }
    return nullptr;
}
const rapidjson::Value* findTagged(const rapidjson::Value& node, const char* type, int tag);
// The first visible node of that type and tag, or null.
const rapidjson::Value* findShownTagged(const rapidjson::Value& node, const char* type, int tag);
const rapidjson::Value* findText(const rapidjson::Value& node, const std::string& text);
// The digits of a coin text ("$ 1.234" is 1234).
int coinsOf(const std::string& text);
// The minute (local, since 2000) a headless run starts at, as the game counts minutes.
int headlessStartMinute();
