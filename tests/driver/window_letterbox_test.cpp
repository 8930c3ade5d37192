// A real window on a virtual X server, resized like a player would: the game keeps its aspect,
// a click lands where it shows, and F12 writes a screenshot at the device size into the data
// folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "FishingProcess.h"
#include "Picture.h"
#include "VirtualDisplay.h"

namespace {

constexpr const char* kXdotool = "/usr/bin/xdotool";

bool waitForFile(const std::string& path) {
    for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The file appears before the picture is all in it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return std::filesystem::exists(path);
}

bool hasHints(const VirtualDisplay& display, const std::string& window, const std::string& hint) {
    for (int i = 0; i < 200; ++i) {
        ProcessResult hints = runProgram(
            "/usr/bin/xprop", {"-display", display.name(), "-id", window, "WM_NORMAL_HINTS"});
        if (hints.out.find(hint) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(WindowLetterboxTest, AResizedWindowLetterboxesTouchesAndScreenshotsAtTheDeviceSize) {
    if (!VirtualDisplay::available() || access(kXdotool, X_OK) != 0) {
        GTEST_SKIP() << "needs Xvfb and xdotool";
    }
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    const std::vector<std::string> x = {"DISPLAY=" + display.name()};
    auto xdotool = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"20", kXdotool});
        return runProgram("/usr/bin/timeout", args, x);
    };

    TempFolder temp;
    std::string record = temp.file("run.script"), data = temp.file("data");
    // The window's libraries keep a session-bus connection to the end: no leak check there.
    FishingChild game({"--test-scene", "--record", record, "--data", data},
                      {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy",
                       "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(game.started());
    if (!display.showsWindow("Fishing")) {
        game.terminate();
        std::string err;
        FAIL() << "no window titled Fishing; the game exited " << game.finish(err) << ":\n" << err;
    }
    ProcessResult found = xdotool({"search", "--sync", "--name", "^Fishing$"});
    ASSERT_EQ(found.exitCode, 0) << found.err;
    std::string window = found.out.substr(0, found.out.find('\n'));
    // Resizable once the game has dressed it (before that SDL keeps its first size).
    ASSERT_TRUE(hasHints(display, window, "program specified minimum size: 160 by 160"));

    ASSERT_EQ(xdotool({"windowsize", "--sync", window, "1000", "700"}).exitCode, 0);
    // The game sees the new size at its next frame.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // The picture is 394 × 700 at x 303: its centre, then a bar, which is no touch.
    xdotool({"mousemove", "--window", window, "500", "350", "click", "1"});
    xdotool({"mousemove", "--window", window, "100", "350", "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    xdotool({"key", "--window", window, "F12"});
    std::string shot = data + "/screenshots/screenshot-0001.png";
    bool written = waitForFile(shot);
    game.terminate();
    std::string err;
    EXPECT_EQ(game.finish(err), 0) << err;
    ASSERT_TRUE(written) << err;

    EXPECT_NE(err.find("screenshot: wrote " + shot), std::string::npos) << err;
    std::string recorded = readWholeFile(record);
    EXPECT_NE(recorded.find("touch down 320 568\n"), std::string::npos) << recorded;
    EXPECT_EQ(recorded.find("touch down"), recorded.rfind("touch down")) << recorded;

    std::string error;
    Picture image = Picture::load(shot, error);
    ASSERT_FALSE(image.empty()) << error;
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 1136);
    // The marker followed the click to the middle of the screen: neither sky nor water there.
    EXPECT_NE(image.at(320, 568), 0x96cdebu);
    EXPECT_NE(image.at(320, 568), 0x1e5aa0u);
    EXPECT_EQ(image.at(320, 568), image.at(300, 550));
}

}  // namespace
