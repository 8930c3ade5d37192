// The balance lab against the real game: the same steering rule plays casts of the game
// headless (the driver's autoplay) and of the lab's model, at the same upgrade steps; the
// figures per cast agree within 10 %.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/driver/FishingProcess.h"

namespace {

// "coins per cast 123.4" lines, by their name.
std::map<std::string, double> figuresOf(const std::string& text) {
    std::map<std::string, double> figures;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t space = line.find_last_of(' ');
        if (space != std::string::npos)
            figures[line.substr(0, space)] = std::stod(line.substr(space + 1));
    }
    return figures;
}

struct Steps {
    int length, strength;
};

void expectGameMatchesLab(Steps steps, int casts) {
    TempFolder folder;
    const std::string figures = folder.file("game.txt");
    const std::string script = folder.write(
        "play.txt", "store set saved_accept int 1\nstore set saved_length_step int " +
                        std::to_string(steps.length) + "\nstore set saved_size_step int " +
                        std::to_string(steps.strength) +
                        "\nwait 3.2\ntap 320 600\nwait 0.3\nautoplay " + std::to_string(casts) +
                        " " + figures + "\n");
    ProcessResult game = runFishing(
        {"--headless", "--seed", "7", "--data", folder.file("data"), "--script", script});
    ASSERT_EQ(game.exitCode, 0) << game.err;
    ProcessResult lab = runProgram(
        FISHING_BINARY_DIR "/balance",
        {"--fixed-steps", std::to_string(steps.length) + "," + std::to_string(steps.strength),
         "--casts", std::to_string(casts), "--players", "200"});
    ASSERT_EQ(lab.exitCode, 0) << lab.err;

    auto played = figuresOf(readWholeFile(figures)), modelled = figuresOf(lab.out);
    ASSERT_EQ(played["casts"], casts);
    for (const char* name : {"coins per cast", "objects per cast", "seconds per cast"}) {
        EXPECT_NEAR(played[name], modelled[name], 0.1 * modelled[name])
            << name << " at steps " << steps.length << "," << steps.strength;
    }
}

TEST(BalanceFidelity, CastsOfTheGameMatchTheLabsModelWithinTenPercent) {
    // The first 100 casts of a fresh installation: 50 m of line for 2 objects.
    expectGameMatchesLab({1, 1}, 100);
    // The middle of the game, 140 m for 7 objects: fewer casts would not do, their coins swing
    // with the rare treasures worth thousands (40 casts of this seed pay 20 % above the mean).
    expectGameMatchesLab({10, 6}, 100);
}

// The milestones of the first casts from a fresh installation, the game's hand buying by the
// lab's policy: the median casts and play time of each milestone agree with the lab's within
// 10 %, both sides ranking the players who never got there last.
TEST(BalanceFidelity, MilestonesOfTheFirstCastsMatchTheLabsWithinTenPercent) {
    constexpr int kCasts = 100;
    const std::string policy = "cheapest";
    const std::vector<int> seeds = {7, 8, 9};
    TempFolder folder;
    std::vector<ProcessResult> games(seeds.size());
    std::vector<std::thread> runs;
    for (size_t i = 0; i < seeds.size(); ++i) {
        runs.emplace_back([&, i] {
            const std::string tag = std::to_string(seeds[i]);
            const std::string script = folder.write(
                "play" + tag + ".txt",
                "store set saved_accept int 1\nwait 3.2\ntap 320 600\nwait 0.3\nautoplay buying " +
                    policy + " " + std::to_string(kCasts) + " " +
                    folder.file("game" + tag + ".txt") + "\n");
            games[i] = runFishing({"--headless", "--seed", tag, "--data", folder.file("data" + tag),
                                   "--script", script});
        });
    }
    ProcessResult lab =
        runProgram(FISHING_BINARY_DIR "/balance", {"--milestones", "--policy", policy, "--casts",
                                                   std::to_string(kCasts), "--players", "400"});
    for (std::thread& run : runs) run.join();
    ASSERT_EQ(lab.exitCode, 0) << lab.err;
    auto modelled = figuresOf(lab.out);
    std::map<std::string, std::vector<double>> played;
    for (size_t i = 0; i < seeds.size(); ++i) {
        ASSERT_EQ(games[i].exitCode, 0) << games[i].err;
        for (const auto& [name, value] :
             figuresOf(readWholeFile(folder.file("game" + std::to_string(seeds[i]) + ".txt"))))
            played[name].push_back(value);
    }
    int compared = 0;
    for (const char* milestone : {"first upgrade", "second place (China)"}) {
        const bool labReached = modelled.count(std::string(milestone) + " casts") > 0;
        for (const char* figure : {" casts", " seconds"}) {
            const std::string name = std::string(milestone) + figure;
            // The lab's statistic: the median of all players, those who never got there
            // ranked last; the milestone counts as reached when the median player got there.
            std::vector<double>& values = played[name];
            std::sort(values.begin(), values.end());
            const size_t median = seeds.size() / 2;
            const bool gameReached = median < values.size();
            EXPECT_EQ(gameReached, labReached) << name;
            if (!gameReached || !labReached) continue;
            EXPECT_NEAR(values[median], modelled[name], 0.1 * modelled[name]) << name;
            ++compared;
        }
    }
    EXPECT_GE(compared, 2) << "the first upgrade at least";
}

}  // namespace
