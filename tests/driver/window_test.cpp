// The desktop window really opens (on a virtual X server) and runs frames until it is closed.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "FishingProcess.h"

extern char** environ;

namespace {

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<char*> argv, envp;
    std::vector<std::string> a(args), e(env);
    for (std::string& s : a) argv.push_back(s.data());
    for (std::string& s : e) envp.push_back(s.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, a[0].c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

// Everything of this environment but the video driver (the tests force the offscreen one).
std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        if (entry.rfind("SDL_VIDEODRIVER=", 0) == 0 || entry.rfind("DISPLAY=", 0) == 0) continue;
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0) continue;
        env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

int waitFor(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(WindowTest, OpensRunsFramesAndClosesCleanly) {
    const char* xvfb = "/usr/bin/Xvfb";
    if (access(xvfb, X_OK) != 0) GTEST_SKIP() << "no Xvfb";
    int display = 50 + getpid() % 400;
    std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    pid_t server = spawn(
        {xvfb, ":" + std::to_string(display), "-screen", "0", "800x1400x24", "-nolisten", "tcp"},
        environmentWith({}));
    ASSERT_GT(server, 0);
    for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(std::filesystem::exists(socket)) << "Xvfb did not start";

    TempFolder temp;
    std::string record = temp.file("run.script");
    // The window's libraries keep a session-bus connection to the end: no leak check there.
    pid_t game = spawn({FISHING_BINARY_DIR "/fishing", "--test-scene", "--record", record, "--data",
                        temp.file("data")},
                       environmentWith({"DISPLAY=:" + std::to_string(display),
                                        "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"}));
    ASSERT_GT(game, 0);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    kill(game, SIGTERM);  // SDL turns it into a quit event
    int code = waitFor(game);
    kill(server, SIGTERM);
    waitFor(server);

    EXPECT_EQ(code, 0);
    // The recording holds the frames that ran between start and close.
    std::string recorded = readWholeFile(record);
    EXPECT_NE(recorded.find("wait"), std::string::npos) << recorded;
}

}  // namespace
