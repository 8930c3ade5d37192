#pragma once
#include <cstdint>

// The Mega meter: treasures fill it, rubbish drains it, and a full meter starts a five-second
// run in which catches pay ten times and take no room on the line. Plain rules; the fishing
// screen stores the progress and shows the run.

inline constexpr int32_t kMegaFull = 6;
inline constexpr double kMegaRunSeconds = 5;

struct MegaStep {
    bool ignored = false;    // a run is active: nothing changes and nothing is stored
    int32_t progress = 0;    // the new progress, 0 to kMegaFull
    bool startsRun = false;  // the meter is full: a run begins
};

// The meter after a treasure (+1), a piece of rubbish (-1) or a refresh (0).
MegaStep stepMega(int32_t progress, int delta, bool runActive);

// A run is active while its end time is set (above 0).
inline bool megaRunActive(double endTime) {
    return endTime > 0;
}

// Whether the active run ending at `endTime` is over at `now`.
inline bool megaRunOver(double endTime, double now) {
    return megaRunActive(endTime) && now > endTime;
}
