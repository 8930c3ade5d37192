#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>

namespace engine {

// Fills the buffer with unpredictable bytes; false when it cannot.
using EntropySource = std::function<bool(void* buffer, size_t size)>;

// The kernel's cryptographic generator (getrandom), the source of play on a desktop and a phone.
bool kernelEntropy(void* buffer, size_t size);

// The game's one random source: either the platform's generator that the program starting the
// engine gives (the kernel's on a desktop), or a seeded deterministic generator (tests,
// headless runs).
class Random {
  public:
    static Random& shared();

    uint32_t next32();
    // Uniform in [0, 1).
    float nextFloat();

    void seed(uint64_t value);
    void useSource(EntropySource source);

  private:
    // Without a working source the game still needs numbers: a generator seeded from the
    // clock, once, with a log line that says why.
    void fallBack(const char* reason);

    bool seeded_ = false;
    EntropySource source_;
    std::mt19937_64 engine_;
};

}  // namespace engine
