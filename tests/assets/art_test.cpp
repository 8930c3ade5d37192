// The generated art as the game meets it: the seven sheets hold every frame name the game asks
// for, at the sizes its layout assumes; the skeletons carry the animations and the rod-tip bone
// with regions that exist on their pages; and the generator writes the same files every run.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/FishInfo.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

namespace fs = std::filesystem;

const std::string kAssets = FISHING_ASSET_DIR;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string format(const char* pattern, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// --- sheets --------------------------------------------------------------------------------------

class ArtSheets : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (int i = 0; i < 7; ++i) {
            std::string plist = kAssets + "/main-" + std::to_string(i) + ".plist";
            loaded[i] = engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
        }
    }
    static void TearDownTestSuite() {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
    static bool has(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name);
    }
    static engine::Size sizeOf(const std::string& name) {
        engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        return frame ? frame->getOriginalSize() : engine::Size{};
    }
    static inline size_t loaded[7] = {};
};

// The names the screens ask for by fixed text or by a pattern over a fixed range.
std::vector<std::string> fixedFrameNames() {
    std::vector<std::string> names = {"chn_start.png",
                                      "boat_back.png",
                                      "boat_front.png",
                                      "button_play.png",
                                      "button_gallery.png",
                                      "button_map.png",
                                      "button_cash.png",
                                      "fishing_hook.png",
                                      "box_coins.png",
                                      "button_plus.png",
                                      "box_size.png",
                                      "mega_left.png",
                                      "mega_right.png",
                                      "button_help.png",
                                      "button_options.png",
                                      "button_quit.png",
                                      "button_length.png",
                                      "button_size.png",
                                      "button_offline.png",
                                      "button_yellow.png",
                                      "button_blue.png",
                                      "button_green.png",
                                      "button_purple.png",
                                      "tab_yellow.png",
                                      "tab_blue.png",
                                      "button_rv_purple.png",
                                      "button_close.png",
                                      "button_title.png",
                                      "button_attention.png",
                                      "button_sound_on.png",
                                      "button_sound_off.png",
                                      "button_music_on.png",
                                      "button_music_off.png",
                                      "box_large.png",
                                      "box_main.png",
                                      "box_small.png",
                                      "box_help.png",
                                      "rope.png",
                                      "map_selection.png",
                                      "quillan_popup.png",
                                      "logo_kvr.png",
                                      "title.png",
                                      "title_blue.png",
                                      "title_green.png",
                                      "title_red.png",
                                      "background_help.png",
                                      "background_gallery.png",
                                      "background_maps.png",
                                      "wheel.png",
                                      "wheel_base.png"};
    for (const char* place : {"sfo", "art"}) {
        std::string p = place;
        names.push_back(p + "_start.png");
        names.push_back(p + "_end.png");
        for (int i = 1; i <= 3; ++i) {
            for (const char* part : {"_center", "_left", "_right"}) {
                names.push_back(p + part + std::to_string(i) + ".png");
            }
        }
        for (int f = 1; f <= 8; ++f)
            names.push_back(format(("boat_water_" + p + "_%02d.png").c_str(), f));
    }
    for (int i = 1; i <= 3; ++i) names.push_back(format("bubble%d.png", i));
    for (int i = 1; i <= 3; ++i) names.push_back(format("map%d.png", i));
    for (int i = 0; i <= 6; ++i) names.push_back(format("mega%d.png", i));
    for (int i = 1; i <= 14; ++i) names.push_back(format("help%02d.png", i));
    for (int i = 3; i <= 11; ++i) names.push_back(format("bomb_explosion_%02d.png", i));
    // Every letter of the hunted words, as the die shows it.
    for (const char* word : {"fish", "bear", "crazy", "tibbet"}) {
        for (const char* c = word; *c; ++c) names.push_back(std::string("dice_") + *c + ".png");
    }
    return names;
}

