#pragma once
#include <cstdint>

#include "data/RandomInts.h"

namespace lab {

// A player's own seeded generator (SplitMix64: small, fast and well mixed), drawing as the
// game's randVal does (a 32-bit draw reduced by the span) without the process-wide source.
class LabRandom final : public RandomInts {
  public:
    explicit LabRandom(uint64_t seed) : state_(seed) {}
    int draw(int low, int high) override {
        const uint32_t span = static_cast<uint32_t>(high) - static_cast<uint32_t>(low) + 1u;
        const auto r = static_cast<uint32_t>(next() >> 32);
        return static_cast<int>(static_cast<uint32_t>(low) + (span == 0 ? r : r % span));
    }

  private:
    uint64_t next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    uint64_t state_;
};

}  // namespace lab
