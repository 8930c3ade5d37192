#pragma once
#include <cstddef>
#include <functional>
#include <vector>

namespace atlas {

// Runs work(0) to work(count - 1), each in a process of its own (the engine is one per
// process), at most `jobs` at once. Returns whether each succeeded.
std::vector<bool> runInProcesses(size_t count, int jobs, const std::function<bool(size_t)>& work);

}  // namespace atlas