// Frames of the fish table's rows: swim frames and the background shadow of every fish,
// treasure and rubbish row, and the bomb's idle frames.
std::vector<std::string> tableFrameNames() {
    std::string content = readFile(kAssets + "/fish.csv");
    if (!content.empty() && content.back() == '\n') content.pop_back();
    std::vector<FishInfo> rows;
    KindStats stats;
    parseFishTable(content, rows, stats);
    std::vector<std::string> names;
    for (const FishInfo& row : rows) {
        if (row.kind >= 1 && row.kind <= 3) {
            for (int f = 0; f < row.frameCount; ++f)
                names.push_back(format("fish%02d_%d.png", row.id, f));
            names.push_back(format("fish%02d_0_shadow.png", row.id));
        } else if (row.kind == 4) {
            for (int f = 0; f < row.frameCount; ++f)
                names.push_back(format("bomb_idle_%02d.png", f));
        }
    }
    return names;
}

TEST_F(ArtSheets, EverySheetLoads) {
    for (int i = 0; i < 7; ++i) EXPECT_GT(loaded[i], 0u) << "main-" << i << ".plist";
}

TEST_F(ArtSheets, EveryRequestedFrameIsLoaded) {
    std::vector<std::string> fromTable = tableFrameNames();
    EXPECT_GT(fromTable.size(), 40u) << "fish.csv rows of kinds 1 to 4";
    std::set<std::string> missing;
    for (const auto& list : {fixedFrameNames(), fromTable}) {
        for (const std::string& name : list) {
            if (!has(name)) missing.insert(name);
        }
    }
    std::string text;
    for (const std::string& name : missing) text += " " + name;
    EXPECT_TRUE(missing.empty()) << "missing frames:" << text;
}

// The water column, its depth scale and the boat layer are laid out for these sizes.
TEST_F(ArtSheets, SceneFramesHaveTheSizesTheLayoutAssumes) {
    struct Case {
        const char* name;
        float w, h;
    };
    const Case cases[] = {
        {"sfo_center1.png", 640, 1280},      {"sfo_center2.png", 640, 1280},
        {"sfo_center3.png", 640, 1280},      {"art_center1.png", 640, 1280},
        {"art_center2.png", 640, 1280},      {"art_center3.png", 640, 1280},
        {"boat_front.png", 2000, 0},         {"boat_back.png", 2000, 0},
        {"boat_water_sfo_01.png", 192, 242}, {"boat_water_art_08.png", 192, 242},
    };
    for (const Case& c : cases) {
        engine::Size size = sizeOf(c.name);
        EXPECT_EQ(size.width, c.w) << c.name;
        if (c.h > 0) {
            EXPECT_EQ(size.height, c.h) << c.name;
        }
    }
    // Bottom and top tile together make the column's height (e × 720 + 2080).
    for (const char* top : {"sfo_start.png", "art_start.png", "chn_start.png"}) {
        std::string bottom = std::string(top).substr(0, 3) == "art" ? "art_end.png" : "sfo_end.png";
        EXPECT_EQ(sizeOf(top).height + sizeOf(bottom).height, 3200) << top;
        EXPECT_EQ(sizeOf(top).width, 640) << top;
    }
    // The boat reaches no higher than its 750-unit layer.
    EXPECT_LE(sizeOf("boat_back.png").height, 750);
    EXPECT_LE(sizeOf("boat_front.png").height, 750);
}

// --- skeletons -----------------------------------------------------------------------------------

struct SkeletonCase {
    const char* name;
    std::vector<const char*> animations;
    bool hasRod;
};

class ArtSkeletons : public ::testing::TestWithParam<SkeletonCase> {};

const char* const kBearAnimations[] = {"stand",     "fishing_start", "fishing_end", "win",
                                       "win_start", "win_loop",      "offline"};

double animationDuration(const rapidjson::Value& anim) {
    if (anim.HasMember("duration")) return anim["duration"].GetDouble();
    double last = 0;
    for (const auto& bone : anim["bones"].GetObject()) {
        for (const auto& timeline : bone.value.GetObject()) {
            for (const auto& key : timeline.value.GetArray())
                last = std::max(last, key["time"].GetDouble());
        }
    }
    return last;
}

