/*
 * Checks how asset names turn into bytes, first with a reader over real folders and then with one
 * that serves files from memory. The installed reader is global state that readAsset, assetExists
 * and the engine's loaders go through, so tests install one first and clear it when done. The
 * folder tests work in a temporary tree built afresh for each of them. The last test gives files
 * names that exist nowhere on disk, so a loader that bypassed the reader could not find them.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/FolderAssetReader.h"
#include "engine/FontCache.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "tests/engine/CapturedLog.h"

namespace fs = std::filesystem;
using engine::FolderAssetReader;

namespace {

class FolderAssetReaderTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so afterwards the string holds the name of the
        // directory it created.
        std::string pattern = (fs::temp_directory_path() / "assets-test-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        root_ = pattern;
        write("first/both.txt", "from first");
        write("second/both.txt", "from second");
        // The explicit length keeps the zero bytes; without it the content would end at the first
        // one and be empty.
        write("second/sub/only.bin", std::string("\0\x01\xff\0", 4));
        fs::create_directories(root_ / "first" / "folder");
    }
    void TearDown() override {
        // The reader is dropped before the folders it points at are deleted.
        engine::setAssetReader(nullptr);
        fs::remove_all(root_);
    }
    void write(const std::string& name, const std::string& content) {
        fs::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name, std::ios::binary) << content;
    }
    std::string folder(const char* name) const { return (root_ / name).string(); }
    std::string read(const std::string& name) const {
        // Starting from a non-empty string proves that a failed read clears the output rather than
        // leaving it untouched.
        std::string out = "stale";
        engine::readAsset(name, out);
        return out;
    }

    fs::path root_;
};

TEST_F(FolderAssetReaderTest, FirstFolderHoldingTheNameServesItWhole) {
    // One folder is given with a trailing slash and one without, and both forms must work.
    FolderAssetReader::install({folder("first"), folder("second") + "/"});
    EXPECT_EQ(read("both.txt"), "from first");
    EXPECT_EQ(read("sub/only.bin"), std::string("\0\x01\xff\0", 4));
    EXPECT_TRUE(engine::assetExists("sub/only.bin"));

    FolderAssetReader::install({folder("second"), folder("first")});
    EXPECT_EQ(read("both.txt"), "from second");
}

TEST_F(FolderAssetReaderTest, NamesOutsideTheFoldersAreRefusedAndMissingOnesReadEmpty) {
    FolderAssetReader::install({folder("first")});
    struct Case {
        std::string name;
        bool refused;  // with a log line; a merely missing name says nothing
    };
    // An existing directory counts as a missing file. A name that climbs with a \"..\" part is
    // refused wherever it ends up: \"folder/..\" resolves to the asset folder itself and is still
    // refused.
    const Case cases[] = {
        {"nope.txt", false},
        {"folder", false},
        {"", false},
        {folder("first") + "/both.txt", true},
        {"../second/both.txt", true},
        {"folder/../../second/both.txt", true},
        {"folder/..", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedLog log;
        EXPECT_EQ(read(c.name), "");
        EXPECT_FALSE(engine::assetExists(c.name));
        // A refused name is logged twice, once by the read and once by the existence check.
        EXPECT_EQ(log.countContaining("is not a name inside the asset folders"),
                  c.refused ? 2u : 0u);
    }
    // Dots inside a name are only dots.
    write("first/a..b/..c", "dotted");
    EXPECT_EQ(read("a..b/..c"), "dotted");
}

TEST_F(FolderAssetReaderTest, WithoutAReaderNothingIsReadAndTheLogSaysWhy) {
    engine::setAssetReader(nullptr);
    CapturedLog log;
    EXPECT_EQ(read("both.txt"), "");
    EXPECT_FALSE(engine::assetExists("both.txt"));
    EXPECT_EQ(log.countContaining("no asset reader was installed; 'both.txt'"), 2u);
}

TEST_F(FolderAssetReaderTest, ReadsOnOtherThreadsSurviveAReaderBeingReplaced) {
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    FolderAssetReader::install({folder("first")});
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            std::string out;
            while (!stop) wrong += !engine::readAsset("both.txt", out) || out.empty();
        });
    }
    // Both folders hold both.txt, so a read must succeed whichever reader it meets. A failure
    // would mean that a replaced reader went away while a thread was still using it.
    for (int i = 0; i < 200; ++i) FolderAssetReader::install({folder(i % 2 ? "first" : "second")});
    // The threads loop until this is set, so it has to come before the joins.
    stop = true;
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(wrong, 0);
}

// Serves files under names that exist nowhere on disk, and notes every name asked for.
class MemoryAssets : public engine::AssetReader {
  public:
    void add(const std::string& name, const std::string& file) {
        // A failed assertion here leaves just this function; the calling test goes on and reports
        // the file that could not be read.
        ASSERT_TRUE(FolderAssetReader::readFile(file, files_[name])) << file;
    }
    bool read(const std::string& name, std::string& out) const override {
        // Noted before the lookup, so names that are not held are recorded too, which the missing
        // sounds below depend on.
        asked.push_back(name);
        auto found = files_.find(name);
        out = found == files_.end() ? std::string() : found->second;
        return found != files_.end();
    }
    bool exists(const std::string& name) const override { return files_.count(name) > 0; }

    mutable std::vector<std::string> asked;

  private:
    std::map<std::string, std::string> files_;
};

TEST(AssetsTest, EveryLoaderReadsThroughTheInstalledReader) {
    const std::string fixtures = FISHING_TEST_DATA_DIR;
    auto assets = std::make_shared<MemoryAssets>();
    assets->add("mem/sparks.plist", fixtures + "/particles/sparks.plist");
    assets->add("mem/spark.png", fixtures + "/particles/spark.png");
    assets->add("mem/stick.json", fixtures + "/skeleton/stick.json");
    assets->add("mem/stick.atlas", fixtures + "/skeleton/stick.atlas");
    assets->add("mem/stick.png", fixtures + "/skeleton/stick.png");
    assets->add("mem/font.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    assets->add("mem/sheet.plist", fixtures + "/particles/sparks.plist");  // no frame list
    engine::setAssetReader(assets);
    CapturedLog log;

    EXPECT_NE(engine::ParticleSystem::create("mem/sparks.plist"), nullptr);
    EXPECT_NE(engine::SkeletonAnimation::createWithFiles("mem/stick.json", "mem/stick.atlas", 1),
              nullptr);
    engine::Label* label = engine::Label::createWithTTF("Hi", "mem/font.ttf", 30);
    EXPECT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("mem/sheet.plist"),
              0u);
    ASSERT_TRUE(engine::Audio::shared().init());
    // Neither sound was added to the reader. Being asked for them and logging one line each is
    // enough to show the path taken.
    engine::Audio::shared().playMusic("mem/tune.ogg", true);
    engine::Audio::shared().playEffect("mem/blip.wav");
    engine::Audio::shared().shutdown();

    // The two PNG names are never passed in by this test: they are asked for while the particle
    // file and the atlas are loaded.
    for (const char* name :
         {"mem/sparks.plist", "mem/spark.png", "mem/stick.json", "mem/stick.atlas", "mem/stick.png",
          "mem/font.ttf", "mem/sheet.plist", "mem/tune.ogg", "mem/blip.wav"}) {
        EXPECT_NE(std::find(assets->asked.begin(), assets->asked.end(), name), assets->asked.end())
            << name << " was not asked for";
    }
    EXPECT_EQ(log.countContaining("music mem/tune.ogg not found"), 1u);
    EXPECT_EQ(log.countContaining("sound effect mem/blip.wav not found"), 1u);

    // Draining first lets autoreleased objects give up their references before the caches they
    // drew from are emptied.
    engine::AutoreleasePool::drain();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::FontCache::getInstance()->clear();
    engine::setAssetReader(nullptr);
}

}  // namespace
