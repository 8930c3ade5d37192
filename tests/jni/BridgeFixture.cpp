/*
 * Resets the Java host before each launched-game test and checks for leftovers after it.
 */
#include "tests/jni/BridgeFixture.h"

#include "engine/TaskQueue.h"

void BridgeFixture::SetUp() {
    ASSERT_NE(env, nullptr);
    LaunchedGame::SetUp();
    jvm.call("reset", "()V");
    // Discards earlier VM output, so TearDown judges only this test's.
    jvm.takeOutput();
}

void BridgeFixture::TearDown() {
    EXPECT_FALSE(env->ExceptionCheck()) << "the bridge left a Java exception pending";
    EXPECT_EQ(jvm.takeOutput(), "") << "the VM complained";
    EXPECT_TRUE(engine::mainThreadQueue().empty()) << "an answer never reached the game";
    LaunchedGame::TearDown();
}
