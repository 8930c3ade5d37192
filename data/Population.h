#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "data/FishInfo.h"
#include "data/RandomInts.h"
#include "data/SwimPath.h"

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
    // Fish rows whose depth range touches each 50 m band, in id order, and the least and
    // greatest depth of each band's rows.
    std::array<std::vector<const FishInfo*>, kMaxPopulationBands> bands;
    std::array<int32_t, kMaxPopulationBands> bandTops{}, bandBottoms{};
    int bandCount = 0;
    // Treasures then rubbish, by draw index (null where an id has no row).
    std::vector<const FishInfo*> loose;
    const FishInfo* bomb = nullptr;
    const FishInfo* die = nullptr;
};

// `rows` must outlive the table.
PopulationTable makePopulationTable(const std::vector<FishInfo>& rows, const KindStats& stats,
                                    float maxMeters);

// The sprite's own draws for an object of this row. Any source with draw(low, high) will do,
// here and below: the balance lab's own is drawn inline.
template <class Random>
SpriteDraws drawSprite(const FishInfo& row, bool background, Random& random) {
    SpriteDraws draws;
    const int f = 100 - (row.speed * 90) / 50;
    draws.swimTenths = random.draw(static_cast<int>(0.8 * f), static_cast<int>(1.2 * f));
    if (background) draws.scalePercent = random.draw(10, 50);
    draws.spanPercent = drawSwimSpan(row.moveStyle, random);
    return draws;
}
extern template SpriteDraws drawSprite(const FishInfo&, bool, RandomInts&);

// Crossing time in seconds of an object with these draws (background objects are slower).
float swimSeconds(const SpriteDraws& draws, bool background);

// Fills `out` (cleared first) with a new population of a column `width` wide and `maxMeters`
// deep; `letter` is the word hunt's next letter, 0 for no die.
void populateWater(const PopulationTable& table, float maxMeters, int width, char letter,
                   RandomInts& random, std::vector<Placement>& out);

namespace population_detail {

// Makes the placements in draw order: each object's x is drawn after its depth and direction,
// and its sprite's draws follow at once.
template <class Random>
class Placer {
  public:
    Placer(int width, Random& random, std::vector<Placement>& out)
        : width_(width), random_(random), out_(out) {}

    void place(const FishInfo& row, int32_t depth, int32_t direction, bool background,
               char letter) {
        Placement& p = out_.emplace_back();
        p.id = row.id;
        p.depth = depth;
        p.direction = direction;
        p.background = background;
        p.letter = letter;
        p.x = static_cast<float>(random_.draw(10, width_ - 10));
        p.draws = drawSprite(row, background, random_);
    }
    int32_t depthOf(const FishInfo& row) { return random_.draw(row.minDepth, row.maxDepth); }
    int32_t direction() { return random_.draw(0, 1) == 1 ? -1 : 1; }

  private:
    int width_;
    Random& random_;
    std::vector<Placement>& out_;
};

}  // namespace population_detail

// The pieces of a population, each appended to `out` in draw order; a fill is every band from
// the surface down, then the rest. Any source with draw(low, high) will do: the balance lab's
// own is drawn inline, and the lab fills only the bands its hook comes to, without shadows.

// One band's fish, and its shadows (background objects) when asked.
template <class Random>
void placeBand(const PopulationTable& table, int band, int width, bool shadows, Random& random,
               std::vector<Placement>& out) {
    const auto& candidates = table.bands[static_cast<size_t>(band)];
    if (candidates.empty()) return;
    population_detail::Placer<Random> placer(width, random, out);
    const int count = static_cast<int>(candidates.size());
    int n = random.draw(5, 15);
    if (band == 0) n *= 2;
    if (band == 1) n = n * 15 / 10;
    auto pick = [&] { return candidates[static_cast<size_t>(random.draw(0, count - 1))]; };
    for (int i = 0; i < n; ++i) {
        const FishInfo* row = pick();
        int32_t depth = placer.depthOf(*row);
        placer.place(*row, depth, placer.direction(), false, 0);
    }
    if (!shadows) return;
    const int shadowCount = random.draw(1, 5);
    for (int i = 0; i < shadowCount; ++i) {
        const FishInfo* row = pick();
        int32_t depth = placer.depthOf(*row);
        placer.place(*row, depth, placer.direction(), true, 0);
    }
}

// The objects of no band: treasures and rubbish, the bombs from the top down to the bottom, or
// only as deep as `deepestMeters`, and the word hunt's die for `letter` (0 for none).
template <class Random>
void placeLooseObjects(const PopulationTable& table, float maxMeters, float deepestMeters,
                       int width, char letter, Random& random, std::vector<Placement>& out) {
    population_detail::Placer<Random> placer(width, random, out);
    const int looseCount = static_cast<int>(table.loose.size());
    const int objects = random.draw(10, 15);
    for (int i = 0; i < objects && looseCount > 0; ++i) {
        const FishInfo* row = table.loose[static_cast<size_t>(random.draw(0, looseCount - 1))];
        if (row) placer.place(*row, placer.depthOf(*row), 1, false, 0);
    }

    if (table.bomb) {
        int32_t depth = placer.depthOf(*table.bomb);
        const int bottom = static_cast<int>(maxMeters);
        do {
            if (depth > deepestMeters) break;
            placer.place(*table.bomb, depth, 1, false, 0);
            // A row whose range is 0 would never reach the bottom: step at least a meter.
            depth += std::max(1, placer.depthOf(*table.bomb));
        } while (depth < bottom);
    }

    if (letter > 0 && table.die)
        placer.place(*table.die, placer.depthOf(*table.die), 1, false, letter);
}

extern template void placeBand(const PopulationTable&, int, int, bool, RandomInts&,
                               std::vector<Placement>&);
extern template void placeLooseObjects(const PopulationTable&, float, float, int, char, RandomInts&,
                                       std::vector<Placement>&);
