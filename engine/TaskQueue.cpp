/*
 * Passes work between threads through two lists: posting appends to one under the lock, and
 * draining swaps it out and runs it.
 */
#include "engine/TaskQueue.h"

namespace engine {

void TaskQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(task));
}

void TaskQueue::drain() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (pending_.empty()) return;
        running_.swap(pending_);
    }
    // Runs unlocked, so a task may post again without deadlock.
    for (auto& task : running_) task();
    running_.clear();
}

bool TaskQueue::empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.empty();
}

TaskQueue& mainThreadQueue() {
    static TaskQueue queue;
    return queue;
}

}  // namespace engine
