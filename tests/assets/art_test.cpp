// The generated art as the game meets it: the seven sheets hold every frame name the game asks
// for, at the sizes its layout assumes; the skeletons load with the runtime, carry the animations
// and put the rod tip where the hook can start; and the generator writes the same files every run.
#include <gtest/gtest.h>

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
#include "engine/FolderAssetReader.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

namespace fs = std::filesystem;

// The build must define FISHING_ASSET_DIR as a string; both the asset reader and the direct read
// of fish.csv start from it.
const std::string kAssets = FISHING_ASSET_DIR;

// Reads the bytes unchanged, which the comparison of generated files needs. A file that cannot be
// opened gives an empty string and no error, so callers check that they got enough data.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Fills a pattern with one or two numbers: "fish%02d_%d.png" with 7 and 2 gives fish07_2.png. A
// pattern with one placeholder ignores b. Results longer than 63 characters would be cut.
std::string format(const char* pattern, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// --- sheets --------------------------------------------------------------------------------------

class ArtSheets : public ::testing::Test {
  protected:
    // Runs once before the suite's first test, because the sheets stay in a shared cache that the
    // tests only read. The result for each sheet is kept in loaded, so EverySheetLoads can name
    // the one that failed.
    static void SetUpTestSuite() {
        engine::FolderAssetReader::install({kAssets});
        for (int i = 0; i < 7; ++i) {
            std::string plist = "main-" + std::to_string(i) + ".plist";
            loaded[i] = engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
        }
    }
    // The caches are shared by the whole program, so they are emptied here to keep these frames
    // and textures from reaching later suites.
    static void TearDownTestSuite() {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AutoreleasePool::drain();
    }
    static bool has(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name);
    }
    static engine::Size sizeOf(const std::string& name) {
        engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        // A missing frame gives a zero size, so a comparison with an exact size fails instead of
        // dereferencing null. The upper limits on the boat's height would accept 0, but the boat's
        // widths are also checked exactly.
        return frame ? frame->getOriginalSize() : engine::Size{};
    }
    static inline size_t loaded[7] = {};
};

// The names the screens ask for by fixed text or by a pattern over a fixed range.
std::vector<std::string> fixedFrameNames() {
    // This list is kept by hand: a frame that a screen newly asks for must be added here, or the
    // test cannot notice that it is missing.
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
    // Each place adds 19 names: a start and an end tile, three variants of three parts, and eight
    // water frames.
    for (const char* place : {"sfo", "art"}) {
        std::string p = place;
        names.push_back(p + "_start.png");
        names.push_back(p + "_end.png");
        for (int i = 1; i <= 3; ++i) {
            for (const char* part : {"_center", "_left", "_right"}) {
                names.push_back(p + part + std::to_string(i) + ".png");
            }
        }
        // The place goes into the pattern first and format then fills in the number, giving
        // boat_water_sfo_01.png for the first frame.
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
        // Letters that occur more than once give the same name again, which does no harm because
        // missing names are gathered in a set.
        for (const char* c = word; *c; ++c) names.push_back(std::string("dice_") + *c + ".png");
    }
    return names;
}

