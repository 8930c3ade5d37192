#include "app/FrameSteps.h"

#include <algorithm>
#include <cmath>

namespace app {

int FrameSteps::advance(double elapsed) {
    owed_ = std::min(owed_ + std::max(0.0, elapsed), maxCatchUp_);
    // A hair of tolerance: a frame of exactly one step's measured length runs one step.
    int due = static_cast<int>(std::floor(owed_ / step_ + 1e-6));
    owed_ = std::max(0.0, owed_ - due * step_);
    return due;
}

void FrameStats::frame(double seconds, int stepsRun, double step) {
    steps += static_cast<uint64_t>(stepsRun);
    ++drawn;
    longest = std::max(longest, seconds);
    slow += seconds > step;
}

}  // namespace app
