// Live reload through the driver: a watched run takes an edited fish table at its next Ready,
// so the next cast pays by the new values; new texts at once, in the middle of a cast; new art
// at the next Ready, with the fishing screen built again. A broken edit of each is reported
// and the game keeps the last good data.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "data/LocalizedString.h"
#include "game/GameScene.h"
#include "tests/driver/FishingProcess.h"
#include "tests/driver/GameLoopSession.h"
#include "tests/driver/Picture.h"
#include "tests/engine/CapturedLog.h"

namespace {

namespace fs = std::filesystem;

// The fish table with every value column rewritten by `edit` (its text in, the new text out).
template <class Edit>
std::string withValues(const std::string& table, Edit edit) {
    std::istringstream lines(table);
    std::string line, out;
    bool header = true;
    while (std::getline(lines, line)) {
        if (!line.starts_with("#") && !header && !line.empty()) {
            // id, kind, value, ...
            const size_t first = line.find('\t'), second = line.find('\t', first + 1),
                         third = line.find('\t', second + 1);
            line = line.substr(0, second + 1) +
                   edit(line.substr(0, first), line.substr(second + 1, third - second - 1)) +
                   line.substr(third);
        }
        if (!line.starts_with("#")) header = false;
        out += line + "\n";
    }
    return out;
}

double coinsIn(const std::string& figuresFile) {
    std::istringstream lines(readWholeFile(figuresFile));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.starts_with("coins per cast ")) return std::stod(line.substr(15));
    }
    return -1;
}

// Waits (in real time) until the game has written the file of a finished command.
bool awaitFile(const std::string& path) {
    for (int i = 0; i < 600; ++i) {
        if (fs::exists(path) && readWholeFile(path).find("seconds per cast") != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

TEST(LiveReload, AnEditedFishTableChangesTheNextCastAndABrokenOneIsKept) {
    TempFolder folder;
    const fs::path source = folder.path() / "tree", assets = folder.path() / "assets";
    fs::create_directories(source / "tools");
    fs::copy(FISHING_TEST_DATA_DIR "/../../tools/content", source / "tools" / "content",
             fs::copy_options::recursive);
    fs::copy(FISHING_ASSET_DIR, assets, fs::copy_options::recursive);
    const fs::path table = source / "tools" / "content" / "fish.tsv";
    const std::string original = readWholeFile(table.string());
    const std::string fifo = folder.file("script");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    ProcessResult game;
    std::thread run([&] {
        game = runFishing({"--headless", "--seed", "7", "--watch=" + source.string(), "--assets",
                           assets.string(), "--data", folder.file("data"), "--script", "-"},
                          fifo);
    });
    std::ofstream script(fifo);
    auto cast = [&](const std::string& name) {
        script << "wait 1\nautoplay 1 " << folder.file(name) << std::endl;
        return awaitFile(folder.file(name));
    };
    script << "store set saved_accept int 1\nwait 3.2\ntap 320 600\nwait 0.3" << std::endl;
    const bool played = cast("before.txt");
    // Not a number: the generator refuses the table.
    std::ofstream(table) << withValues(
        original, [](const std::string&, const std::string&) { return std::string("lots"); });
    const bool playedBroken = played && cast("broken.txt");
    // Every object worth seven times as much; fish 7 keeps the worth the table's checks pin.
    std::ofstream(table) << withValues(original, [](const std::string& id, const std::string& v) {
        return id == "7" ? v : std::to_string(7 * std::stoi(v));
    });
    const bool playedAfter = playedBroken && cast("after.txt");
    script << "quit" << std::endl;
    script.close();
    run.join();

    ASSERT_TRUE(played && playedBroken && playedAfter) << game.err;
    EXPECT_EQ(game.exitCode, 0) << game.err;
    // Casts paid by the old table are no multiples of 7 on this seed; by the new one they are
    // (its one catch misses fish 7).
    const double before = coinsIn(folder.file("before.txt"));
    ASSERT_GT(std::fmod(before, 7), 0) << before;
    EXPECT_GT(std::fmod(coinsIn(folder.file("broken.txt")), 7), 0);
    EXPECT_NE(
        game.err.find("watch: the fish table did not build; the game keeps the last good one"),
        std::string::npos);
    const double after = coinsIn(folder.file("after.txt"));
    EXPECT_GT(after, 0);
    EXPECT_EQ(std::fmod(after, 7), 0) << after;
    EXPECT_NE(game.err.find("watch: fish table reloaded"), std::string::npos) << game.err;
}

// The game in this process with --watch on a copy of the source tree and of the assets.
class WatchedGame : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(source / "tools");
        for (const char* part : {"content", "art"})
            fs::copy(FISHING_SOURCE_DIR "/tools/" + std::string(part), source / "tools" / part,
                     fs::copy_options::recursive);
        fs::copy(FISHING_ASSET_DIR, assets, fs::copy_options::recursive);
        game.watch(source.string(), assets.string());
        game.toReady();
        log = std::make_unique<CapturedLog>();
    }
    void TearDown() override { log.reset(); }

    GameScene& screen() { return *game.game(); }
    bool atReady() { return game.game() && screen().state() == GameScene::kReady; }
    // Casts and lets the line go down: the screen is busy with the cast, not Ready.
    void startCast() {
        ASSERT_TRUE(game.run("tap 100 600\nwait 0.5\n"));
        ASSERT_FALSE(atReady());
    }
    // Waits for the reward dialog of the cast, and for its drop-in.
    bool rewardOffered() {
        return game.waitFor([&] { return screen().openRewardDialog() != nullptr; }, 60) &&
               game.run("wait 2\n");
    }
    void collect() {
        ASSERT_TRUE(rewardOffered());
        ASSERT_TRUE(game.tapTagged("GameButton", kCollect));
        // The catch is over: the screen is Ready, or being built again.
        ASSERT_TRUE(game.waitFor(
            [&] { return game.game() && screen().state() != GameScene::kLanding; }, 10));
    }
    std::string textsSource() { return (source / "tools/content/texts/en.txt").string(); }
    fs::path drawSource() { return source / "tools/art/draw.py"; }
    void append(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::app) << text;
    }
    // The share of the picture's brightness that is green.
    double greenShare(const std::string& name) {
        const std::string path = game.folder().file(name);
        if (!game.run("screenshot " + path + "\n")) return -1;
        std::string error;
        Picture picture = Picture::load(path, error);
        double green = 0, all = 1;
        for (uint32_t p : picture.rgb) {
            green += (p >> 8) & 0xff;
            all += ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff);
        }
        return green / all;
    }

    static constexpr int kCollect = 31;
    TempFolder folder;
    const fs::path source = folder.path() / "tree", assets = folder.path() / "assets";
    GameLoopSession game;
    std::unique_ptr<CapturedLog> log;
};

