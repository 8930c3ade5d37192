#pragma once
#include <cstdint>

namespace app {

// How a window keeps the game on the wall clock although every game frame is a fixed step of
// 1/60 s (what headless runs and recordings count in): each drawn frame runs as many steps as
// the real time since the last one holds, so a window that draws at 30 fps still plays at full
// speed. A stall (a slow frame, a debugger, a suspended machine) is clamped to maxCatchUp, so
// the game never leaps ahead; the remainder below a step waits for the next frame.
class FrameSteps {
  public:
    FrameSteps(double step, double maxCatchUp) : step_(step), maxCatchUp_(maxCatchUp) {}

    // Steps due after `elapsed` more seconds of real time.
    int advance(double elapsed);
    // Real seconds until the next step is due.
    double untilNextStep() const { return step_ - owed_; }

  private:
    double step_;
    double maxCatchUp_;
    double owed_ = 0;  // real time not yet stepped, below one step after every advance
};

// What a window run did, for the line it logs at its end: the steps run, and the frames drawn
// with the time each took (its steps, drawing and showing; not the wait for the next one).
struct FrameStats {
    uint64_t steps = 0, drawn = 0, slow = 0;  // slow: frames that took longer than a step
    double longest = 0;

    void frame(double seconds, int stepsRun, double step);
};

}  // namespace app
