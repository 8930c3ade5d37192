/*
 * Runs numbered jobs in forked child processes, a limited number at a time, and collects which
 * succeeded. A child's only answer is its exit status, so anything else work produces must go
 * through files.
 */
#include "tools/atlas/Processes.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace atlas {

std::vector<bool> runInProcesses(size_t count, int jobs, const std::function<bool(size_t)>& work) {
    std::vector<bool> succeeded(count, false);
    std::map<pid_t, size_t> running;
    size_t next = 0;
    while (next < count || !running.empty()) {
        while (next < count && running.size() < size_t(std::max(1, jobs))) {
            std::fflush(nullptr);  // nothing buffered is written twice
            pid_t pid = fork();
            // The child leaves by _exit, so it runs none of the parent's exit handlers.
            if (pid == 0) _exit(work(next) ? 0 : 1);
            if (pid < 0)
                std::perror("atlas: fork");
            else
                running[pid] = next;
            ++next;
        }
        // Reached when the forks failed; there is no child to wait for.
        if (running.empty()) continue;
        int status = 0;
        pid_t done = wait(&status);
        if (done < 0) break;
        auto it = running.find(done);
        if (it == running.end()) continue;
        // A child killed by a signal counts as failed.
        succeeded[it->second] = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        running.erase(it);
    }
    return succeeded;
}

}  // namespace atlas
