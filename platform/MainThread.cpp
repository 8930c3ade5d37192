#include "platform/MainThread.h"

#include <atomic>
#include <thread>

#include "engine/TaskQueue.h"

namespace platform {

namespace {
// Read by the host's threads while the launch may be writing it.
std::atomic<std::thread::id> mainThread;
}  // namespace

void adoptMainThread() {
    mainThread = std::this_thread::get_id();
}

bool isMainThread() {
    const std::thread::id main = mainThread;
    return main != std::thread::id() && main == std::this_thread::get_id();
}

void runOnMainThread(std::function<void()> task) {
    if (isMainThread())
        task();
    else
        engine::mainThreadQueue().post(std::move(task));
}

}  // namespace platform
