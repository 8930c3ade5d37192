#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Tasks posted from any thread, run on the main thread when the director drains the queue
// once per frame.
class TaskQueue {
  public:
    void post(std::function<void()> task);
    // Runs the tasks posted so far; tasks posted while running wait for the next drain.
    void drain();
    bool empty() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace engine

namespace engine {
// The queue the director drains on the main thread every frame (worker threads post here).
TaskQueue& mainThreadQueue();
}  // namespace engine
