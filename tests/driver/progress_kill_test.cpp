// A command of the player's progress cannot be torn: the real program, stopped between any two
// of a command's store writes and killed there, leaves the store as it was before the command;
// and killed at random moments while it buys upgrades, collects offline coins and is credited
// purchases, it leaves after every restart a store that holds the last state it acknowledged
// or that state changed by exactly the command it was running.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "GameLoopSession.h"
#include "ProgressProcess.h"
#include "data/UpgradeRules.h"
#include "desktop/Options.h"

namespace {

constexpr double kStart = desktop::kDefaultStartTime;
constexpr int kCollect = 31, kWordHunt = 95, kLengthButton = 21, kOfflineButton = 23;
constexpr int kPackCoins = 500'000;
const std::string kPack = "host onSuccessEnd com.zentavo.kvrfishing.c01";

// The lines that lead up to a command, and the line that runs it.
struct Command {
    const char* name;  // its name for the write hook
    int writes;
    std::string store;  // "store set" lines before anything
    std::function<void(ProgressProcess&)> leadUp;
    std::function<void(ProgressProcess&)> run;
};

// Pans to the boat's offline end and taps it, which opens the offline dialog.
void openTheOfflineDialog(ProgressProcess& game) {
    game.send("drag 620 600 -1400 600 0.5");
    game.send("wait 0.3");
    game.send("tap 320 600");
    game.send("wait 0.5");
}

// The commands, each from a state of its own; an upgrade of OFFLINE banks first.
std::vector<Command> commands() {
    const std::string hourAway =
        "store set saved_offline_date float " + std::to_string(headlessStartMinute() - 60) + "\n";
    return {
        {"upgrade", 2, "store set saved_coins int 600\n", nullptr,
         [](ProgressProcess& g) { ASSERT_TRUE(g.tapTagged("GameButton", kLengthButton)); }},
        {"upgrade", 4, "store set saved_coins int 600\n" + hourAway, nullptr,
         [](ProgressProcess& g) { ASSERT_TRUE(g.tapTagged("GameButton", kOfflineButton)); }},
        {"offline collect", 3, hourAway,
         [](ProgressProcess& g) {
             openTheOfflineDialog(g);
             ASSERT_EQ(g.offer(2), 300);
         },
         [](ProgressProcess& g) { ASSERT_TRUE(g.tapTagged("GameButton", kCollect)); }},
        {"purchase credit", 3, "store set saved_coins int 7\n", nullptr,
         [](ProgressProcess& g) { g.send(kPack); }},
        {"word prize", 5,
         "store set saved_found_word string fish\nstore set saved_completed_word int 1\n",
         [](ProgressProcess& g) {
             ASSERT_TRUE(g.tapTagged("MenuItem", kWordHunt));
             g.send("wait 0.5");
         },
         [](ProgressProcess& g) { ASSERT_TRUE(g.tapTagged("GameButton", kCollect)); }},
        {"payout", 2, "",
         [](ProgressProcess& g) {
             g.send("tap 100 600");
             g.send("wait 1.9");
             for (int i = 0; i < 30 && g.offer(1) < 0; ++i)
                 g.send(std::string("drag 320 500 ") + (i % 2 ? "420" : "220") + " 500 0.4");
             ASSERT_GT(g.offer(1), 0) << "a catch to pay";
             g.send("wait 2");
         },
         [](ProgressProcess& g) { ASSERT_TRUE(g.tapTagged("GameButton", kCollect)); }},
    };
}

// Plays the command's lead-up in a fresh data folder; `before` is the progress just before the
// command. Fails the test when it does not get there.
void leadUpTo(ProgressProcess& game, const Command& command, ProgressSnapshot& before) {
    const std::string& lines = command.store;
    for (size_t at = 0, end; (end = lines.find('\n', at)) != std::string::npos; at = end + 1)
        game.send(lines.substr(at, end - at));
    game.toReady();
    if (command.leadUp) command.leadUp(game);
    before = game.progress();
    ASSERT_FALSE(before.empty()) << "the game ended before the command";
}

ProgressSnapshot storedIn(const std::string& data) {
    ProgressProcess reader(data, kStart);
    ProgressSnapshot progress = reader.progress();
    reader.finish();
    return progress;
}

TEST(ProgressKill, ACommandStoppedBetweenItsWritesLeavesTheStoreAsBefore) {
    for (const Command& command : commands()) {
        SCOPED_TRACE(std::string(command.name) + ", " + std::to_string(command.writes) + " writes");
        ProgressSnapshot before, after;
        {
            TempFolder temp;
            ProgressProcess game(temp.file("data"), kStart);
            ASSERT_NO_FATAL_FAILURE(leadUpTo(game, command, before));
            ASSERT_NO_FATAL_FAILURE(command.run(game));
            after = game.progress();
            game.kill();
        }
        ASSERT_NE(after, before) << "the command changes the progress";
        for (int writes = 1; writes <= command.writes; ++writes) {
            SCOPED_TRACE(writes);
            TempFolder temp;
            const std::string data = temp.file("data");
            ProgressProcess game(data, kStart,
                                 {"FISHING_KILL_INSIDE=" + std::string(command.name) + ":" +
                                  std::to_string(writes)});
            ProgressSnapshot again;
            ASSERT_NO_FATAL_FAILURE(leadUpTo(game, command, again));
            ASSERT_EQ(again, before);
            ASSERT_NO_FATAL_FAILURE(command.run(game));
            EXPECT_FALSE(game.sync()) << "the hook stopped it";
            EXPECT_EQ(game.finish(), 128 + 9);
            EXPECT_EQ(storedIn(data), before);
        }
    }
}

// A few dozen in the normal suite; scripts/test (and so CI) makes the full 200.
int killsToMake() {
    if (const char* wanted = std::getenv("FISHING_PROGRESS_KILLS")) return std::atoi(wanted);
    return 30;
}

// What may have happened to the store since the last state acknowledged.
enum class Pending { Credit, LengthUpgrade, OfflineUpgrade, OfflineCollect };

// Whether `now` is `acked` changed by exactly the pending command (which offered `offer`).
bool changedBy(const ProgressSnapshot& acked, const ProgressSnapshot& now, Pending pending,
               int offer) {
    ProgressSnapshot expected = acked;
    auto set = [&](const char* key, int value) { expected[key] = std::to_string(value); };
    const int coins = storedInt(acked, "saved_coins", 0);
    switch (pending) {
        case Pending::Credit:
            set("saved_coins", coins + kPackCoins);
            set("saved_num_purchases", storedInt(acked, "saved_num_purchases", 0) + 1);
            set("saved_last_purchase_amount", kPackCoins);
            break;
        case Pending::LengthUpgrade: {
            const int step = storedInt(acked, "saved_length_step", 1);
            set("saved_coins", coins - nextStepPrice(step));
            set("saved_length_step", step + 1);
            break;
        }
        case Pending::OfflineUpgrade: {
            // Banked at the old rate up to the minute of the purchase.
            const int step = storedInt(acked, "saved_offline_step", 1);
            const float bankedAt = storedFloat(now, "saved_offline_date");
            set("saved_coins", coins - nextStepPrice(step));
            set("saved_offline_step", step + 1);
            expected["saved_offline_date"] = now.at("saved_offline_date");
            set("saved_offline_accu",
                offlineEarnings(storedFloat(acked, "saved_offline_date"), bankedAt, step,
                                storedInt(acked, "saved_offline_accu", 0)));
            if (bankedAt < storedFloat(acked, "saved_offline_date")) return false;
            break;
        }
        case Pending::OfflineCollect:
            set("saved_coins", coins + offer);
            set("saved_offline_accu", 0);
            expected["saved_offline_date"] = now.at("saved_offline_date");
            if (storedFloat(now, "saved_offline_date") < storedFloat(acked, "saved_offline_date"))
                return false;
            break;
    }
    return now == expected;
}

// Rounds on one data folder: each restarts the game a minute later (so offline coins are always
// waiting, and never for the five hours that bring the welcome back), checks what the last one
// left, plays a few acknowledged commands and is killed at a random moment of one more.
TEST(ProgressKill, RandomKillsDuringCommandsLoseNothingAcknowledged) {
    TempFolder temp;
    const std::string data = temp.file("data");
    std::mt19937 random(20240607);
    ProgressSnapshot acked;
    Pending pending = Pending::Credit;
    int offer = 0, applied = 0;
    const int rounds = killsToMake();
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        ProgressProcess game(data, kStart + 60.0 * round);
        if (round == 0)
            game.send("store set saved_offline_date float " +
                      std::to_string(headlessStartMinute() - 1));
        const ProgressSnapshot found = game.progress();
        ASSERT_FALSE(found.empty());
        if (round > 0) {
            const bool kept = found == acked, done = changedBy(acked, found, pending, offer);
            ASSERT_TRUE(kept || done)
                << "acknowledged: " << describe(acked) << "\nfound: " << describe(found);
            applied += done;
        }
        game.toReady();
        acked = game.progress();  // with what the fishing screen chose (the word to hunt)
        // A few commands acknowledged one by one, then one killed at a random moment.
        const int acknowledged = std::uniform_int_distribution<int>(0, 2)(random);
        bool collected = false;  // the offline coins of this round
        for (int i = 0; i <= acknowledged; ++i) {
            const int coins = storedInt(acked, "saved_coins", 0);
            std::vector<Pending> choices = {Pending::Credit};
            if (!collected) choices.push_back(Pending::OfflineCollect);
            if (coins >= nextStepPrice(storedInt(acked, "saved_length_step", 1)) &&
                storedInt(acked, "saved_length_step", 1) < kLastUpgradeStep)
                choices.push_back(Pending::LengthUpgrade);
            if (coins >= nextStepPrice(storedInt(acked, "saved_offline_step", 1)) &&
                storedInt(acked, "saved_offline_step", 1) < kLastUpgradeStep)
                choices.push_back(Pending::OfflineUpgrade);
            pending = choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(random)];
            offer = 0;
            switch (pending) {
                case Pending::Credit:
                    game.send(kPack);
                    break;
                case Pending::LengthUpgrade:
                    ASSERT_TRUE(game.tapTagged("GameButton", kLengthButton));
                    break;
                case Pending::OfflineUpgrade:
                    ASSERT_TRUE(game.tapTagged("GameButton", kOfflineButton));
                    break;
                case Pending::OfflineCollect:
                    openTheOfflineDialog(game);
                    offer = game.offer(2);
                    ASSERT_GT(offer, 0) << "a minute or more away earns something";
                    ASSERT_TRUE(game.tapTagged("GameButton", kCollect));
                    collected = true;
                    break;
            }
            if (i == acknowledged) break;
            game.send("wait 0.7");  // the bought pair drops away and is back at rest
            const ProgressSnapshot now = game.progress();
            ASSERT_TRUE(changedBy(acked, now, pending, offer))
                << "command " << static_cast<int>(pending) << "\nacknowledged: " << describe(acked)
                << "\nnow: " << describe(now);
            acked = now;
            if (pending == Pending::OfflineCollect) game.send("wait 4");  // back to Ready
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
        EXPECT_EQ(game.kill(), 128 + 9);
    }
    std::printf("%d kills, %d of them after the command was stored\n", rounds, applied);
}

}  // namespace
