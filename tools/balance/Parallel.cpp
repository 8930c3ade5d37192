/*
 * Splits the players into consecutive shares and plays them in forked processes, since the game
 * data exists once per process. A child plays its share, writes the runs to a temporary file
 * opened before the fork and exits; the parent waits for it, reads the file back and fills the
 * share in place. If the file, the fork, the child or the reading fails, the parent plays that
 * share itself. The runs are joined per policy in share order, which is player order, whatever
 * order the children ended in.
 */
#include "tools/balance/Parallel.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>

namespace lab {
namespace {

bool writeAll(std::FILE* file, const void* data, size_t size) {
    return size == 0 || std::fwrite(data, size, 1, file) == 1;
}

bool readAll(std::FILE* file, void* data, size_t size) {
    return size == 0 || std::fread(data, size, 1, file) == 1;
}

// Writes the number of runs, then for each run its marks, its sample count and its samples as raw
// bytes. Raw structs will do because the reader is the parent of the forked writer, with the same
// layouts; loadRuns must read in the same order.
bool saveRuns(std::FILE* file, const std::vector<PlayerRun>& runs) {
    const uint64_t count = runs.size();
    if (!writeAll(file, &count, sizeof count)) return false;
    for (const PlayerRun& run : runs) {
        const uint64_t samples = run.samples.size();
        if (!writeAll(file, run.marks.data(), sizeof run.marks) ||
            !writeAll(file, &samples, sizeof samples) ||
            !writeAll(file, run.samples.data(), samples * sizeof(PlayerRun::Sample))) {
            return false;
        }
    }
    return true;
}

bool loadRuns(std::FILE* file, std::vector<PlayerRun>& runs) {
    uint64_t count = 0;
    // A share holds at most a few thousand players: anything more is a broken file.
    if (!readAll(file, &count, sizeof count) || count > 1'000'000) return false;
    runs.resize(count);
    for (PlayerRun& run : runs) {
        uint64_t samples = 0;
        if (!readAll(file, run.marks.data(), sizeof run.marks) ||
            !readAll(file, &samples, sizeof samples) || samples > 100'000'000) {
            return false;
        }
        run.samples.resize(samples);
        if (!readAll(file, run.samples.data(), samples * sizeof(PlayerRun::Sample))) return false;
    }
    return true;
}

// A share of the players, played by every policy.
struct Share {
    int first, count;
    std::vector<std::vector<PlayerRun>> runs;  // by policy
    std::FILE* file = nullptr;
};

bool saveShare(std::FILE* file, const Share& share) {
    for (const auto& runs : share.runs) {
        if (!saveRuns(file, runs)) return false;
    }
    // The child leaves by _exit, which does not flush stdio buffers, so the runs must reach the
    // file here.
    return std::fflush(file) == 0;
}

bool loadShare(std::FILE* file, size_t policies, Share& share) {
    // Parent and child share one file offset after the fork, and the child's writes have left it
    // at the end.
    std::rewind(file);
    share.runs.resize(policies);
    for (auto& runs : share.runs) {
        if (!loadRuns(file, runs)) return false;
    }
    return true;
}

// The size is players / (2 * jobs) rounded up: 200 players and 4 jobs give 207 / 8 = 25, so 8
// shares of 25. The last share may be smaller, and no players give no shares.
std::vector<Share> makeShares(int players, int jobs) {
    // About two shares per job, so that a slow share does not hold up the end.
    const int size = std::max(1, (players + 2 * jobs - 1) / (2 * jobs));
    std::vector<Share> shares;
    for (int first = 0; first < players; first += size) {
        shares.push_back({first, std::min(size, players - first), {}});
    }
    return shares;
}

}  // namespace

int availableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

std::vector<PolicyRuns> playPolicies(Lab& lab, const PlaySettings& settings,
                                     const std::vector<BuyPolicy>& policies, int players,
                                     uint64_t firstSeed, int jobs) {
    auto play = [&](Share& share) {
        // The seed follows the player's place among all players, not the share, so the split does
        // not change who is played.
        share.runs = lab.playEach(settings, policies, share.count,
                                  firstSeed + static_cast<uint64_t>(share.first));
    };
    std::vector<Share> shares = makeShares(players, std::max(1, jobs));
    if (jobs <= 1) {
        for (Share& share : shares) play(share);
    } else {
        // The pointers stay valid because the shares vector is not resized once it is made.
        std::map<pid_t, Share*> running;
        auto finishOne = [&] {
            int status = 0;
            // Waits for whichever child ends first. With no child left it returns -1, which is not
            // in the map, and the false result ends the waiting loops.
            const pid_t pid = ::waitpid(-1, &status, 0);
            auto found = running.find(pid);
            if (found == running.end()) return false;
            Share& share = *found->second;
            running.erase(found);
            const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                            loadShare(share.file, policies.size(), share);
            std::fclose(share.file);
            share.file = nullptr;
            if (!ok) {
                std::fprintf(stderr, "balance: the process of one share failed; playing it here\n");
                // Replaces the share's runs as a whole, so whatever a broken file had loaded is
                // dropped.
                play(share);
            }
            return true;
        };
        for (Share& share : shares) {
            while (static_cast<int>(running.size()) >= jobs && finishOne()) {
            }
            // Opened before the fork so that both processes hold the same file.
            share.file = std::tmpfile();
            const pid_t pid = share.file ? ::fork() : -1;
            if (pid == 0) {
                // The child must not return into the parent's loop: it ends with _exit, which also
                // leaves output buffered by the parent before the fork from being written twice.
                play(share);
                ::_exit(saveShare(share.file, share) ? 0 : 1);
            }
            if (pid < 0) {
                if (share.file) std::fclose(share.file);
                share.file = nullptr;
                play(share);
                continue;
            }
            running[pid] = &share;
        }
        while (!running.empty() && finishOne()) {
        }
    }
    std::vector<PolicyRuns> out;
    for (size_t p = 0; p < policies.size(); ++p) out.push_back({policies[p], {}});
    for (Share& share : shares) {
        for (size_t p = 0; p < policies.size(); ++p) {
            auto& runs = out[p].runs;
            std::move(share.runs[p].begin(), share.runs[p].end(), std::back_inserter(runs));
        }
    }
    return out;
}

}  // namespace lab
