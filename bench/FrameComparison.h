#pragma once
// What the render benchmarks share: timing one draw, and comparing the engine's frame with the
// raw SDL loop's frame of the same quads.
#include <chrono>

#include "engine/RenderDevice.h"

template <class Setup>
double seconds(void (*draw)(Setup&), Setup& setup) {
    auto start = std::chrono::steady_clock::now();
    draw(setup);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Pixels where two frames differ.
inline double differingPixels(const engine::FramePixels& a, const engine::FramePixels& b) {
    double differing = 0;
    for (size_t i = 0; i < a.argb.size() && i < b.argb.size(); ++i)
        differing += a.argb[i] != b.argb[i];
    return differing;
}
