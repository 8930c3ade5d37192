// The game itself, run by the headless driver with a fixed seed: start-up, the intro, a cast.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FishingProcess.h"

namespace {

// Depth first: every node for which the predicate holds.
void collect(const rapidjson::Value& node, const std::function<bool(const rapidjson::Value&)>& want,
             std::vector<const rapidjson::Value*>& out) {
    if (!node.IsObject()) return;
    if (want(node)) out.push_back(&node);
    if (!node.HasMember("children")) return;
    for (const auto& child : node["children"].GetArray()) collect(child, want, out);
}

const rapidjson::Value* firstOfType(const rapidjson::Value& root, const char* type) {
    std::vector<const rapidjson::Value*> found;
    collect(
        root,
        [type](const rapidjson::Value& n) { return std::string(n["type"].GetString()) == type; },
        found);
    return found.empty() ? nullptr : found.front();
}

const rapidjson::Value* withFrame(const rapidjson::Value& root, const char* frame) {
    std::vector<const rapidjson::Value*> found;
    collect(
        root,
        [frame](const rapidjson::Value& n) {
            return n.HasMember("frame") && std::string(n["frame"].GetString()) == frame;
        },
        found);
    return found.empty() ? nullptr : found.front();
}

class GameScenario : public ::testing::Test {
  protected:
    ProcessResult run(const std::string& script) {
        return runFishing({"--headless", "--seed", "7", "--script", temp_.write("script", script),
                           "--data", temp_.file("data")});
    }
    rapidjson::Document dump(const std::string& name) { return readDump(temp_.file(name)); }
    std::string file(const std::string& name) const { return temp_.file(name); }
    // The fishing screen's layer in a dump.
    static const rapidjson::Value& game(const rapidjson::Document& d) {
        static const rapidjson::Value none;
        const rapidjson::Value* layer = firstOfType(d["scene"], "GameScene");
        return layer ? *layer : none;
    }

