#include "VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "FishingProcess.h"

namespace {

constexpr const char* kServer = "/usr/bin/Xvfb";
// The descriptor the server writes its display number to.
constexpr int kDisplayFd = 3;
constexpr int kStartTimeoutMs = 20000;
constexpr int kStarts = 3;

// The display number the server writes once it is ready, or empty.
std::string readDisplayNumber(int fd) {
    std::string number;
    pollfd ready{fd, POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, kStartTimeoutMs) > 0 && read(fd, &c, 1) == 1 && c != '\n') number += c;
    return c == '\n' ? number : std::string();
}

}  // namespace

bool VirtualDisplay::available() {
    return access(kServer, X_OK) == 0;
}

VirtualDisplay::VirtualDisplay(const std::string& screen) {
    // A server that said its number but does not answer there (it lost its display to another
    // one through a stale lock) is replaced.
    for (int attempt = 0; attempt < kStarts; ++attempt) {
        start(screen);
        if (!name_.empty() && answers()) return;
        stop();
    }
}

bool VirtualDisplay::answers() const {
    return runProgram("/usr/bin/xwininfo", {"-display", name_, "-root"}).exitCode == 0;
}

void VirtualDisplay::start(const std::string& screen) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return;
    // -noreset: by default the server resets when its last client leaves, and a client that
    // connects meanwhile (the game, after a probe for its window) is dropped.
    std::vector<std::string> args = {kServer,    "-displayfd", std::to_string(kDisplayFd),
                                     "-noreset", "-screen",    "0",
                                     screen,     "-nolisten",  "tcp"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = environmentWith({"DISPLAY"});
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], kDisplayFd);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&server_, kServer, &actions, nullptr, argv.data(), envp.data()) != 0) {
        server_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    if (server_ > 0) {
        std::string number = readDisplayNumber(ready[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    close(ready[0]);
}

VirtualDisplay::~VirtualDisplay() {
    stop();
}

void VirtualDisplay::stop() {
    if (server_ > 0) {
        kill(server_, SIGTERM);
        int status = 0;
        waitpid(server_, &status, 0);
    }
    server_ = -1;
    name_.clear();
}

bool VirtualDisplay::showsWindow(const std::string& title) const {
    for (int i = 0; i < 400; ++i) {
        ProcessResult probe =
            runProgram("/usr/bin/xwininfo", {"-display", name_, "-name", title}, {});
        if (probe.exitCode == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}
