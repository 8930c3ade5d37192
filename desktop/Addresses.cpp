/*
 * Sorts addresses by their scheme and hands web ones to xdg-open in a process of its own.
 * addressKind turns away spaces and control characters before it looks at the scheme.
 * openInBrowser does not call it, so the caller has to sort first; it starts the child and returns
 * a function to be polled, which reaps the child and turns its exit status into a sentence.
 */
#include "desktop/Addresses.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

extern char** environ;

namespace desktop {
namespace {

bool startsWithScheme(std::string_view address, std::string_view scheme) {
    if (address.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
        char c = address[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != scheme[i]) return false;
    }
    return true;
}

bool hasSpaceOrControl(std::string_view address) {
    for (char c : address) {
        // Where plain char is signed, the UTF-8 bytes of é would be negative and pass for control
        // characters.
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return true;
    }
    return false;
}

// The child's standard input and output go nowhere, and it inherits no other descriptor of
// ours (the data folder's lock, the logs).
bool prepareChild(posix_spawn_file_actions_t& actions) {
    return posix_spawn_file_actions_init(&actions) == 0 &&
           posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
           posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0) == 0 &&
           posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0;
}

// xdg-open's exit codes, as its manual lists them.
std::string openerFailure(int status) {
    if (WIFSIGNALED(status)) return "xdg-open ended by signal " + std::to_string(WTERMSIG(status));
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 0) return {};
    if (code == 3) return "xdg-open found no program to open it";
    return "xdg-open failed (exit " + std::to_string(code) + ")";
}

}  // namespace

AddressKind addressKind(std::string_view address) {
    if (hasSpaceOrControl(address)) return AddressKind::Refused;
    if (startsWithScheme(address, "http://") || startsWithScheme(address, "https://"))
        return AddressKind::Web;
    if (startsWithScheme(address, "market:")) return AddressKind::Market;
    return AddressKind::Refused;
}

BrowserAnswer openInBrowser(const std::string& address, std::string& error) {
    posix_spawn_file_actions_t actions;
    if (!prepareChild(actions)) {
        error = "cannot prepare the browser's process";
        return {};
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t child = 0;
    // Returns the error number instead of setting errno. argv borrows the text of program and
    // address, which both outlive the call.
    int failure = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        error = std::string("cannot run xdg-open: ") + std::strerror(failure);
        return {};
    }
    // Reaped when asked after its end, so it never holds up the game.
    return [child, answer = std::optional<std::string>()]() mutable {
        int status = 0;
        // Once the child is reaped its process number may be given to another, so the answer is
        // kept and waitpid is not called again.
        if (!answer && waitpid(child, &status, WNOHANG) == child) answer = openerFailure(status);
        return answer;
    };
}

}  // namespace desktop
