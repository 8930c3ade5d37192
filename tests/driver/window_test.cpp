// The desktop window really opens (on a virtual X server) and runs frames until it is closed.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FishingProcess.h"
#include "VirtualDisplay.h"

namespace {

TEST(WindowTest, OpensRunsFramesAndClosesCleanly) {
    if (!VirtualDisplay::available()) GTEST_SKIP() << "no Xvfb";
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";

    TempFolder temp;
    std::string record = temp.file("run.script");
    // The window's libraries keep a session-bus connection to the end: no leak check there.
    FishingChild game({"--test-scene", "--record", record, "--data", temp.file("data")},
                      {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy",
                       "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(game.started());
    bool appeared = display.showsWindow("Fishing");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    game.terminate();  // SDL turns it into a quit event
    std::string err;
    int code = game.finish(err);

    EXPECT_TRUE(appeared) << "no window on " << display.name();
    EXPECT_EQ(code, 0) << err;
    // The recording holds the frames that ran between start and close.
    std::string recorded = readWholeFile(record);
    EXPECT_NE(recorded.find("wait"), std::string::npos) << recorded;
}

// A software-rendered window shows its frames through the window's own surface, not through a
// GL renderer of its own: on a machine without a GPU that would be Mesa's software GL, which
// costs about 100 MB and uploads every frame once more.
TEST(WindowTest, SoftwareRendererNeedsNoGl) {
    if (!VirtualDisplay::available()) GTEST_SKIP() << "no Xvfb";
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";

    TempFolder temp;
    FishingChild game({"--test-scene", "--data", temp.file("data")},
                      {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy",
                       "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION",
                       "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(display.showsWindow("Fishing"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // frames shown
    std::string maps = readWholeFile("/proc/" + std::to_string(game.pid()) + "/maps");
    game.terminate();
    std::string err;
    EXPECT_EQ(game.finish(err), 0) << err;

    ASSERT_FALSE(maps.empty());
    for (const char* library : {"libGL", "libGLX", "libEGL", "_dri.so"}) {
        EXPECT_EQ(maps.find(library), std::string::npos) << library << " is loaded";
    }
}

// A player's session from start to close tells the terminal nothing: the game's diagnostics go
// to the log file of the data folder, the sound system's complaints about a missing device
// become one quiet line (none where there is a device), and the textures do not report their
// end at exit. With --verbose the terminal shows the diagnostics too.
TEST(WindowTest, APlayersSessionIsQuietOnTheTerminal) {
    if (!VirtualDisplay::available()) GTEST_SKIP() << "no Xvfb";
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        TempFolder temp;
        std::vector<std::string> args = {"--data", temp.file("data")};
        if (verbose) args.push_back("--verbose");
        // The sound system of the machine, whatever it has: no dummy driver.
        FishingChild game(args, {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER", "SDL_AUDIODRIVER",
                                 "ASAN_OPTIONS=detect_leaks=0"});
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(display.showsWindow("Fishing"));
        std::this_thread::sleep_for(std::chrono::seconds(4));  // the logo screen's end
        game.terminate();
        std::string err;
        EXPECT_EQ(game.finish(err), 0) << err;

        const std::string log = readWholeFile(temp.file("data/fishing.log"));
        EXPECT_NE(log.find("> aaa "), std::string::npos) << log;
        if (verbose) {
            EXPECT_NE(err.find("> aaa "), std::string::npos) << err;
            continue;
        }
        std::istringstream lines(err);
        std::vector<std::string> said;
        for (std::string line; std::getline(lines, line);) said.push_back(line);
        const bool silentDevice =
            said.size() == 1 && said[0].find("no sound device") != std::string::npos;
        EXPECT_TRUE(said.empty() || silentDevice) << err;
    }
}

}  // namespace
