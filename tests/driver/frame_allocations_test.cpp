// The steady frame loop allocates nothing: the game headless, drawn as the window draws it,
// with every heap allocation of the main thread counted by the sanitizer's hook.
#include <gtest/gtest.h>

#include <string>

#include "GameLoopSession.h"
#include "game/GameScene.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*,
                                                                            size_t),
                                                         void (*freeHook)(const volatile void*));

namespace {

// Only the thread that counts is counted: the sheet decoder and the HTTP worker may allocate.
thread_local bool counting = false;
thread_local long allocations = 0;

void countAllocation(const volatile void*, size_t) {
    if (counting) ++allocations;
}
// The sanitizer takes hooks only in pairs.
void ignoreFree(const volatile void*) {}

// The allocations a script's lines make on this thread.
long allocationsOf(GameLoopSession& game, const std::string& script) {
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks(countAllocation, ignoreFree) != 0;
    EXPECT_TRUE(installed);
    allocations = 0;
    counting = true;
    EXPECT_TRUE(game.run(script)) << game.errors();
    counting = false;
    return allocations;
}

// What more frames cost: the same lines with a longer wait, so reading the line cancels out.
long allocationsOfMoreFrames(GameLoopSession& game, const char* shortWait, const char* longWait) {
    long fewer = allocationsOf(game, shortWait);
    long more = allocationsOf(game, longWait);
    return more - fewer;
}

}  // namespace

TEST(FrameAllocations, ReadyAndAReelingCastAllocateNothingFromFrameToFrame) {
    GameLoopSession game;
    game.ready();
    game.run("wait 12\n");  // past the intro's last one-off actions: every loop running
    EXPECT_EQ(allocationsOfMoreFrames(game, "wait 1\n", "wait 11\n"), 0) << "in Ready";

    ASSERT_TRUE(game.run("tap 100 600\nwait 2.5\n"));
    ASSERT_EQ(game.game()->state(), GameScene::kReeling);
    EXPECT_EQ(allocationsOfMoreFrames(game, "wait 0.1\n", "wait 0.6\n"), 0) << "while reeling";
}
#else
TEST(FrameAllocations, ReadyAndAReelingCastAllocateNothingFromFrameToFrame) {
    GTEST_SKIP() << "counted through the address sanitizer's allocation hook";
}
#endif
