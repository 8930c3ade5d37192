/*
 * Runs particle effects in a test scene and checks their counts, places, blending and lifetimes,
 * mostly through the quads a recorder captures. The fixture puts a temporary folder and the test
 * data behind the asset reader, so a test can write an effect as a property list, load it by name,
 * add it to the scene and step frames. Parameterized tests cover the position types, files that
 * load despite a problem, and files that give null with one log line.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/FolderAssetReader.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"
#include "tests/engine/CapturedLog.h"
#include "tests/engine/CoreFixture.h"
#include "tests/engine/QuadRecorder.h"

using engine::ParticleSystem;
using engine::Vec2;

namespace {

// "sparks": at most 20 particles living 0.5 s (so 40 a second) for 0.5 s, rising at 100 ± 20
// units/s within 30° of straight up, shrinking from 8 to 4 units, additive, "spark.png".
const std::string kSparks = "particles/sparks.plist";

// Property-list entries: key -> value element, e.g. "<real>0.5</real>".
using Entries = std::map<std::string, std::string>;

// std::to_string writes plain decimals without an exponent, so 0.5 becomes 0.500000 and 3e38 a row
// of 39 digits before the point.
std::string real(double v) {
    return "<real>" + std::to_string(v) + "</real>";
}

// One particle at a time, shot along +x at 100 units/s under gravity (0, -100), living 2 s.
Entries singleShot() {
    // The emission rate is maxParticles over particleLifespan, here 1 / 2 s or one particle every
    // two seconds. Tests overwrite single keys of this map to get their variants.
    return {{"maxParticles", "<integer>1</integer>"},
            {"duration", real(-1)},
            {"particleLifespan", real(2)},
            {"speed", real(100)},
            {"gravityy", real(-100)},
            {"startParticleSize", real(10)},
            {"finishParticleSize", real(-1)},
            {"startColorRed", real(1)},
            {"startColorAlpha", real(1)},
            {"finishColorRed", real(1)},
            {"finishColorAlpha", real(1)}};
}

// Corners 0 and 3 lie on a diagonal, so half their sum is the middle at any size or turn; two
// neighbouring corners would give the middle of an edge.
Vec2 centre(const QuadRecorder::Quad& q) {
    return (q.corners[0] + q.corners[3]) * 0.5f;
}

class ParticleTest : public CoreFixture {
  protected:
    void SetUp() override {
        CoreFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "particles-XXXXXX");
        // A fatal failure in SetUp keeps the test body from running, so no test works without its
        // folder.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir = pattern;
        // The effects a test writes, over the fixtures.
        engine::FolderAssetReader::install({dir.string(), FISHING_TEST_DATA_DIR});
    }
    // The asset reader and the texture cache outlive a test. Both let go of this test's files
    // before the folder is deleted, so the next test cannot be handed a texture loaded here.
    void TearDown() override {
        CoreFixture::TearDown();
        engine::setAssetReader(nullptr);
        engine::TextureCache::getInstance()->removeAllTextures();
        std::filesystem::remove_all(dir);
    }

    // Values go in as they are, so each must be a complete element. The result is a bare file
    // name, which the installed reader finds in dir.
    std::string writePlist(const Entries& entries) {
        std::string text = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n";
        for (const auto& [key, value] : entries) text += "<key>" + key + "</key>" + value + "\n";
        text += "</dict></plist>\n";
        // Counting up gives every effect of a test its own file: effect1.plist, then
        // effect2.plist.
        std::string name = "effect" + std::to_string(++written) + ".plist";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anyone loads it.
        std::ofstream(dir / name) << text;
        return name;
    }
    // Gives null when the effect does not load, which callers must check. Only a system in the
    // scene is stepped by frames() and captured by centres().
    ParticleSystem* add(const std::string& plist) {
        ParticleSystem* system = ParticleSystem::create(plist);
        if (system) scene->addChild(system);
        return system;
    }
    // Time passes in whole frames of 1/60 s: 0.25 s is 15 frames. Rounding keeps a product just
    // below a whole number from losing a frame.
    void seconds(float s) { frames(int(std::lround(s * 60))); }
    // Captures the scene without advancing it, so two calls in a row see the particles at the same
    // age. It returns every quad in the scene, so tests that use it draw nothing but the effect.
    std::vector<Vec2> centres() {
        QuadRecorder recorder;
        recorder.capture(scene);
        std::vector<Vec2> out;
        for (const auto& q : recorder.quads) out.push_back(centre(q));
        return out;
    }

    std::filesystem::path dir;
    int written = 0;
};

}  // namespace

TEST_F(ParticleTest, LoadsTheFileAndDrawsOneBatchOfItsTexture) {
    ParticleSystem* sparks = add(kSparks);
    ASSERT_TRUE(sparks);
    EXPECT_FLOAT_EQ(40, sparks->getEmissionRate());
    EXPECT_EQ(20u, sparks->getTotalParticles());
    EXPECT_FLOAT_EQ(0.5f, sparks->getDuration());
    EXPECT_TRUE(sparks->isAdditive());
    ASSERT_TRUE(sparks->getTexture());
    EXPECT_EQ(4, sparks->getTexture()->getPixelsWide());

    seconds(0.25f);
    // 40 a second for 0.25 s makes 10, and none has reached its 0.5 s of life yet. One either way
    // allows for the frame steps.
    EXPECT_NEAR(10.0, double(sparks->getParticleCount()), 1.0);
    QuadRecorder recorder;
    recorder.capture(scene);
    ASSERT_EQ(sparks->getParticleCount(), recorder.quads.size());
    for (const auto& q : recorder.quads) {
        EXPECT_EQ(sparks->getTexture(), q.texture);
        EXPECT_EQ(engine::BlendMode::Additive, q.blend);
        // Texture coordinates count texels rather than running from 0 to 1: the right edge of this
        // 4-pixel-wide picture is at 4.
        EXPECT_EQ(Vec2(4, 0), q.uv[3]);
        float side = q.corners[0].distance(q.corners[1]);
        EXPECT_GE(side, 4 - 1e-3f);
        EXPECT_LE(side, 8 + 1e-3f);
        EXPECT_EQ(255, q.color.r);
        EXPECT_EQ(128, q.color.g);
    }
    // The system must put alpha blending back after drawing, or whatever is drawn next would be
    // additive too.
    EXPECT_EQ(engine::BlendMode::Alpha, recorder.blendMode());
}

TEST_F(ParticleTest, ParticleFliesUnderGravity) {
    ParticleSystem* shot = add(writePlist(singleShot()));
    ASSERT_TRUE(shot);
    shot->setPosition(100, 500);
    // One particle per lifespan: the first leaves after 2 s, and flies in its first frame.
    int waited = 0;
    while (shot->getParticleCount() == 0 && waited++ < 200) frames(1);
    // The particle has already flown for one frame, so 59 more make 60, exactly one second of
    // flight.
    frames(59);
    std::vector<Vec2> at = centres();
    ASSERT_EQ(1u, at.size());
    // waited counts the frames run: 120 for the two seconds and one for the frame that emits. If
    // nothing ever leaves, the loop ends with 201 and this fails.
    EXPECT_NEAR(121, waited, 1);
    // x = 100 t, y = -50 t² after t = 1 s (within the error of frame steps).
    EXPECT_NEAR(200, at[0].x, 1);
    EXPECT_NEAR(450, at[0].y, 2);
}

TEST_F(ParticleTest, NeverHasMoreThanMaxParticles) {
    // Lives of 0.1 to 1.9 s at 10 a second would often make more than 10 without the cap.
    Entries entries = singleShot();
    entries["maxParticles"] = "<integer>10</integer>";
    entries["particleLifespan"] = real(1);
    entries["particleLifespanVariance"] = real(0.9);
    ParticleSystem* system = add(writePlist(entries));
    ASSERT_TRUE(system);
    size_t most = 0;
    // Looking after each of the 300 frames catches short peaks. The equality below also demands
    // that the cap is reached, not merely kept.
    for (int i = 0; i < 300; ++i) {
        frames(1);
        most = std::max(most, system->getParticleCount());
    }
    EXPECT_EQ(10u, most);
}

TEST_F(ParticleTest, StopsAfterItsDurationAndRemovesItselfWhenAsked) {
    ParticleSystem* kept = add(kSparks);
    ParticleSystem* removed = add(kSparks);
    ASSERT_TRUE(kept && removed);
    removed->setAutoRemoveOnFinish(true);
    // Particles born just before 0.5 s live until about 1.0 s, so at 0.9 s the system is inactive
    // but not empty. Both nodes must still be in the scene, as removal waits for the last
    // particle.
    seconds(0.9f);  // emission ended at 0.5 s; the last particles still fly
    EXPECT_FALSE(removed->isActive());
    EXPECT_GT(removed->getParticleCount(), 0u);
    EXPECT_EQ(2u, scene->getChildrenCount());
    seconds(0.2f);
    // At 1.1 s every particle is dead. From here on only kept is used, since the scene has let go
    // of the other system. The assertion also guards the index below.
    ASSERT_EQ(1u, scene->getChildrenCount());
    EXPECT_EQ(kept, scene->getChildren()[0]);
    EXPECT_EQ(0u, kept->getParticleCount());

    kept->resetSystem();
    EXPECT_TRUE(kept->isActive());
    seconds(0.1f);
    EXPECT_GT(kept->getParticleCount(), 0u);
    // Stopping ends emission but leaves flying particles to live out their 0.5 s, so the count may
    // only fall, and reaches zero half a second later.
    kept->stopSystem();
    size_t flying = kept->getParticleCount();
    frames(1);
    EXPECT_LE(kept->getParticleCount(), flying);
    seconds(0.5f);
    EXPECT_EQ(0u, kept->getParticleCount());
}

TEST_F(ParticleTest, SameSeedSameEffect) {
    auto run = [&](uint64_t seed) {
        // The generator is shared by the whole process, so it is seeded before the effect is
        // created and draws its first number.
        engine::Random::shared().seed(seed);
        ParticleSystem* sparks = add(kSparks);
        seconds(0.3f);
        std::vector<Vec2> out = centres();
        // Left in the scene, this effect would add its quads to those of the next run.
        sparks->removeFromParent();
        return out;
    };
    std::vector<Vec2> first = run(7);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, run(7));
    // Guards against an effect that ignores the generator, which would pass the comparison above.
    EXPECT_NE(first, run(8));
}

struct SpaceCase {
    const char* what;
    ParticleSystem::PositionType type;
    float follows;  // how much of the emitter's move the particles share
};

class ParticleSpaceTest : public ParticleTest, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(ParticleSpaceTest, EmittedParticlesFollowTheEmitterOnlyWhenRelative) {
    ParticleSystem* sparks = add(kSparks);
    ASSERT_TRUE(sparks);
    sparks->setPositionType(GetParam().type);
    sparks->setPosition(100, 100);
    seconds(0.2f);
    std::vector<Vec2> before = centres();
    // No frame runs between the two captures, so any difference comes from moving the emitter by
    // (200, 50) and not from flight. Free particles must stay where they are; relative ones shift
    // by the full amount.
    sparks->setPosition(300, 150);
    std::vector<Vec2> after = centres();
    ASSERT_EQ(before.size(), after.size());
    ASSERT_FALSE(before.empty());
    Vec2 shift = Vec2(200, 50) * GetParam().follows;
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(before[i].x + shift.x, after[i].x, 1e-3);
        EXPECT_NEAR(before[i].y + shift.y, after[i].y, 1e-3);
    }
}

// The last argument makes each test's name from what, so these texts must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Spaces, ParticleSpaceTest,
                         ::testing::Values(SpaceCase{"Free", ParticleSystem::PositionType::Free, 0},
                                           SpaceCase{"Relative",
                                                     ParticleSystem::PositionType::Relative, 1}),
                         [](const auto& info) { return std::string(info.param.what); });

struct SoftCase {
    const char* what;
    Entries changes;  // an empty value removes the key
    // Part of the one line expected in the log; null when loading must log nothing.
    const char* logged;
    bool textured;
    size_t total;
};

class ParticleSoftProblemTest : public ParticleTest,
                                public ::testing::WithParamInterface<SoftCase> {};

TEST_P(ParticleSoftProblemTest, LoadsWithOneLine) {
    const SoftCase& c = GetParam();
    // The picture is copied next to the written effect, because textureFileName names it without a
    // folder.
    std::filesystem::copy_file(std::string(FISHING_TEST_DATA_DIR) + "/particles/spark.png",
                               dir / "spark.png");
    Entries entries = singleShot();
    entries["textureFileName"] = "<string>spark.png</string>";
    for (const auto& [key, value] : c.changes) {
        if (value.empty()) {
            entries.erase(key);
        } else {
            entries[key] = value;
        }
    }
    std::string plist = writePlist(entries);
    CapturedLog log;
    ParticleSystem* system = add(plist);
    ASSERT_TRUE(system);
    EXPECT_EQ(c.logged ? 1u : 0u, log.lines.size());
    if (c.logged) {
        EXPECT_EQ(1u, log.countContaining(c.logged));
    }
    EXPECT_EQ(c.textured, system->getTexture() != nullptr);
    EXPECT_EQ(c.total, system->getTotalParticles());
    // 126 frames reach past the first emission of the slowest effect here, which comes after about
    // 121.
    seconds(2.1f);
    QuadRecorder recorder;
    recorder.capture(scene);
    ASSERT_FALSE(recorder.quads.empty());
    EXPECT_EQ(c.textured, recorder.quads[0].texture != nullptr);
    // The renderers cast corners to whole pixels.
    for (const auto& q : recorder.quads) {
        for (Vec2 corner : q.corners) {
            EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y));
        }
    }
}

// For the spin, -3e38 - 3e38 is -6e38, beyond the largest float of about 3.4e38. A count of a
// billion is cut to 10000 and still loads.
INSTANTIATE_TEST_SUITE_P(
    Files, ParticleSoftProblemTest,
    ::testing::Values(
        SoftCase{"TextureBesideThePlist", {}, nullptr, true, 1},
        SoftCase{"MissingTexture",
                 {{"textureFileName", "<string>nothere.png</string>"}},
                 "nothere.png",
                 false,
                 1},
        SoftCase{"EmbeddedTexture",
                 {{"textureFileName", ""}, {"textureImageData", "<string>H4sI</string>"}},
                 "embeds",
                 false,
                 1},
        SoftCase{"RadiusMode", {{"emitterType", "<integer>1</integer>"}}, "radius", true, 1},
        SoftCase{"HugeCount",
                 {{"maxParticles", "<integer>1000000000</integer>"}},
                 "capped",
                 true,
                 10000},
        // A turn from 3e38 to -3e38 degrees overflowed to an infinite spin: NaN corners.
        SoftCase{"SpinBeyondBounds",
                 {{"rotationStart", real(3e38)}, {"rotationEnd", real(-3e38)}},
                 "held at that bound",
                 true,
                 1},
        SoftCase{"BlendFactorBeyondInt", {{"blendFuncDestination", real(1e30)}}, nullptr, true, 1}),
    [](const auto& info) { return std::string(info.param.what); });

struct BrokenCase {
    const char* what;
    const char* text;  // null: no file
    const char* logged;
};

class ParticleBrokenFileTest : public ParticleTest,
                               public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(ParticleBrokenFileTest, GivesNullAndOneLine) {
    const BrokenCase& c = GetParam();
    if (c.text) std::ofstream(dir / "broken.plist") << c.text;
    CapturedLog log;
    EXPECT_EQ(nullptr, ParticleSystem::create("broken.plist"));
    // Fatal, because the message below reads the first line.
    ASSERT_EQ(1u, log.lines.size());
    EXPECT_EQ(1u, log.countContaining(c.logged)) << log.lines[0];
}

// The cases go from no file, through text that is no property list and a list whose root is an
// array, to dictionaries without a usable count. A count given as text ends like a count of zero.
INSTANTIATE_TEST_SUITE_P(
    Files, ParticleBrokenFileTest,
    ::testing::Values(
        BrokenCase{"Missing", nullptr, "not found"},
        BrokenCase{"NotXml", "maxParticles = 10", "not a property list"},
        BrokenCase{"NoDictionary", "<plist><array/></plist>", "not a property list"},
        BrokenCase{"NoParticles",
                   "<plist><dict><key>maxParticles</key><integer>0</integer></dict></plist>",
                   "no particles"},
        BrokenCase{"CountIsText",
                   "<plist><dict><key>maxParticles</key><string>many</string></dict></plist>",
                   "no particles"}),
    [](const auto& info) { return std::string(info.param.what); });
