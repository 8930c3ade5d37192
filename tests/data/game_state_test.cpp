// The owner of the player's progress: each command's check, what it applies, what it reports,
// and that the store read again from its file holds exactly that.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/GameState.h"
#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "engine/Clock.h"
#include "engine/KeyValueStore.h"
#include "tests/data/FreshInstall.h"

namespace {

using GameStateTest = FreshInstall;

float minutesNow() {
    return static_cast<float>(Utils::sharedUtils()->lowresTime() / 60);
}

// What the store's file holds, read by a fresh owner as a restart reads it.
Progress afterRestart() {
    engine::KeyValueStore::purgeShared();
    GameState probe;
    probe.load();
    return probe.progress();
}

void expectSame(const Progress& a, const Progress& b) {
    EXPECT_EQ(a.coins, b.coins);
    EXPECT_EQ(a.steps, b.steps);
    EXPECT_EQ(a.offlineDate, b.offlineDate);
    EXPECT_EQ(a.offlineAccu, b.offlineAccu);
    EXPECT_EQ(a.mega, b.mega);
    EXPECT_EQ(a.searchWord, b.searchWord);
    EXPECT_EQ(a.foundWord, b.foundWord);
    EXPECT_EQ(a.completedWord, b.completedWord);
    EXPECT_EQ(a.topCatch, b.topCatch);
    EXPECT_EQ(a.numPlays, b.numPlays);
    EXPECT_EQ(a.numPurchases, b.numPurchases);
    EXPECT_EQ(a.lastPurchaseAmount, b.lastPurchaseAmount);
}

// Every command, from a prepared store: whether it applies, how the coins move and what it
// reports; the store's file then holds the owner's value, and a refused command leaves both as
// they were.
TEST_F(GameStateTest, CommandsCheckApplyStoreAndReport) {
    using Run = std::function<ProgressChange(GameState&)>;
    struct Case {
        const char* name;
        const char* store;  // "key=int" lines
        Run run;
        bool applied;
        int32_t coinsAfter;
        int32_t credit, price;
        std::function<void(const Progress&)> more;
    } cases[] = {
        {"a catch beating the record", "saved_coins=100\nsaved_top_catch=40\n",
         [](GameState& s) { return s.payCatch(50, 1); }, true, 150, 50, 0,
         [](const Progress& p) { EXPECT_EQ(p.topCatch, 50); }},
        {"a catch after a video", "saved_coins=100\nsaved_top_catch=400\n",
         [](GameState& s) { return s.payCatch(50, 5); }, true, 350, 250, 0,
         [](const Progress& p) { EXPECT_EQ(p.topCatch, 400); }},
        {"rubbish costs coins", "saved_coins=100\n",
         [](GameState& s) { return s.payCatch(-30, 1); }, true, 70, -30, 0, nullptr},
        {"a multiplier no video gives", "saved_coins=100\n",
         [](GameState& s) { return s.payCatch(50, 3); }, false, 100, 0, 0, nullptr},
        {"the word prize", "saved_coins=5\nsaved_completed_word=1\n",
         [](GameState& s) { return s.payWordPrize(1); }, true, 10'005, 10'000, 0,
         [](const Progress& p) {
             EXPECT_EQ(p.completedWord, 0);
             EXPECT_EQ(p.searchWord, "fish");
             EXPECT_EQ(p.topCatch, 10'000);
         }},
        {"no prize before the word is complete", "saved_coins=5\n",
         [](GameState& s) { return s.payWordPrize(1); }, false, 5, 0, 0, nullptr},
        {"an upgrade at its exact price", "saved_coins=500\n",
         [](GameState& s) { return s.upgrade(kLengthUpgrade, minutesNow()); }, true, 0, 0, 500,
         [](const Progress& p) { EXPECT_EQ(p.step(kLengthUpgrade), 2); }},
        {"one coin short", "saved_coins=499\n",
         [](GameState& s) { return s.upgrade(kLengthUpgrade, minutesNow()); }, false, 499, 0, 0,
         nullptr},
        {"the last step", "saved_coins=9000000\nsaved_size_step=46\n",
         [](GameState& s) { return s.upgrade(kStrengthUpgrade, minutesNow()); }, false, 9'000'000,
         0, 0, nullptr},
        {"a purchase", "saved_coins=250\nsaved_num_purchases=1\n",
         [](GameState& s) { return s.creditPurchase(1'000'000); }, true, 1'000'250, 1'000'000, 0,
         [](const Progress& p) {
             EXPECT_EQ(p.numPurchases, 2);
             EXPECT_EQ(p.lastPurchaseAmount, 1'000'000);
         }},
        {"a purchase of nothing", "saved_coins=250\n",
         [](GameState& s) { return s.creditPurchase(0); }, false, 250, 0, 0, nullptr},
        {"the Mega meter during a run", "saved_mega=3\n",
         [](GameState& s) { return s.stepMega(1, true); }, false, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::KeyValueStore::purgeShared();
        engine::KeyValueStore& store = engine::KeyValueStore::shared();
        store.setInt("saved_coins", 0);
        std::string lines = c.store;
        for (size_t at = 0; at < lines.size();) {
            const size_t end = lines.find('\n', at), equals = lines.find('=', at);
            store.setInt(lines.substr(at, equals - at),
                         std::stoi(lines.substr(equals + 1, end - equals - 1)));
            at = end + 1;
        }
        store.flush();
        GameState state;
        state.load();
        const Progress before = state.progress();
        const ProgressChange change = c.run(state);
        EXPECT_EQ(change.applied, c.applied);
        EXPECT_EQ(state.progress().coins, c.applied ? c.coinsAfter : before.coins);
        if (c.applied) {
            EXPECT_EQ(change.coinsBefore, before.coins);
            EXPECT_EQ(change.coinsAfter, c.coinsAfter);
            EXPECT_EQ(change.credit, c.credit);
            EXPECT_EQ(change.price, c.price);
            if (c.more) c.more(state.progress());
        } else {
            expectSame(state.progress(), before);
        }
        expectSame(afterRestart(), state.progress());
    }
}

// Buying OFFLINE banks what was earned at the old rate first, so nothing is lost or counted
// twice; collecting pays the offer (never more than was earned) and starts a new period with
// nothing carried. A clock set back pays only what was carried.
TEST_F(GameStateTest, OfflineEarningsAreBankedBeforeARateChangeAndCollected) {
    Utils* utils = Utils::sharedUtils();
    GameState& state = GameState::shared();
    EXPECT_EQ(utils->getOfflineVal(), 0);  // starts the period
    engine::Clock::shared().advance(30 * 60);
    EXPECT_EQ(utils->getOfflineVal(), 150);  // 30 minutes at 5 a minute

    state.creditPurchase(500);
    const ProgressChange bought = state.upgrade(kOfflineUpgrade, minutesNow());
    ASSERT_TRUE(bought.applied);
    EXPECT_EQ(bought.price, 500);
    EXPECT_EQ(readKey(keys::offlineAccu), 150);
    EXPECT_EQ(readKey(keys::offlineDate), minutesNow());
    EXPECT_EQ(utils->getOfflineVal(), 150) << "nothing counted twice";
    engine::Clock::shared().advance(10 * 60);
    EXPECT_EQ(utils->getOfflineVal(), 250) << "10 minutes at the new 10 a minute";

    engine::Clock::shared().advance(-60 * 60);
    EXPECT_EQ(utils->getOfflineVal(), 150) << "a clock set back pays the carried coins";
    EXPECT_EQ(state.collectOffline(250, 1, minutesNow()).credit, 150)
        << "an offer above what was earned pays what was";
    engine::Clock::shared().advance(60 * 60);
    EXPECT_EQ(readKey(keys::offlineAccu), 0);
    EXPECT_EQ(utils->getOfflineVal(), 600);
    EXPECT_EQ(state.collectOffline(600, 5, minutesNow()).credit, 3000);
    EXPECT_EQ(readKey(keys::coins), 3150);
    EXPECT_EQ(utils->getOfflineVal(), 0);
}

// Observers hear the changes that were applied, after the store has them, and may forget
// themselves while they hear one.
TEST_F(GameStateTest, ObserversHearEveryAppliedChangeOnce) {
    GameState state;
    state.load();
    std::vector<ProgressCommand> heard;
    std::vector<int32_t> stored;
    int id = 0;
    id = state.observe([&](const ProgressChange& change) {
        heard.push_back(change.command);
        stored.push_back(readKey(keys::coins));
        if (change.command == ProgressCommand::Upgrade) state.forget(id);
    });
    state.creditPurchase(600);
    state.upgrade(kLengthUpgrade, minutesNow());
    state.upgrade(kLengthUpgrade, minutesNow());  // 100 left: refused, and nobody hears it
    state.payCatch(7, 1);
    EXPECT_EQ(heard, (std::vector<ProgressCommand>{ProgressCommand::PurchaseCredit,
                                                   ProgressCommand::Upgrade}));
    EXPECT_EQ(stored, (std::vector<int32_t>{600, 100}));
    EXPECT_EQ(state.lastChange().command, ProgressCommand::Payout);
}

}  // namespace
