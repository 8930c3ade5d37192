#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The game's one random source: the operating system's cryptographic generator by default,
// a seeded deterministic generator when asked (tests, headless runs).
class Random {
public:
    static Random& shared();

    uint32_t next32();
    // Uniform in [0, 1).
    float nextFloat();

    void seed(uint64_t value);
    void useSystem();
    bool isSeeded() const { return seeded_; }

private:
    bool seeded_ = false;
    std::mt19937_64 engine_;
};

}  // namespace engine
