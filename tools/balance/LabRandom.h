#pragma once
#include <cstdint>

#include "data/RandomInts.h"

namespace lab {

// SplitMix64's finalizer: a well-mixed 64-bit function of a 64-bit value.
inline uint64_t mixBits(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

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
    uint64_t next() { return mixBits(state_ += 0x9e3779b97f4a7c15ull); }
    uint64_t state_;
};

// The seed of a cast's water: each cast draws from generators of its own, seeded by the
// player's seed and where the player stands (the line, its room and how many casts the player
// played with both before), so that lives of one player that stand at the same place meet the
// same water.
inline uint64_t waterSeed(uint64_t playerSeed, int32_t length, int32_t strength, int visit) {
    const uint64_t where = static_cast<uint64_t>(static_cast<uint32_t>(length)) << 48 ^
                           static_cast<uint64_t>(static_cast<uint32_t>(strength)) << 32 ^
                           static_cast<uint32_t>(visit);
    return mixBits(mixBits(playerSeed) + 0x9e3779b97f4a7c15ull * (where + 1));
}

// One of the generators of a water.
inline uint64_t streamSeed(uint64_t waterSeed, int stream) {
    return mixBits(waterSeed + 0x9e3779b97f4a7c15ull * static_cast<uint64_t>(stream + 1));
}

}  // namespace lab
