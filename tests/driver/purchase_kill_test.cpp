// A completed purchase is on disk before the host's callback returns: the real program, killed
// with SIGKILL the moment it has answered, finds the coins again when it starts on the same data
// folder, round after round.
#include <gtest/gtest.h>

#include <string>

#include "FishingProcess.h"
#include "HostLines.h"

namespace {

struct Pack {
    const char* product;
    int coins;
};
constexpr Pack kPacks[] = {
    {"com.zentavo.kvrfishing.c01b", 1'000'000},
    {"com.zentavo.kvrfishing.c01", 500'000},
    {"com.zentavo.kvrfishing.c03", 3'500'000},
    {"com.zentavo.kvrfishing.c02b", 3'000'000},
};
constexpr int kRounds = 40;

// The driver's answer to "store get KEY".
std::string value(const char* key, int number, bool set) {
    std::string line = key;
    line += set ? "=" : " unset";
    if (set) line += std::to_string(number);
    return line;
}

TEST(PurchaseKill, ACreditSurvivesAKillRightAfterTheCallback) {
    TempFolder temp;
    const std::string data = temp.file("data");
    int coins = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        FishingChild game({"--headless", "--script", "-", "--data", data});
        ASSERT_TRUE(game.started());
        game.send("store get saved_coins");
        game.send("store get saved_num_purchases");
        // What the rounds before left, read from disk by a fresh process.
        ASSERT_EQ(game.readLine(), value("saved_coins", coins, round > 0));
        ASSERT_EQ(game.readLine(), value("saved_num_purchases", round, round > 0));
        // Every other round the game plays a while first: the logo, the fishing screen.
        if (round % 2) game.send("wait " + std::to_string(0.5 + round % 7));
        const Pack& pack = kPacks[round % std::size(kPacks)];
        game.send(std::string("host onSuccessEnd ") + pack.product);
        coins += pack.coins;
        game.send("store get saved_coins");
        // The line after the callback's: the callback has returned.
        ASSERT_EQ(game.readLine(), value("saved_coins", coins, true));
        ASSERT_EQ(game.kill(), 128 + 9);
    }
    ProcessResult after = runFishing(
        {"--headless", "--script",
         temp.write("read", "store get saved_coins\nstore get saved_last_purchase_amount\n"),
         "--data", data});
    ASSERT_EQ(after.exitCode, 0) << after.err;
    const Pack& last = kPacks[(kRounds - 1) % std::size(kPacks)];
    EXPECT_EQ(after.out, value("saved_coins", coins, true) + "\n" +
                             value("saved_last_purchase_amount", last.coins, true) + "\n");
    int completed = 0;
    for (const auto& line : readJsonLines(data + "/analytics.jsonl"))
        completed += line["event"].GetString() == std::string("CrystalsBuyCompleted");
    EXPECT_EQ(completed, kRounds) << "each completion reached the analytics file too";
}

}  // namespace
