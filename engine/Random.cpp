#include "engine/Random.h"

#include <sys/random.h>

#include <cerrno>
#include <chrono>

#include "engine/Log.h"

namespace engine {
namespace {

// Fills the buffer from the kernel's cryptographic generator; false if it is unavailable.
bool systemRandom(void* buffer, size_t size) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        ssize_t got = getrandom(bytes, size, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

Random& Random::shared() {
    static Random random;
    return random;
}

uint32_t Random::next32() {
    if (!seeded_) {
        uint32_t value = 0;
        if (systemRandom(&value, sizeof value)) return value;
        // Without the kernel source the game still needs numbers: fall back to a generator
        // seeded from the clock, once, with a log line.
        logf("random: system generator unavailable (errno %d), using a time-seeded one", errno);
        auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        seed(static_cast<uint64_t>(ticks));
    }
    return static_cast<uint32_t>(engine_() >> 32);
}

float Random::nextFloat() {
    // 24 random bits fill a float's mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(next32() >> 8) * (1.0f / 16777216.0f);
}

void Random::seed(uint64_t value) {
    engine_.seed(value);
    seeded_ = true;
}

void Random::useSystem() {
    seeded_ = false;
}

}  // namespace engine
