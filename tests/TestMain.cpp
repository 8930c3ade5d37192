// The main of every test program: the engine's log lines go to standard error, as the desktop
// program writes them, so a failing test shows what the engine said.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::setLogSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    return RUN_ALL_TESTS();
}