std::set<std::string> atlasRegions(const std::string& text, std::string& page) {
    std::set<std::string> regions;
    std::istringstream in(text);
    std::string line;
    std::getline(in, page);
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != ' ' && line.find(':') == std::string::npos)
            regions.insert(line);
    }
    return regions;
}

TEST_P(ArtSkeletons, FilesCarryTheAnimationsBonesAndRegions) {
    const SkeletonCase& c = GetParam();
    rapidjson::Document doc;
    doc.Parse(readFile(kAssets + "/" + c.name + ".json").c_str());
    ASSERT_FALSE(doc.HasParseError()) << c.name << ".json";

    std::set<std::string> bones;
    for (const auto& bone : doc["bones"].GetArray()) {
        if (bone.HasMember("parent")) {
            EXPECT_TRUE(bones.count(bone["parent"].GetString()))
                << "parent after child in " << c.name;
        }
        bones.insert(bone["name"].GetString());
    }
    EXPECT_EQ(bones.count("amo"), c.hasRod ? 1u : 0u) << c.name;

    std::string page;
    std::set<std::string> regions = atlasRegions(readFile(kAssets + "/" + c.name + ".atlas"), page);
    EXPECT_EQ(page, std::string(c.name) + ".png");
    EXPECT_TRUE(fs::exists(kAssets + "/" + page)) << page;
    for (const auto& slot : doc["slots"].GetArray()) {
        EXPECT_TRUE(bones.count(slot["bone"].GetString()))
            << c.name << " slot " << slot["name"].GetString();
        EXPECT_TRUE(regions.count(slot["region"].GetString()))
            << c.name << " region " << slot["region"].GetString();
    }

    const auto& anims = doc["animations"];
    for (const char* anim : c.animations) {
        ASSERT_TRUE(anims.HasMember(anim)) << c.name << " lacks " << anim;
        EXPECT_GT(animationDuration(anims[anim]), 0.1) << c.name << " " << anim;
        for (const auto& bone : anims[anim]["bones"].GetObject()) {
            EXPECT_TRUE(bones.count(bone.name.GetString()))
                << c.name << " " << anim << " moves an unknown bone";
        }
    }
    if (c.hasRod) {
        // The hook leaves the rod tip when the cast ends, 1.1333 s after the tap.
        EXPECT_NEAR(animationDuration(anims["fishing_start"]), 1.1333, 0.05);
    }
}

std::vector<const char*> bearAnimations() {
    return {std::begin(kBearAnimations), std::end(kBearAnimations)};
}

INSTANTIATE_TEST_SUITE_P(Skeletons, ArtSkeletons,
                         ::testing::Values(SkeletonCase{"borlo", bearAnimations(), true},
                                           SkeletonCase{"tibbet", bearAnimations(), false},
                                           SkeletonCase{"quillan", bearAnimations(), false},
                                           SkeletonCase{"timone", {"stand", "win"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the generator -------------------------------------------------------------------------------

std::map<std::string, std::string> folderContents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        out[entry.path().filename().string()] = readFile(entry.path());
    }
    return out;
}

TEST(ArtGenerator, TwoRunsWriteIdenticalFiles) {
    const fs::path source = fs::path(FISHING_TEST_DATA_DIR).parent_path().parent_path();
    const fs::path script = source / "tools/art/generate.py";
    const fs::path base =
        fs::temp_directory_path() / ("art-determinism-" + std::to_string(::getpid()));
    fs::remove_all(base);
    for (const char* run : {"a", "b"}) {
        std::string command = "/usr/bin/python3 '" + script.string() + "' --out '" +
                              (base / run).string() + "' > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    auto a = folderContents(base / "a");
    auto b = folderContents(base / "b");
    EXPECT_GT(a.size(), 20u);
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        EXPECT_TRUE(bytes == b[name]) << name << " differs between runs";
    }
    EXPECT_EQ(a.size(), b.size());
    fs::remove_all(base);
}

}  // namespace
