/*
 * Gives out random numbers either from an entropy source or from a seeded 64-bit Mersenne Twister.
 * The seeded_ flag chooses between them on each next32 call, and nextFloat is built on next32. The
 * later of seed and useSource decides the mode; a missing or failing source switches to the
 * twister until useSource is called again.
 */
#include "engine/Random.h"

#include <sys/random.h>

#include <cerrno>
#include <chrono>

#include "engine/Log.h"

namespace engine {

bool kernelEntropy(void* buffer, size_t size) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        // getrandom may return fewer bytes than asked, so the loop continues behind those already
        // filled.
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

Random& Random::shared() {
    static Random random;
    return random;
}

uint32_t Random::next32() {
    if (!seeded_) {
        uint32_t value = 0;
        if (source_ && source_(&value, sizeof value)) return value;
        // This seeds engine_, so the return below already draws from it.
        fallBack(source_ ? "the random source failed" : "no random source was given");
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

void Random::useSource(EntropySource source) {
    source_ = std::move(source);
    seeded_ = false;
}

void Random::fallBack(const char* reason) {
    logf("random: %s; using a clock-seeded generator", reason);
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    seed(static_cast<uint64_t>(ticks));
}

}  // namespace engine
