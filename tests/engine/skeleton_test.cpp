/*
 * Loads a small skeleton from JSON and atlas files, plays it in a running scene and compares bone
 * positions, drawn quads and log lines with values worked out by hand. The fixture installs the
 * asset reader, adds the skeleton to the scene and turns seconds into frames, so time moves only
 * when a test runs frames. A second group writes broken files into a temporary folder, points the
 * reader there and expects creation to fail with a single telling line.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/FolderAssetReader.h"
#include "engine/SkeletonAnimation.h"
#include "engine/TextureCache.h"
#include "tests/engine/CapturedLog.h"
#include "tests/engine/CoreFixture.h"
#include "tests/engine/QuadRecorder.h"

using engine::SkeletonAnimation;
using engine::Vec2;

namespace {

// The fixture "stick": bone "arm" at (0, 10) carries "tip" 20 units along it. "swing" turns the
// arm from 0 to 90 degrees in its first second and lasts 2 s; "grow" (no explicit duration)
// moves the arm 10 units right over 0.5 s and doubles its scale by 0.25 s.
const std::string kJson = "skeleton/stick.json";
const std::string kAtlas = "skeleton/stick.atlas";

::testing::AssertionResult near(Vec2 expected, Vec2 actual) {
    // The tolerance absorbs rounding built up over many frames. A NaN coordinate fails too, since
    // comparisons with it are false.
    if (std::abs(expected.x - actual.x) < 1e-3f && std::abs(expected.y - actual.y) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected (" << expected.x << ", " << expected.y
                                         << ") got (" << actual.x << ", " << actual.y << ")";
}

// Where the tip should be in the node's own space. At 45 degrees and scale 0.5, the arm reaches
// (14.14, 24.14), which the scale makes (7.07, 12.07).
Vec2 tipAtArmAngle(float degrees, float scale) {
    float r = engine::degreesToRadians(degrees);
    return Vec2(20 * std::cos(r), 10 + 20 * std::sin(r)) * scale;
}

class SkeletonTest : public CoreFixture {
  protected:
    // The base fixture comes first; the test data folder is then installed as the source of
    // assets.
    void SetUp() override {
        CoreFixture::SetUp();
        engine::FolderAssetReader::install({FISHING_TEST_DATA_DIR});
    }
    // The asset reader and the texture cache outlive a single test, so both are cleared; otherwise
    // the next test could be given textures loaded here.
    void TearDown() override {
        CoreFixture::TearDown();
        engine::setAssetReader(nullptr);
        engine::TextureCache::getInstance()->removeAllTextures();
    }

    // A stick skeleton in the running scene (entered by the next frame).
    SkeletonAnimation* addStick(float scale = 1.0f) {
        // Null when loading fails. Nothing is added to the scene then, and callers must check
        // before they use the result.
        SkeletonAnimation* stick = SkeletonAnimation::createWithFiles(kJson, kAtlas, scale);
        if (stick) scene->addChild(stick);
        return stick;
    }
    // Counts 60 frames to the second: 0.25 gives 15 frames and 7.25 gives 435. Rounding keeps a
    // product just below a whole number from losing a frame.
    void seconds(float s) { frames(int(std::lround(s * 60))); }
};

}  // namespace

TEST_F(SkeletonTest, DurationsComeFromTheFileOrTheLastKey) {
    // Must exist before the skeleton is loaded, because the line about the skipped timeline is
    // written during loading.
    CapturedLog log;
    SkeletonAnimation* stick = addStick();
    ASSERT_TRUE(stick);
    // The "ghost" timeline names no bone of the skeleton: skipped, with a line, not counted.
    EXPECT_EQ(1u, log.countContaining("ghost"));
    EXPECT_FLOAT_EQ(2.0f, stick->getAnimationDuration("swing"));
    // The length is that of the longest timeline: the move ends at 0.5 s, though the scale is done
    // at 0.25 s.
    EXPECT_FLOAT_EQ(0.5f, stick->getAnimationDuration("grow"));
    // This is neither of the two animations described for the fixture, and its duration reads as
    // 0.
    EXPECT_FLOAT_EQ(0.0f, stick->getAnimationDuration("fishing_end"));
}

// One run of "swing": how long it plays and the arm angle, in degrees, expected at the end.
struct PlayCase {
    bool loop;
    float seconds;
    float armAngle;
};

class SkeletonPlayTest : public SkeletonTest, public ::testing::WithParamInterface<PlayCase> {};

// Loads at half scale, so that the load scale is checked along with the pose.
TEST_P(SkeletonPlayTest, ArmFollowsTheTimeline) {
    const PlayCase& c = GetParam();
    SkeletonAnimation* stick = addStick(0.5f);
    ASSERT_TRUE(stick);
    ASSERT_TRUE(stick->setAnimation(0, "swing", c.loop));
    seconds(c.seconds);
    EXPECT_TRUE(near(tipAtArmAngle(c.armAngle, 0.5f), stick->boneWorldPosition("tip")));
    // The name is still reported after an animation that doesn't loop has run past its end.
    EXPECT_EQ("swing", stick->getCurrentAnimationName());
}

// With a length of 2 s, a looping run of 2.5 s is back at 0.5 s, halfway through the turn, hence
// 45. Without looping it stays at the last key's 90.
INSTANTIATE_TEST_SUITE_P(Swing, SkeletonPlayTest,
                         ::testing::Values(PlayCase{true, 0.5f, 45},   // between the keys
                                           PlayCase{true, 1.5f, 90},   // after the last key
                                           PlayCase{true, 2.5f, 45},   // wrapped round
                                           PlayCase{false, 2.5f, 90},  // holds the end
                                           PlayCase{false, 7.25f, 90}));

TEST_F(SkeletonTest, BoneFollowsTheNodeIntoTheWorld) {
    SkeletonAnimation* stick = addStick(0.5f);
    ASSERT_TRUE(stick);
    stick->setPosition(100, 200);
    stick->setScale(2);
    // The node enters the scene with this frame; no animation is set yet, so the setup pose stays.
    frames(1);
    // Setup pose: tip at (20, 10) skeleton units, halved by the load scale, doubled by the node.
    EXPECT_TRUE(near({120, 210}, stick->convertToWorldSpace(stick->boneWorldPosition("tip"))));

    // "grow" at 0.25 s: the arm has moved 5 units right and doubled its length.
    stick->setAnimation(0, "grow", false);
    seconds(0.25f);
    // In skeleton units the tip is at 5 + 2 * 20 = 45. The two scales cancel out, so x is 145.
    EXPECT_TRUE(near({145, 210}, stick->convertToWorldSpace(stick->boneWorldPosition("tip"))));
}

TEST_F(SkeletonTest, TimeStandsStillWhileTheNodeIsPaused) {
    SkeletonAnimation* stick = addStick();
    ASSERT_TRUE(stick);
    // Lets the node enter the running scene before it is paused.
    frames(1);
    stick->setAnimation(0, "swing", true);
    stick->pause();
    seconds(0.5f);
    EXPECT_TRUE(near(tipAtArmAngle(0, 1), stick->boneWorldPosition("tip")));
    stick->resume();
    seconds(0.5f);
    // Only the half second after resume counts. Had time run on during the pause, the arm would be
    // at 90.
    EXPECT_TRUE(near(tipAtArmAngle(45, 1), stick->boneWorldPosition("tip")));
}

TEST_F(SkeletonTest, UnknownNamesFallBack) {
    SkeletonAnimation* stick = addStick();
    ASSERT_TRUE(stick);
    stick->setAnimation(0, "swing", false);
    seconds(0.5f);
    // Created after loading, so the line about the "ghost" timeline isn't in it.
    CapturedLog log;
    EXPECT_FALSE(stick->setAnimation(0, "dance", true));
    EXPECT_EQ(1u, log.countContaining("dance"));
    // A refused name changes nothing: the old animation stays current and keeps its pose.
    EXPECT_EQ("swing", stick->getCurrentAnimationName());
    EXPECT_TRUE(near(tipAtArmAngle(45, 1), stick->boneWorldPosition("tip")));

    // A value that can't be mistaken for a default: it shows that a failed search leaves the
    // output alone, while boneWorldPosition gives the origin for the same name.
    Vec2 untouched(7, 7);
    EXPECT_FALSE(stick->findBoneWorldPosition("amo", untouched));
    EXPECT_EQ(Vec2(7, 7), untouched);
    EXPECT_EQ(Vec2(0, 0), stick->boneWorldPosition("amo"));
}

TEST_F(SkeletonTest, SlotsDrawInOrderWithTheNodesLook) {
    SkeletonAnimation* stick = addStick();
    ASSERT_TRUE(stick);
    stick->setPosition(100, 100);
    stick->setOpacity(128);
    stick->setColor({255, 0, 0});
    QuadRecorder recorder;
    recorder.capture(scene);
    ASSERT_EQ(2u, recorder.quads.size());
    const auto& arm = recorder.quads[0];
    const auto& tip = recorder.quads[1];
    ASSERT_TRUE(arm.texture);
    // Both regions lie on the same atlas page, so they share one texture.
    EXPECT_EQ(arm.texture, tip.texture);
    // The arm's 20 × 4 region is centred 10 units along the arm bone at (0, 10).
    EXPECT_TRUE(near({100, 108}, arm.corners[0]));
    EXPECT_TRUE(near({120, 112}, arm.corners[3]));
    EXPECT_EQ(Vec2(0, 4), arm.uv[0]);
    EXPECT_EQ(Vec2(4, 0), arm.uv[3]);
    // The tip's 4 × 8 region is turned a quarter counter-clockwise about (20, 10).
    EXPECT_TRUE(near({124, 108}, tip.corners[0]));
    EXPECT_TRUE(near({116, 112}, tip.corners[3]));
    EXPECT_EQ(Vec2(8, 0), tip.uv[3]);
    EXPECT_EQ((engine::Color4B{255, 0, 0, 128}), arm.color);

    engine::PropertyList facts;
    stick->setAnimation(0, "grow", true);
    stick->describe(facts);
    // The list holds one entry, the current animation, and it follows a change made just before
    // the call.
    ASSERT_EQ(1u, facts.size());
    EXPECT_EQ("animation", facts[0].first);
    EXPECT_EQ(engine::PropertyValue(std::string("grow")), facts[0].second);
}

namespace {

// The pointers are borrowed, so the texts must last as long as the tests: literals or strings at
// namespace scope. The first field also becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct BrokenCase {
    const char* what;
    const char* json;   // null: the file is missing
    const char* atlas;  // null: the file is missing
    const char* logged;
};

// This and the atlas below are the smallest inputs used as the intact half of a pair, so that a
// failure comes from the other file.
const char* kGoodJson = R"({"bones": [{"name": "root"}]})";
const char* kGoodAtlas = "stick.png\nstick_arm\n  xy: 0, 0\n  size: 4, 4\n";
// A parse that recursed would run out of stack long before the end of it.
const std::string kDeepJson =
    R"({"bones": )" + std::string(150'000, '[') + std::string(150'000, ']') + "}";

class SkeletonBrokenFileTest : public SkeletonTest,
                               public ::testing::WithParamInterface<BrokenCase> {};

}  // namespace

TEST_P(SkeletonBrokenFileTest, GivesNullAndOneLine) {
    const BrokenCase& c = GetParam();
    std::string dir = (std::filesystem::temp_directory_path() / "skeleton-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // loader reads it.
    if (c.json) std::ofstream(dir + "/broken.json") << c.json;
    if (c.atlas) std::ofstream(dir + "/broken.atlas") << c.atlas;
    // Replaces the reader that SetUp installed, so only the files written here can be found.
    engine::FolderAssetReader::install({dir});
    CapturedLog log;
    EXPECT_EQ(nullptr, SkeletonAnimation::createWithFiles("broken.json", "broken.atlas", 1));
    // One fault must give one line in total, without further lines that follow from it.
    EXPECT_EQ(1u, log.lines.size());
    EXPECT_EQ(1u, log.countContaining(c.logged)) << (log.lines.empty() ? "" : log.lines[0]);
    std::filesystem::remove_all(dir);
}

// Bytes read from an atlas are names of pictures: the lines name the atlas they came from and
// show the bytes escaped, one line each.
TEST_F(SkeletonTest, AnAtlasOfRandomBytesIsNamedInItsLines) {
    std::string dir = (std::filesystem::temp_directory_path() / "skeleton-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    std::ofstream(dir + "/noise.json") << kGoodJson;
    std::ofstream(dir + "/noise.atlas") << "\x1b[2J\xff\xfe\x7f.png\n";
    engine::FolderAssetReader::install({dir});
    CapturedLog log;
    // A page that can't be loaded isn't fatal: the skeleton is still created.
    EXPECT_TRUE(SkeletonAnimation::createWithFiles("noise.json", "noise.atlas", 1));
    EXPECT_EQ(
        log.countContaining("'noise.atlas': page '\\x1B[2J\\xFF\\xFE\\x7F.png' does not load"), 1u)
        << log.text();
    // Holds for all captured lines, not just the one about the page: none may contain these raw
    // bytes.
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.find_first_of("\x1b\xff\x7f"), std::string::npos) << line;
    }
    std::filesystem::remove_all(dir);
}

// Each case breaks one thing and names a fragment of the line it must cause. "LateParent" lists a
// bone before its parent, though parents must come first. Both out-of-range numbers fit a double,
// but float ends near 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Files, SkeletonBrokenFileTest,
    ::testing::Values(
        BrokenCase{"NoJson", nullptr, kGoodAtlas, "not found"},
        BrokenCase{"NoAtlas", kGoodJson, nullptr, "not found"},
        BrokenCase{"TruncatedJson", R"({"bones": [{"name": "root"})", kGoodAtlas, "malformed"},
        BrokenCase{"NotAnObject", "[1, 2]", kGoodAtlas, "not an object"},
        BrokenCase{"NestedTooDeep", kDeepJson.c_str(), kGoodAtlas, "nested deeper than 64"},
        BrokenCase{"NoBones", R"({"slots": []})", kGoodAtlas, "bones"},
        BrokenCase{"LateParent",
                   R"({"bones": [{"name": "arm", "parent": "root"}, {"name": "root"}]})",
                   kGoodAtlas, "earlier bone"},
        BrokenCase{"SlotWithoutBone",
                   R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "x"}]})",
                   kGoodAtlas, "unknown bone"},
        BrokenCase{"TextForNumber", R"({"bones": [{"name": "root", "x": "far"}]})", kGoodAtlas,
                   "not a number"},
        // Beyond float range the runtime would pose and draw at infinity.
        BrokenCase{"SlotBeyondFloatRange",
                   R"({"bones": [{"name": "root"}],
                       "slots": [{"name": "s", "bone": "root", "x": 1e96}]})",
                   kGoodAtlas, "\"x\" is out of range"},
        BrokenCase{"KeyBeyondFloatRange",
                   R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root":
                       {"translate": [{"time": 0, "y": -4e38}]}}}}})",
                   kGoodAtlas, "\"y\" is out of range"},
        BrokenCase{"KeysNotArray",
                   R"({"bones": [{"name": "root"}],
                       "animations": {"a": {"bones": {"root": {"rotate": 5}}}}})",
                   kGoodAtlas, "not an array"},
        BrokenCase{"RegionWithoutSize", kGoodJson, "stick.png\nstick_arm\n  xy: 0, 0\n", "lacks"},
        BrokenCase{"BadNumbers", kGoodJson, "stick.png\nstick_arm\n  xy: 0, 0\n  size: a, 4\n",
                   "bad"},
        BrokenCase{"InfiniteRegion", kGoodJson,
                   "stick.png\nstick_arm\n  xy: inf, nan\n  size: 4, 4\n", "bad \"xy\""},
        BrokenCase{"EmptyAtlas", kGoodJson, "\n\n", "no page"}),
    [](const auto& info) { return std::string(info.param.what); });
