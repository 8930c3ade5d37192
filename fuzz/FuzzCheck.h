#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/Math.h"

// What every fuzz target shares: the input as text and the promises a parser makes to its
// callers, checked on whatever it returned.
namespace fuzz {

inline std::string_view asText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken promise: say which and stop, so the fuzzer keeps the input and a test fails.
inline void check(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

// The renderers cast positions to whole pixels, so nothing a parser hands on may be NaN or
// infinite.
inline bool finite(float v) {
    return std::isfinite(v);
}
inline bool finite(engine::Vec2 v) {
    return finite(v.x) && finite(v.y);
}
inline bool finite(engine::Size s) {
    return finite(s.width) && finite(s.height);
}
inline bool finite(const engine::Rect& r) {
    return finite(r.origin) && finite(r.size);
}

}  // namespace fuzz
