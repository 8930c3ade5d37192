// A long session on a fixed seed, played through the headless driver as a player would: cast,
// sweep the hook through the fish, collect, buy every upgrade that is affordable, again and
// again. Every coin is accounted for: the balance moves only by what the commands reported, after
// every step; and memory does not grow between the early and the late casts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GameLoopSession.h"
#include "data/PersistedKeys.h"
#include "data/UpgradeRules.h"
#include "data/Utils.h"
#include "desktop/CoinLedger.h"
#include "dialogs/CollectAlert.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "game/GameScene.h"
#include "tests/support/Footprint.h"

namespace {

using footprint::heapBytes;
using footprint::nodesIn;

int castsToPlay() {
    if (const char* wanted = std::getenv("FISHING_LONG_SESSION_CASTS")) return std::atoi(wanted);
    return 200;
}

constexpr int kStartCoins = 300;

TEST(LongSession, EveryCoinIsAccountedForAndMemoryStaysFlat) {
    const int casts = castsToPlay();
    const int early = std::min(50, casts / 4);
    GameLoopSession session;
    session.prepare("store set saved_coins int " + std::to_string(kStartCoins) + "\n");
    session.toReady();
    GameScene* game = session.game();
    ASSERT_NE(game, nullptr) << session.errors();
    Utils* utils = Utils::sharedUtils();
    desktop::CoinLedger ledger;
    ledger.reset();
    using Faults = std::vector<std::string>;

    long long paid = 0, spent = 0;
    int bought = 0, emptyCasts = 0;
    size_t earlyHeap = 0, earlyNodes = 0;
    for (int cast = 1; cast <= casts; ++cast) {
        SCOPED_TRACE(cast);
        ASSERT_EQ(game->state(), GameScene::kReady);
        ASSERT_TRUE(session.run("tap 100 600\n"));
        ASSERT_TRUE(session.waitFor([&] { return game->state() == GameScene::kReeling; }, 10));
        for (int sweep = 0; sweep < 400 && !game->openRewardDialog(); ++sweep) {
            ASSERT_TRUE(session.run(std::string("drag 320 500 ") + (sweep % 2 ? "560" : "80") +
                                    " 500 0.3\n"));
        }
        ASSERT_NE(game->openRewardDialog(), nullptr) << "the catch never came up";
        ASSERT_TRUE(session.run("wait 1.5\n"));
        const int amount = game->collectAmount();
        emptyCasts += amount == 0;
        ASSERT_TRUE(session.tapTagged("GameButton", 31)) << "no COLLECT button";
        paid += amount;
        ASSERT_TRUE(session.waitFor([&] { return game->state() == GameScene::kReady; }, 6));
        ASSERT_TRUE(session.run("wait 0.3\n"));
        ASSERT_EQ(ledger.check(), Faults{});

        for (int kind : {kLengthUpgrade, kStrengthUpgrade, kOfflineUpgrade}) {
            while (
                canBuyUpgrade(utils->getCurStep(kind), utils->coins, utils->nextStepCost(kind))) {
                const int price = utils->nextStepCost(kind);
                ASSERT_TRUE(session.tapTagged("GameButton", 20 + kind));
                ASSERT_TRUE(session.run("wait 0.4\n"));  // the pair drops away and rises again
                spent += price;
                ++bought;
                ASSERT_EQ(ledger.check(), Faults{});
            }
        }
        ASSERT_EQ(readKey(keys::coins), kStartCoins + paid - spent);
        if (cast == early) {
            earlyHeap = heapBytes();
            earlyNodes = nodesIn(engine::Director::getInstance()->getRunningScene());
        }
    }
    const size_t lateHeap = heapBytes();
    const size_t lateNodes = nodesIn(engine::Director::getInstance()->getRunningScene());
    std::printf(
        "casts %d, paid %lld, spent %lld on %d steps, %d empty casts; length %d m, "
        "strength %d; heap at cast %d: %zu, at the end: %zu; nodes %zu, %zu\n",
        casts, paid, spent, bought, emptyCasts, utils->getStepVal(kLengthUpgrade, 0, 0),
        utils->getStepVal(kStrengthUpgrade, 0, 0), early, earlyHeap, lateHeap, earlyNodes,
        lateNodes);
    EXPECT_EQ(readKey(keys::coins), kStartCoins + paid - spent);
    EXPECT_EQ(ledger.spent(), spent);
    EXPECT_GT(bought, 0);
    // The population differs from cast to cast; what is left over must not pile up.
    EXPECT_LT(lateNodes, earlyNodes + 150);
    EXPECT_LT(lateHeap, earlyHeap + 4 * 1024 * 1024);
}

}  // namespace
