// The game run twice by the same script with the same seed gives the same tree, byte for byte:
// nothing in the game reads the wall clock or an unseeded random source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FishingProcess.h"

namespace {

const char* const kMoments[] = {"intro", "ready", "casting", "reeling", "sweep", "landing"};

// The fishing screen's state in a tree dump; 0 when the screen is not the scene's first child.
int stateIn(const std::string& dump) {
    rapidjson::Document tree = readDump(dump);
    if (!tree.IsObject() || !tree["scene"].HasMember("children")) return 0;
    const rapidjson::Value& screen = tree["scene"]["children"][0];
    if (std::string(screen["type"].GetString()) != "GameScene") return 0;
    return static_cast<int>(screen["state"].GetDouble());
}

// A cast from the start: the intro skipped, the hook steered through the fish until the
// line is full or the ascent ends.
std::string castScript(const TempFolder& out) {
    auto dump = [&](const char* moment) { return "dump tree " + out.file(moment) + "\n"; };
    // The terms accepted before the fishing screen asks, so the taps reach the boat.
    std::string script = "store set saved_accept int 1\nwait 3.2\n" + dump("intro") +
                         "tap 320 600\nwait 0.3\n" + dump("ready") + "tap 100 600\n" +
                         dump("casting") + "wait 1.9\n" + dump("reeling");
    for (int i = 0; i < 8; ++i) {
        script += "drag 320 500 " + std::string(i % 2 ? "420" : "220") + " 500 0.4\n";
    }
    return script + dump("sweep") + "wait 6\n" + dump("landing");
}

TEST(Determinism, TheSameCastTwiceGivesByteIdenticalTrees) {
    TempFolder first, second;
    for (const TempFolder* run : {&first, &second}) {
        ProcessResult result =
            runFishing({"--headless", "--seed", "11", "--script",
                        run->write("script", castScript(*run)), "--data", run->file("data")});
        ASSERT_EQ(result.exitCode, 0) << result.err;
    }
    for (const char* moment : kMoments) {
        SCOPED_TRACE(moment);
        const std::string a = readWholeFile(first.file(moment));
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == readWholeFile(second.file(moment))) << "the trees differ";
    }
    // A real cast: the line went down, came up and landed.
    EXPECT_EQ(stateIn(first.file("reeling")), 3);
    EXPECT_EQ(stateIn(first.file("sweep")), 4);
    // The last sweeps began on the catch dialog's outside area, which collects: Ready again.
    EXPECT_EQ(stateIn(first.file("landing")), 1);
}

}  // namespace