TEST_F(WatchedGame, AnEditedTextShowsAtOnceAndABrokenOneKeepsTheLastGood) {
    startCast();
    std::string texts = readWholeFile(textsSource());
    for (auto [from, to] : {std::pair{"0221  COLLECT", "0221  TAKE IT ALL"},
                            std::pair{"0206  Continue", "0206  Carry on"}}) {
        ASSERT_NE(texts.find(from), std::string::npos) << from;
        texts.replace(texts.find(from), std::string(from).size(), to);
    }
    std::ofstream(textsSource()) << texts;
    ASSERT_TRUE(game.run("wait 1\n"));
    EXPECT_EQ(log->countContaining("watch: texts reloaded"), 1u) << log->text();
    // Taken in the middle of the cast: the dialog at its end speaks the new text.
    ASSERT_FALSE(atReady());
    ASSERT_TRUE(rewardOffered());
    rapidjson::Document dump = game.tree();
    EXPECT_TRUE(findText(dump["scene"], "TAKE IT ALL") || findText(dump["scene"], "Carry on"));
    EXPECT_FALSE(findText(dump["scene"], "COLLECT") || findText(dump["scene"], "Continue"));

    // A line without its id: the generator refuses the file, the game keeps what it has.
    const std::string installed = readWholeFile((assets / "Localized_en").string());
    append(textsSource(), "a text without its id\n");
    ASSERT_TRUE(game.run("wait 1\n"));
    EXPECT_EQ(
        log->countContaining("watch: the texts did not build; the game keeps the last good one"),
        1u)
        << log->text();
    EXPECT_EQ(readWholeFile((assets / "Localized_en").string()), installed);
    EXPECT_EQ(std::string(LocalizedString("0221", "COLLECT")), "TAKE IT ALL");
}

TEST_F(WatchedGame, EditedArtIsTakenAtTheNextReadyAndBrokenArtKeepsTheLastGood) {
    const double before = greenShare("before.png");
    ASSERT_GT(before, 0.2);
    startCast();
    // Every picture the art draws loses its green.
    append(drawSource(),
           "\n\n_drawn_rgba = to_rgba_array\n\n\ndef to_rgba_array(surf):\n"
           "    out = _drawn_rgba(surf)\n    out[:, :, 1] = 0\n    return out\n");
    ASSERT_TRUE(game.run("wait 1\n"));
    EXPECT_EQ(log->countContaining("watch: art rebuilt; the game takes it at its next Ready"), 1u)
        << log->text();
    EXPECT_EQ(log->countContaining("watch: art reloaded"), 0u) << "not in the middle of a cast";
    collect();
    // The fishing screen built again plays its intro; a tap skips it.
    ASSERT_TRUE(game.run("wait 3\ntap 320 600\nwait 0.3\n"));
    ASSERT_TRUE(atReady());
    EXPECT_EQ(log->countContaining("watch: art reloaded; the fishing screen is built again"), 1u)
        << log->text();
    const double after = greenShare("after.png");
    EXPECT_LT(after, before / 3) << before;

    // Not Python: the generator fails, the pictures stay as they were and nothing is reloaded.
    const std::string sheet = readWholeFile((assets / "main-0.webp").string());
    append(drawSource(), "\ndef broken(:\n");
    ASSERT_TRUE(game.run("wait 1\n"));
    EXPECT_EQ(
        log->countContaining("watch: the art did not build; the game keeps the last good one"), 1u)
        << log->text();
    EXPECT_EQ(readWholeFile((assets / "main-0.webp").string()), sheet);
    startCast();
    collect();
    ASSERT_TRUE(game.waitFor([&] { return atReady(); }, 5));
    ASSERT_TRUE(game.run("wait 1\n"));
    EXPECT_EQ(log->countContaining("watch: art reloaded"), 1u);
    EXPECT_NEAR(greenShare("kept.png"), after, 0.02);
}

}  // namespace
