#pragma once
#include <string>

#include "tests/jni/TestJvm.h"
#include "tests/platform/LaunchedGame.h"

// The launched game with the JNI bridge over the test JVM's host class, which records afresh.
// Every test ends with nothing printed by the VM, no exception pending and no answer waiting.
class BridgeFixture : public LaunchedGame {
  public:
    void SetUp() override;
    void TearDown() override;

    // The host's calls since the last look, one a line.
    std::string hostCalls() { return jvm.takeCalls(); }

    TestJvm& jvm = TestJvm::shared();
    JNIEnv* env = jvm.env();
};
