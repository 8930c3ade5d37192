#include "desktop/Termination.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace desktop {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr char kStopWatching = 0;
// How long a dialog whose processes were ended may take to return.
constexpr auto kDialogGrace = std::chrono::seconds(3);

std::atomic<bool> endRequested = false;
int wakeFds[2] = {-1, -1};  // the handler writes a byte, the watching thread reads it

void onSignal(int number) {
    const int saved = errno;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] ssize_t ignored = write(wakeFds[1], &byte, 1);
    errno = saved;
}

// The processes this one started, by their ids.
std::set<pid_t> children() {
    std::set<pid_t> found;
    const std::string self = std::to_string(getpid());
    DIR* proc = opendir("/proc");
    if (!proc) return found;
    while (const dirent* entry = readdir(proc)) {
        const char* name = entry->d_name;
        if (name[0] < '0' || name[0] > '9') continue;
        std::ifstream stat(std::string("/proc/") + name + "/stat");
        std::string line;
        std::getline(stat, line);
        // "pid (command) state ppid ...": the command may hold spaces and parentheses.
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        long parent = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &parent) == 2 &&
            std::to_string(parent) == self)
            found.insert(static_cast<pid_t>(std::atol(name)));
    }
    closedir(proc);
    return found;
}

// The one dialog open now, if any: the processes that were there before it.
struct OpenDialog {
    std::mutex mutex;
    std::condition_variable closed;
    bool open = false;
    std::set<pid_t> before;
};
OpenDialog& openDialog() {
    static OpenDialog dialog;
    return dialog;
}

// A dialog shown by processes of its own (the X11 one forks, others run a helper) returns,
// as dismissed, once they are gone; one that does not cannot be waited for.
void endOpenDialog() {
    OpenDialog& dialog = openDialog();
    std::unique_lock<std::mutex> lock(dialog.mutex);
    if (!dialog.open) return;
    for (pid_t child : children())
        if (!dialog.before.count(child)) kill(child, SIGKILL);
    if (dialog.closed.wait_for(lock, kDialogGrace, [&] { return !dialog.open; })) return;
    // The frame loop stays in the dialog while this holds the lock: the store is this
    // thread's to write.
    engine::KeyValueStore::shared().flush();
    std::_Exit(0);
}

}  // namespace

TerminationWatch::TerminationWatch(std::function<void()> onRequest) {
    endRequested = false;
    if (pipe2(wakeFds, O_CLOEXEC) != 0) {
        engine::logLine("window: cannot watch for the end the system asks for");
        return;
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kSignals) sigaction(number, &action, nullptr);
    std::thread([onRequest = std::move(onRequest), readEnd = wakeFds[0]] {
        for (char byte = 0;;) {
            const ssize_t got = read(readEnd, &byte, 1);
            if (got < 0 && errno == EINTR) continue;
            if (got != 1 || byte == kStopWatching) break;
            endRequested = true;
            endOpenDialog();
            onRequest();
        }
        close(readEnd);
    }).detach();
}

TerminationWatch::~TerminationWatch() {
    if (wakeFds[1] < 0) return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    for (int number : kSignals) sigaction(number, &action, nullptr);
    const char stop = kStopWatching;
    [[maybe_unused]] ssize_t ignored = write(wakeFds[1], &stop, 1);
    close(wakeFds[1]);
    wakeFds[0] = wakeFds[1] = -1;
}

bool TerminationWatch::requested() {
    return endRequested;
}

BlockingDialog::BlockingDialog() {
    std::set<pid_t> before = children();
    OpenDialog& dialog = openDialog();
    std::lock_guard<std::mutex> lock(dialog.mutex);
    dialog.open = true;
    dialog.before = std::move(before);
}

BlockingDialog::~BlockingDialog() {
    OpenDialog& dialog = openDialog();
    {
        std::lock_guard<std::mutex> lock(dialog.mutex);
        dialog.open = false;
    }
    dialog.closed.notify_all();
}

}  // namespace desktop
