/*
 * Checks that a saved game in an unwritable folder can still be loaded and played. Three runs
 * share one data folder: the first saves 500 coins, the second sees the folder read-only and
 * changes the value for itself only, and the third finds 500 again.
 */
#include <gtest/gtest.h>

#include <string>

#include "FishingProcess.h"

// The game on a saved game it cannot write: the data folder bind-mounted read-only in a mount
// namespace of the run's own (skipped where the machine allows none).

namespace {

TEST(ReadOnlyDataTest, TheSavedGameIsReadAndPlayedOnInAFolderNobodyCanWrite) {
    TempFolder temp;
    const std::string data = temp.file("data");
    auto game = [&](const std::string& script, const std::string& wrapper = {}) {
        std::vector<std::string> args = {
            "--test-scene", "--headless", "--script", temp.write("script", script), "--data", data};
        if (wrapper.empty()) return runFishing(args);
        // After the command text, sh takes the next word as $0, so data becomes $1, the program $2
        // and the game's own arguments follow.
        args.insert(args.begin(),
                    {"-m", "sh", "-c", wrapper, "sh", data, FISHING_BINARY_DIR "/fishing"});
        return runProgram("/usr/bin/unshare", args);
    };
    ProcessResult saved = game("store set saved_coins int 500\nquit\n");
    ASSERT_EQ(saved.exitCode, 0) << saved.err;

    // Only a mount can be remounted read-only, hence the bind of the folder onto itself first.
    // Exit code 77 marks a failed mount, which the test turns into a skip.
    const std::string readOnly =
        "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" || exit 77; "
        "d=$1; f=$2; shift 2; exec \"$f\" \"$@\"";
    ProcessResult played =
        game("store get saved_coins\nstore set saved_coins int 650\nstore get saved_coins\nquit\n",
             readOnly);
    if (played.exitCode == 77) GTEST_SKIP() << "no mount namespace here: " << played.err;
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(played.out, "saved_coins=500\nsaved_coins=650\n");
    EXPECT_NE(played.err.find("store is read-only: "), std::string::npos) << played.err;
    EXPECT_EQ(played.err.find("integrity check failed"), std::string::npos) << played.err;

    ProcessResult after = game("store get saved_coins\nquit\n");
    EXPECT_EQ(after.out, "saved_coins=500\n") << "nothing could be written meanwhile";
}

}  // namespace
