#pragma once
#include <functional>

namespace platform {

// The thread that runs the frame loop: everything in the game happens on it. The launch
// adopts the thread it runs on; until then no thread is the main one.
void adoptMainThread();
bool isMainThread();
// Runs the task at once on the main thread; from any other thread (or before the launch) it
// is handed to the director's queue, which runs it at the start of the next frame.
void runOnMainThread(std::function<void()> task);

}  // namespace platform
