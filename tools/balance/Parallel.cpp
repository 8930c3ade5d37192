#include "tools/balance/Parallel.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace lab {
namespace {

bool writeAll(int fd, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool readAll(int fd, void* data, size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, bytes, size);
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool sendRuns(int fd, const std::vector<PlayerRun>& runs) {
    const uint64_t count = runs.size();
    if (!writeAll(fd, &count, sizeof count)) return false;
    for (const PlayerRun& run : runs) {
        const uint64_t samples = run.samples.size();
        if (!writeAll(fd, run.marks.data(), sizeof run.marks) ||
            !writeAll(fd, &samples, sizeof samples) ||
            !writeAll(fd, run.samples.data(), samples * sizeof(PlayerRun::Sample))) {
            return false;
        }
    }
    return true;
}

bool receiveRuns(int fd, std::vector<PlayerRun>& runs) {
    uint64_t count = 0;
    if (!readAll(fd, &count, sizeof count)) return false;
    runs.resize(count);
    for (PlayerRun& run : runs) {
        uint64_t samples = 0;
        if (!readAll(fd, run.marks.data(), sizeof run.marks) ||
            !readAll(fd, &samples, sizeof samples)) {
            return false;
        }
        run.samples.resize(samples);
        if (!readAll(fd, run.samples.data(), samples * sizeof(PlayerRun::Sample))) return false;
    }
    return true;
}

struct Child {
    pid_t pid = -1;
    int fd = -1;
};

Child start(Lab& lab, PlaySettings settings, int players, uint64_t firstSeed) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const bool sent = sendRuns(fds[1], lab.play(settings, players, firstSeed));
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return {};
    }
    return {pid, fds[0]};
}

}  // namespace

std::vector<PolicyRuns> playPolicies(Lab& lab, const PlaySettings& settings,
                                     const std::vector<BuyPolicy>& policies, int players,
                                     uint64_t firstSeed) {
    std::vector<Child> children;
    for (BuyPolicy policy : policies) {
        PlaySettings each = settings;
        each.policy = policy;
        children.push_back(start(lab, each, players, firstSeed));
    }
    std::vector<PolicyRuns> out;
    for (size_t i = 0; i < policies.size(); ++i) {
        PolicyRuns runs{policies[i], {}};
        Child& child = children[i];
        bool ok = child.pid > 0 && receiveRuns(child.fd, runs.runs);
        if (child.fd >= 0) ::close(child.fd);
        int status = 0;
        if (child.pid > 0) ok = ::waitpid(child.pid, &status, 0) == child.pid && ok && status == 0;
        if (!ok) {
            std::fprintf(stderr, "balance: the process of one policy failed; playing it here\n");
            PlaySettings each = settings;
            each.policy = policies[i];
            runs.runs = lab.play(each, players, firstSeed);
        }
        out.push_back(std::move(runs));
    }
    return out;
}

}  // namespace lab
