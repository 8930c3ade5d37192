// A script taps and waits for what it sees, by type, tag, text or a fact of the tree dump, as
// the built-in demo does: through the driver, on the real game.
#include <gtest/gtest.h>

#include <string>

#include "tests/driver/FishingProcess.h"

namespace {

const std::string kStart =
    "store set saved_accept int 1\n"
    "store set saved_coins int 100\n"
    "wait until type=GameScene 5\n"
    "tap 320 600\n"  // skips the intro
    "wait 0.2\n";    // the double-tap guard lets the next tap through

TEST(Selectors, AScriptTapsAndWaitsForWhatItSees) {
    // The catch dialog is there before it has dropped into sight from above the screen.
    const std::string lines =
        "wait until type=GameScene state=1 10\n"
        "tap type=CrystalsBox\n"
        "wait until type=ScrollItem itemId=601 5\n"
        "back\n"
        "wait until type=GameScene state=1 5\n"
        "wait 0.2\n"
        "tap 120 600\n"
        "wait until type=CollectAlert 60\n"
        "wait until text=COLLECT 5\n"
        "wait 0.5\n"
        "tap text=\"COLLECT\"\n"
        "wait until state=1 10\n"
        "store get saved_num_plays\n";
    TempFolder temp;
    const std::string script = temp.write("script", kStart + lines);
    ProcessResult run = runFishing({"--script", script, "--data", temp.file("data")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "saved_num_plays=1\n");
}

TEST(Selectors, WhatIsNotInSightFailsItsLine) {
    const struct Case {
        const char* lines;
        const char* error;
    } cases[] = {
        {"wait until type=CollectAlert 1\n",
         "script:6: waited 1 s, and nothing came in sight that has type=CollectAlert\n"},
        {"tap text=\"COLLECT x5\"\n", "script:6: nothing in sight has text=\"COLLECT x5\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        TempFolder temp;
        const std::string script = temp.write("script", std::string(kStart) + c.lines + "quit\n");
        ProcessResult run = runFishing({"--script", script, "--data", temp.file("data")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.error);
    }
}

}  // namespace