    TempFolder temp_;
};

TEST_F(GameScenario, FromTheLogoToACastAndItsCatch) {
    // The terms accepted before the fishing screen asks, so the taps reach the boat.
    std::string script =
        "store set saved_accept int 1\n"
        "wait 2.9\n"
        "dump tree " +
        file("logo.json") +
        "\n"
        "wait 0.2\n"
        "dump tree " +
        file("intro.json") +
        "\n"
        "tap 320 600\n"
        "wait 0.3\n"
        "dump tree " +
        file("ready.json") +
        "\n"
        "tap 100 600\n"
        "dump tree " +
        file("casting.json") +
        "\n"
        "store get saved_num_plays\n"
        "wait 1.9\n"
        "dump tree " +
        file("reeling.json") +
        "\n"
        "drag 320 500 -400 500 0.3\n"
        "dump tree " +
        file("left.json") +
        "\n"
        "drag 320 500 1200 500 0.3\n"
        "dump tree " +
        file("right.json") + "\n";
    // Sweep the hook through the fish until the line is full.
    for (int i = 0; i < 12; ++i) {
        script += "drag 320 500 " + std::string(i % 2 ? "420" : "220") + " 500 0.4\n";
        script += "dump tree " + file("sweep" + std::to_string(i) + ".json") + "\n";
    }
    ProcessResult result = run(script);
    ASSERT_EQ(result.exitCode, 0) << result.err;

    // Until 3 s the logo screen shows; then the fishing screen starts with its intro.
    EXPECT_STREQ(dump("logo.json")["scene"]["children"][0]["type"].GetString(), "LogoScene");
    rapidjson::Document intro = dump("intro.json");
    ASSERT_TRUE(game(intro).IsObject());
    EXPECT_EQ(game(intro)["state"].GetDouble(), 5);

    // A tap skips the intro: Ready, the boat home at full size.
    rapidjson::Document ready = dump("ready.json");
    EXPECT_EQ(game(ready)["state"].GetDouble(), 1);
    const rapidjson::Value* boat = withFrame(game(ready), "boat_front.png");
    ASSERT_NE(boat, nullptr);
    EXPECT_DOUBLE_EQ(game(ready)["fishCapacity"].GetDouble(), 2);

    // A tap on the left part of the boat casts, and the cast is counted.
    rapidjson::Document casting = dump("casting.json");
    EXPECT_EQ(game(casting)["state"].GetDouble(), 2);
    EXPECT_NE(result.out.find("saved_num_plays=1"), std::string::npos) << result.out;

    // After the launch and the quintic descent of a 50 m line the water is at the line's depth.
    rapidjson::Document reeling = dump("reeling.json");
    EXPECT_EQ(game(reeling)["state"].GetDouble(), 3);
    const rapidjson::Value* water = firstOfType(game(reeling), "WaterBackground");
    ASSERT_NE(water, nullptr);
    EXPECT_NEAR((*water)["position"]["y"].GetDouble(), (50.0 - 500) * 48, 400);

    // Steering moves the hook, never closer than 10 units to an edge.
    rapidjson::Document left = dump("left.json"), right = dump("right.json");
    const rapidjson::Value* leftHook = withFrame(game(left), "fishing_hook.png");
    const rapidjson::Value* rightHook = withFrame(game(right), "fishing_hook.png");
    ASSERT_TRUE(leftHook && rightHook);
    EXPECT_DOUBLE_EQ((*leftHook)["position"]["x"].GetDouble(), 10);
    EXPECT_DOUBLE_EQ((*rightHook)["position"]["x"].GetDouble(), 630);

    // The catch: its value counts up, first catches say so, the line of strength 2 fills.
    bool sawNew = false;
    int landedAt = -1, collected = 0;
    std::vector<int> hookedIds;
    for (int i = 0; i < 12 && landedAt < 0; ++i) {
        rapidjson::Document d = dump("sweep" + std::to_string(i) + ".json");
        const rapidjson::Value& layer = game(d);
        std::vector<const rapidjson::Value*> labels;
        collect(
            layer,
            [](const rapidjson::Value& n) {
                return n.HasMember("text") && std::string(n["text"].GetString()) == "NEW!";
            },
            labels);
        sawNew |= !labels.empty();
        collected = static_cast<int>(layer["collectAmount"].GetDouble());
        if (layer["state"].GetDouble() == 4) {
            landedAt = i;
            const rapidjson::Value* hook = withFrame(layer, "fishing_hook.png");
            for (const auto& child : (*hook)["children"].GetArray()) {
                if (child.HasMember("fishId"))
                    hookedIds.push_back(static_cast<int>(child["fishId"].GetDouble()));
            }
        }
    }
    ASSERT_GE(landedAt, 0) << "the line never filled";
    EXPECT_TRUE(sawNew);
    EXPECT_GT(collected, 0);
    EXPECT_LE(hookedIds.size(), 2u);
    // Every hooked fish's catch counter was written at once.
    if (!hookedIds.empty()) {
        char key[64];
        std::snprintf(key, sizeof key, "saved_num_fish_catches_%02d", hookedIds.front());
        ProcessResult check = runFishing(
            {"--headless", "--script", temp_.write("check", std::string("store get ") + key + "\n"),
             "--data", file("data")});
        EXPECT_NE(check.out.find(std::string(key) + "=1"), std::string::npos) << check.out;
    }
}

TEST_F(GameScenario, TallAndWideDevicesPlaceTheWaterTop) {
    struct Case {
        const char* size;
        double height;
    } cases[] = {{"1080x2400", 1422.2222}, {"1536x2048", 853.3333}};
    for (const Case& c : cases) {
        std::string out = file(std::string("device-") + c.size + ".json");
        ProcessResult result = runFishing(
            {"--headless", "--size", c.size, "--script",
             temp_.write("device", "wait 3.2\ndump tree " + out + "\n"), "--data", file("data")});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        rapidjson::Document d = readDump(out);
        const rapidjson::Value* water = firstOfType(game(d), "WaterBackground");
        ASSERT_NE(water, nullptr);
        double top = (*water)["position"]["y"].GetDouble() + (*water)["size"]["height"].GetDouble();
        // The water's top edge is at the screen's top, or at 1136 when the screen is lower.
        EXPECT_NEAR(top, std::max(c.height, 1136.0), 0.01) << c.size;
    }
}

}  // namespace
