// The desktop window really opens (on a virtual X server) and runs frames until it is closed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "FishingProcess.h"

extern char** environ;

namespace {

// Starts a program; fds maps descriptors of this process to the numbers the program sees.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::vector<std::pair<int, int>>& fds = {}) {
    std::vector<char*> argv, envp;
    std::vector<std::string> a(args), e(env);
    for (std::string& s : a) argv.push_back(s.data());
    for (std::string& s : e) envp.push_back(s.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (auto [from, to] : fds) posix_spawn_file_actions_adddup2(&actions, from, to);
    pid_t pid = 0;
    int error = posix_spawn(&pid, a[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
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

// True when xwininfo finds what it is asked for on the display.
bool windowInfo(const std::string& display, const std::vector<std::string>& what) {
    std::vector<std::string> args = {"/usr/bin/xwininfo", "-display", display};
    args.insert(args.end(), what.begin(), what.end());
    int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    pid_t probe = spawn(args, environmentWith({}), {{quiet, 1}, {quiet, 2}});
    close(quiet);
    return probe > 0 && waitFor(probe) == 0;
}

// A virtual X server on a display it picks itself (so parallel runs never meet), ready once it
// has said its display number and answers there. A server that lost its display to another
// one (a stale lock) is replaced.
class VirtualDisplay {
  public:
    static constexpr const char* kServer = "/usr/bin/Xvfb";

    VirtualDisplay() {
        for (int attempt = 0; attempt < 3 && name_.empty(); ++attempt) {
            start();
            if (!name_.empty() && windowInfo(name_, {"-root"})) break;
            stop();
        }
    }
    ~VirtualDisplay() { stop(); }
    // ":N", or empty when no server came up.
    const std::string& name() const { return name_; }

  private:
    static constexpr int kDisplayFd = 3;

    void start() {
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) return;
        pid_ = spawn({kServer, "-displayfd", std::to_string(kDisplayFd), "-screen", "0",
                      "800x1400x24", "-nolisten", "tcp"},
                     environmentWith({}), {{ready[1], kDisplayFd}});
        close(ready[1]);
        if (pid_ > 0) name_ = readDisplayNumber(ready[0]);
        close(ready[0]);
    }
    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitFor(pid_);
        }
        pid_ = -1;
        name_.clear();
    }
    static std::string readDisplayNumber(int fd) {
        std::string number;
        char c = 0;
        pollfd wanted{fd, POLLIN, 0};
        while (poll(&wanted, 1, 20000) == 1 && read(fd, &c, 1) == 1 && c != '\n') number += c;
        return c == '\n' && !number.empty() ? ":" + number : std::string();
    }

    pid_t pid_ = -1;
    std::string name_;
};

// True once the display shows a window of that title (the program's first frames follow).
bool windowAppears(const std::string& display, const std::string& title) {
    for (int i = 0; i < 400; ++i) {
        if (windowInfo(display, {"-name", title})) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(WindowTest, OpensRunsFramesAndClosesCleanly) {
    if (access(VirtualDisplay::kServer, X_OK) != 0) GTEST_SKIP() << "no Xvfb";
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";

    TempFolder temp;
    std::string record = temp.file("run.script");
    // The window's libraries keep a session-bus connection to the end: no leak check there.
    pid_t game = spawn({FISHING_BINARY_DIR "/fishing", "--test-scene", "--record", record, "--data",
                        temp.file("data")},
                       environmentWith({"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy",
                                        "ASAN_OPTIONS=detect_leaks=0"}));
    ASSERT_GT(game, 0);
    bool appeared = windowAppears(display.name(), "fishing");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    kill(game, SIGTERM);  // SDL turns it into a quit event
    int code = waitFor(game);

    EXPECT_TRUE(appeared) << "no window on " << display.name();
    EXPECT_EQ(code, 0);
    // The recording holds the frames that ran between start and close.
    std::string recorded = readWholeFile(record);
    EXPECT_NE(recorded.find("wait"), std::string::npos) << recorded;
}

}  // namespace