// Frames of the fish table's rows: swim frames and the background shadow of every fish,
// treasure and rubbish row, and the bomb's idle frames.
std::vector<std::string> tableFrameNames() {
    std::string content = readFile(kAssets + "/fish.csv");
    // The last line break is dropped so that the parser does not get an empty line at the end.
    if (!content.empty() && content.back() == '\n') content.pop_back();
    std::vector<FishInfo> rows;
    KindStats stats;
    parseFishTable(content, rows, stats);
    std::vector<std::string> names;
    for (const FishInfo& row : rows) {
        // Frame numbers start at 0 and the shadow exists for frame 0 alone. A row with id 7 and
        // three frames asks for fish07_0.png, fish07_1.png, fish07_2.png and fish07_0_shadow.png.
        if (row.kind >= 1 && row.kind <= 3) {
            for (int f = 0; f < row.frameCount; ++f)
                names.push_back(format("fish%02d_%d.png", row.id, f));
            names.push_back(format("fish%02d_0_shadow.png", row.id));
        } else if (row.kind == 4) {
            // The bomb's names carry no id, so a second row of kind 4 would ask for the same
            // frames again. Rows of other kinds add nothing.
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
    // Without this check an unreadable or badly parsed table would give an empty list, and the
    // test would pass without having looked at any fish.
    EXPECT_GT(fromTable.size(), 40u) << "fish.csv rows of kinds 1 to 4";
    // Collects every missing name before failing, so one run reports them all, sorted and without
    // repeats.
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
    // A height of 0 means that only the width is compared; the boat's two heights are held to an
    // upper limit further down.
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
    // Bottom and top tile together are 2,880 high: the tiles end 320 below the column's top, which
    // puts the surface 940 below it, so the boat's signs (750 above the surface) stay on screen.
    for (const char* top : {"sfo_start.png", "art_start.png", "chn_start.png"}) {
        // Only the art place has its own bottom tile here; the sfo and chn tops are both paired
        // with sfo_end.png.
        std::string bottom = std::string(top).substr(0, 3) == "art" ? "art_end.png" : "sfo_end.png";
        EXPECT_EQ(sizeOf(top).height + sizeOf(bottom).height, 2880) << top;
        EXPECT_EQ(sizeOf(top).width, 640) << top;
    }
    // The boat reaches no higher than its 750-unit layer.
    EXPECT_LE(sizeOf("boat_back.png").height, 750);
    EXPECT_LE(sizeOf("boat_front.png").height, 750);
}

// --- skeletons -----------------------------------------------------------------------------------

const char* const kBearAnimations[] = {"stand",     "fishing_start", "fishing_end", "win",
                                       "win_start", "win_loop",      "offline"};

// The name is the stem of the .json and .atlas files and also ends the test's name, so it may hold
// only letters, digits and underscores. The animations are those the test requires of this
// skeleton.
struct SkeletonCase {
    const char* name;
    std::vector<const char*> animations;
};

// Loaded as the fishing screen loads them, at scale 0.33.
engine::RefPtr<engine::SkeletonAnimation> loadSkeleton(const std::string& name,
                                                       std::vector<std::string>& log) {
    // Installs the reader itself, since these tests do not use the ArtSheets fixture and must also
    // work when run alone.
    engine::FolderAssetReader::install({kAssets});
    engine::setLogSink([&log](const std::string& line) { log.push_back(line); });
    engine::RefPtr<engine::SkeletonAnimation> skeleton(
        engine::SkeletonAnimation::createWithFiles(name + ".json", name + ".atlas", 0.33f));
    // The sink refers to the caller's vector, so it is taken off before returning; left in place,
    // it could write to a vector that no longer exists. The log therefore holds only lines written
    // during loading.
    engine::setLogSink({});
    return skeleton;
}

class SkeletonFiles : public ::testing::Test {
  protected:
    // Runs after each test, when the test's own skeleton pointers are already gone. The pool is
    // drained before the textures are removed, so objects still waiting there are released first.
    void TearDown() override {
        engine::AutoreleasePool::drain();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
};

class ArtSkeletons : public SkeletonFiles, public ::testing::WithParamInterface<SkeletonCase> {};

// Runs once for each skeleton listed below. The ASSERT stops a failed load before the pointer is
// used. log.front() is evaluated only when the log check fails, so it is never called on an empty
// vector.
TEST_P(ArtSkeletons, LoadCleanlyWithEveryAnimationTheScreenPlays) {
    const SkeletonCase& c = GetParam();
    std::vector<std::string> log;
    auto skeleton = loadSkeleton(c.name, log);
    ASSERT_TRUE(skeleton) << c.name;
    // A missing region, page or bone would show up as a log line.
    EXPECT_TRUE(log.empty()) << c.name << ": " << log.front();
    for (const char* anim : c.animations) {
        // The lower limit also catches an animation that exists but is too short to be seen.
        EXPECT_GT(skeleton->getAnimationDuration(anim), 0.1f) << c.name << " " << anim;
        EXPECT_TRUE(skeleton->setAnimation(0, anim, true)) << c.name << " " << anim;
    }
}

std::vector<const char*> bearAnimations() {
    return {std::begin(kBearAnimations), std::end(kBearAnimations)};
}

// The three bears must share the full set of animations, while timone needs only two. The last
// argument names each test after its skeleton, so a failure shows which one it was instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Skeletons, ArtSkeletons,
                         ::testing::Values(SkeletonCase{"borlo", bearAnimations()},
                                           SkeletonCase{"tibbet", bearAnimations()},
                                           SkeletonCase{"quillan", bearAnimations()},
                                           SkeletonCase{"timone", {"stand", "win"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The hook leaves the rod tip when the cast animation ends, 1.1333 s after the tap; it must start
// on the screen and above the boat. The rod bear stands at (700, 375) on the boat layer, which sits
// on the water line and is moved to x = -128 for the cast; the column's top edge, the screen's
// top, is 620 above the water line.
TEST_F(SkeletonFiles, CastEndsWithTheRodTipOverTheWaterOnScreen) {
    std::vector<std::string> log;
    auto borlo = loadSkeleton("borlo", log);
    ASSERT_TRUE(borlo);
    float cast = borlo->getAnimationDuration("fishing_start");
    EXPECT_NEAR(cast, 1.1333, 0.05);
    ASSERT_TRUE(borlo->setAnimation(0, "fishing_start", false));
    // Advances by exactly the animation's length without looping, which leaves the skeleton in its
    // final pose; a looping animation could already be back at its start.
    borlo->update(cast);
    engine::Vec2 tip;
    ASSERT_TRUE(borlo->findBoneWorldPosition("amo", tip));
    // The bear stands at x 700 - 128 = 572, so tip.x must lie between -562 and 58 to keep the hook
    // 10 inside a 640-wide screen. From y 375, tip.y must lie between -125 and 245.
    EXPECT_GT(700 - 128 + tip.x, 10);
    EXPECT_LT(700 - 128 + tip.x, 630);
    EXPECT_GT(375 + tip.y, 250) << "below the gunwale";
    EXPECT_LT(375 + tip.y, 620) << "above the screen";
    // The lookup must fail for the other bears: a bone of that name in them would mean that they
    // hold a rod too.
    for (const char* bear : {"tibbet", "quillan"}) {
        auto other = loadSkeleton(bear, log);
        ASSERT_TRUE(other);
        EXPECT_FALSE(other->findBoneWorldPosition("amo", tip)) << bear << " holds no rod";
    }
}

// --- the generator -------------------------------------------------------------------------------

std::map<std::string, std::string> folderContents(const fs::path& dir) {
    // Maps each file name to its bytes, one folder level deep. A folder that does not exist makes
    // the iterator throw, which fails the test.
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        out[entry.path().filename().string()] = readFile(entry.path());
    }
    return out;
}

TEST(ArtGenerator, TwoRunsWriteIdenticalFiles) {
    // Goes up two levels, from /src/tests/data to /src for example. The macro must have no slash
    // at its end, since the first parent_path would then remove only that slash.
    const fs::path source = fs::path(FISHING_TEST_DATA_DIR).parent_path().parent_path();
    const fs::path script = source / "tools/art/generate.py";
    // The process id keeps test programs that run at the same time out of each other's folders.
    // remove_all then clears what an earlier process with the same id may have left.
    const fs::path base =
        fs::temp_directory_path() / ("art-determinism-" + std::to_string(::getpid()));
    fs::remove_all(base);
    for (const char* run : {"a", "b"}) {
        // The quotes allow spaces in the paths. Only normal output is discarded, so the script's
        // error messages still show beside a failed run.
        std::string command = "/usr/bin/python3 '" + script.string() + "' --out '" +
                              (base / run).string() + "' > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    auto a = folderContents(base / "a");
    auto b = folderContents(base / "b");
    // Two empty folders would also be identical, so a minimum number of files is required.
    EXPECT_GT(a.size(), 20u);
    for (const auto& [name, bytes] : a) {
        // Must come before b[name], because that operator would insert an empty entry for a
        // missing file and so distort the size comparison below.
        ASSERT_TRUE(b.count(name)) << name;
        // Compared as a plain bool, so that a failure prints the file's name and not its bytes.
        EXPECT_TRUE(bytes == b[name]) << name << " differs between runs";
    }
    // The loop looks only for the first run's files; equal sizes rule out extra files in the
    // second.
    EXPECT_EQ(a.size(), b.size());
    fs::remove_all(base);
}

}  // namespace
