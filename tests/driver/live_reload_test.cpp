// Live reload through the driver: a watched run takes an edited fish table at its next Ready,
// so the next cast pays by the new values; a broken edit is reported and changes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "tests/driver/FishingProcess.h"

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

}  // namespace
