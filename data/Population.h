#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "data/FishInfo.h"
#include "data/RandomInts.h"

// The fresh population of the water column before every cast, as plain values: which objects,
// where, and the random values each object's sprite draws when it is made. The draws come in
// the order the fishing screen has always made them, so a seeded run places the same water.

// What an object's sprite draws for itself when it is made.
struct SpriteDraws {
    int32_t swimTenths = 0;    // crossing time in tenths of a second
    int32_t scalePercent = 0;  // background objects only: their size
    int32_t spanPercent = 0;   // the steps of the zigzag, hop and dart styles
};

struct Placement {
    int32_t id = 0;
    int32_t depth = 0;  // meters
    float x = 0;
    int32_t direction = 1;
    bool background = false;
    char letter = 0;  // dice only
    SpriteDraws draws;
};

inline constexpr int kPopulationBandMeters = 50;
inline constexpr int kMaxPopulationBands = 20;

// The rows the population picks from, found once per table.
struct PopulationTable {
    // Fish rows whose depth range touches each 50 m band, in id order, and the least depth
    // each band's rows start at.
    std::array<std::vector<const FishInfo*>, kMaxPopulationBands> bands;
    std::array<int32_t, kMaxPopulationBands> bandTops{};
    int bandCount = 0;
    // Treasures then rubbish, by draw index (null where an id has no row).
    std::vector<const FishInfo*> loose;
    const FishInfo* bomb = nullptr;
    const FishInfo* die = nullptr;
};

// `rows` must outlive the table.
PopulationTable makePopulationTable(const std::vector<FishInfo>& rows, const KindStats& stats,
                                    float maxMeters);

// The sprite's own draws for an object of this row.
SpriteDraws drawSprite(const FishInfo& row, bool background, RandomInts& random);

// Crossing time in seconds of an object with these draws (background objects are slower).
float swimSeconds(const SpriteDraws& draws, bool background);

// Fills `out` (cleared first) with a new population of a column `width` wide and `maxMeters`
// deep; `letter` is the word hunt's next letter, 0 for no die.
void populateWater(const PopulationTable& table, float maxMeters, int width, char letter,
                   RandomInts& random, std::vector<Placement>& out);

// The same for a reader that looks no deeper than `deepestMeters`: a band whose rows all start
// deeper is left empty without drawing for it, and the bombs stop there. What lies above is
// drawn from the same distribution, though not from the same draws.
void populateWaterAbove(const PopulationTable& table, float maxMeters, float deepestMeters,
                        int width, char letter, RandomInts& random, std::vector<Placement>& out);
