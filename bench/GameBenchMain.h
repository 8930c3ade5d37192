#pragma once
// The main of the benchmarks that run the game: no real audio device or display is needed,
// nor wanted, and the engine's singletons are ended before static destruction.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/Audio.h"
#include "engine/Director.h"

inline int runGameBenchmarks(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::Director::getInstance()->reset();
    engine::Audio::shared().shutdown();
    return 0;
}
