/*
 * Feeds the real program bad or unusual scripts and checks its exit code and message. The fixture
 * writes a text to a file or passes a path straight on, and the tests compare what the process
 * printed. A refused script exits with 2 and names its fault, and oversized input must not be
 * echoed in full.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FishingProcess.h"

// What a script file may be and hold: the limits that keep a bad one from hanging the driver
// or flooding its error output.

namespace {

class ScriptInputTest : public ::testing::Test {
  protected:
    ProcessResult runScript(const std::string& script) {
        return runFishing(
            {"--test-scene", "--headless", "--script", script, "--data", temp_.file("data")});
    }
    ProcessResult run(const std::string& text) { return runScript(temp_.write("script", text)); }

    TempFolder temp_;
};

TEST_F(ScriptInputTest, AByteOrderMarkBeforeTheFirstLineIsAccepted) {
    // The mark is the three bytes EF BB BF. The escape ends at the "s" because that is no hex
    // digit; a command starting with a to f would need a split literal.
    ProcessResult result = run("\xEF\xBB\xBFstore get saved_coins\nquit\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "saved_coins unset\n");
}

TEST_F(ScriptInputTest, LimitsOfAScriptNameTheirLine) {
    struct Case {
        const char* what;
        std::string script;
        std::string message;
    };
    const std::string hour = "wait 1800\nwait 1799\n";
    const Case cases[] = {
        {"waits over an hour in all", "seed 3\n" + hour + "wait 1.5\nquit\n",
         "script:4: the waits of this script pass 3600 s here; 'clock +SECONDS' skips long "
         "absences"},
        {"drags count as waits", hour + "drag 0 0 1 1 2\n", "script:3: the waits of this script"},
        {"a line of 2 MiB", "wait 0.1\n" + std::string(2 << 20, 'x') + "\nquit\n",
         "script:2: the line is longer than 1048576 bytes"},
        {"a long unknown word is cut", std::string(5000 / 2, 'y') + "\n",
         "script:1: unknown command 'yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy...'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProcessResult result = run(c.script);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err.substr(0, 500);
        EXPECT_LT(result.err.size(), 1000u) << "the echo is cut to a readable length";
    }
    // The jump of a day comes on top of 3599 s of waits and still passes, so clock jumps do not
    // count towards the limit.
    ProcessResult skipped = run(hour + "clock +86400\nstore get saved_coins\nquit\n");
    EXPECT_EQ(skipped.exitCode, 0) << "a long absence is skipped, not waited: " << skipped.err;
}

TEST_F(ScriptInputTest, AFolderOrADeviceIsNoScript) {
    struct Case {
        std::string path;
        const char* message;
    };
    // Reading /dev/zero would never end, and /dev/null would look like an empty script.
    const Case cases[] = {
        {temp_.path().string(), "is a folder, not a file"},
        {"/dev/zero", "is a device, not a file"},
        {"/dev/null", "is a device, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ProcessResult result = runScript(c.path);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find("fishing: the script " + c.path + " " + c.message),
                  std::string::npos)
            << result.err;
    }
}

}  // namespace
