#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "FishingProcess.h"
#include "data/PersistedKeys.h"
#include "desktop/ScriptDriver.h"
#include "desktop/Session.h"
#include "dialogs/QuitAlert.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"

namespace {

// The first node of that type and tag, depth first, or null.
const rapidjson::Value* findTyped(const rapidjson::Value& node, const char* type, int tag) {
    if (node["type"].GetString() == std::string(type) && node["tag"].GetInt() == tag) return &node;
    for (const auto& child : node["children"].GetArray())
        if (const rapidjson::Value* found = findTyped(child, type, tag)) return found;
    return nullptr;
}

// The quit dialog's picture ends the run: the driver stops at that command with success, runs
// nothing after it, and the end of the run flushes what the game had stored but not flushed.
TEST(QuitPath, TheQuitPictureEndsTheRunAndTheStoreIsFlushed) {
    TempFolder temp;
    desktop::Options options;
    options.headless = true;
    options.dataDir = temp.path().string();
    options.assetsDir = FISHING_ASSET_DIR;
    std::ostringstream out, err;
    int code = -1;
    std::string storeFile;
    {
        desktop::Session session(options);
        desktop::ScriptDriver driver(session, out, err);
        std::istringstream toTheGame("wait 4\n");  // past the logo screen
        ASSERT_EQ(driver.runAll(toTheGame), desktop::ScriptDriver::kOk) << err.str();
        engine::Scene* game = engine::Director::getInstance()->getRunningScene();
        ASSERT_NE(game, nullptr);
        game->addChild(QuitAlert::createQuitAlert(), 10);
        writeKey(keys::numPlays, 7);  // written, not flushed
        storeFile = engine::KeyValueStore::shared().path();

        // A scenario finds the dialog and its items in the tree by type and tag.
        std::string dump = temp.file("tree.json");
        std::istringstream look("wait 0.5\ndump tree " + dump + "\n");
        ASSERT_EQ(driver.runAll(look), desktop::ScriptDriver::kOk) << err.str();
        rapidjson::Document tree = readDump(dump);
        ASSERT_TRUE(tree.IsObject());
        const rapidjson::Value* dialog = findTyped(tree["scene"], "QuitAlert", -1);
        ASSERT_NE(dialog, nullptr);
        EXPECT_NE(findTyped(*dialog, "GameButton", 1), nullptr);  // Cancel
        const rapidjson::Value* picture = findTyped(*dialog, "MenuItemImage", 2);
        ASSERT_NE(picture, nullptr);
        double x = (*picture)["worldPosition"]["x"].GetDouble();
        double y = (*picture)["worldPosition"]["y"].GetDouble();
        EXPECT_NEAR(y, 528, 1);  // 40 below the middle of the box, which rests mid-screen

        std::istringstream quit("tap " + std::to_string(x) + " " + std::to_string(y) +
                                "\nstore set saved_num_plays int 99\n");
        code = driver.runAll(quit);
        EXPECT_TRUE(session.isEnded());
    }
    EXPECT_EQ(code, desktop::ScriptDriver::kOk) << err.str();
    // What is on disk now, read past the shared store.
    engine::KeyValueStore onDisk;
    ASSERT_TRUE(onDisk.open(storeFile));
    EXPECT_EQ(onDisk.getInt(keys::numPlays.name), 7);
}

}  // namespace
