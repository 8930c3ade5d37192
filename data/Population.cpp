/*
 * Resolves the fish table into candidate rows for each depth band, then fills the water from them.
 * makePopulationTable looks ids up once and keeps pointers into the rows, so a fill does no
 * searching. populateWater only draws from the random source and appends placements. Each draw
 * moves that shared source on, so the order of bands, then loose objects, decides what a seed
 * produces.
 */
#include "data/Population.h"

#include <algorithm>
#include <limits>

namespace {

const FishInfo* findRow(const std::vector<FishInfo>& rows, int32_t id) {
    for (const FishInfo& row : rows) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

}  // namespace

PopulationTable makePopulationTable(const std::vector<FishInfo>& rows, const KindStats& stats,
                                    float maxMeters) {
    PopulationTable table;
    const KindStat& fish = statOf(stats, ObjectKind::Fish);
    // The cast rounds down: 130 m gives 2 bands, and no band starts at 100 m. The clamp keeps the
    // index inside the fixed arrays, so 1000 m and more all give 20.
    table.bandCount =
        std::clamp(static_cast<int>(maxMeters / kPopulationBandMeters), 0, kMaxPopulationBands);
    for (int band = 0; band < table.bandCount; ++band) {
        const int lo = kPopulationBandMeters * band, hi = lo + kPopulationBandMeters;
        for (int32_t id = fish.firstId; id < fish.firstId + fish.count; ++id) {
            const FishInfo* row = findRow(rows, id);
            if (!row) continue;
            // Both edges count as inside, so a row from 50 to 80 m joins band 0 (0 to 50) as well
            // as band 1 (50 to 100).
            const bool minInside = row->minDepth >= lo && row->minDepth <= hi;
            const bool maxInside = row->maxDepth >= lo && row->maxDepth <= hi;
            if (minInside || maxInside) table.bands[static_cast<size_t>(band)].push_back(row);
        }
        // A band without rows keeps these start values, so its top lies far below its bottom;
        // placeBand draws nothing for it.
        int32_t top = std::numeric_limits<int32_t>::max(), bottom = 0;
        for (const FishInfo* row : table.bands[static_cast<size_t>(band)]) {
            top = std::min(top, row->minDepth);
            bottom = std::max(bottom, row->maxDepth);
        }
        table.bandTops[static_cast<size_t>(band)] = top;
        table.bandBottoms[static_cast<size_t>(band)] = bottom;
    }
    const KindStat& bonus = statOf(stats, ObjectKind::Treasure);
    const KindStat& malus = statOf(stats, ObjectKind::Rubbish);
    for (int32_t k = 0; k < bonus.count + malus.count; ++k) {
        const int32_t id = k < bonus.count ? bonus.firstId + k : malus.firstId + (k - bonus.count);
        // A missing row stays in the list as null. Dropping it would narrow the range of the index
        // draw and so change every later draw of a seeded run.
        table.loose.push_back(findRow(rows, id));
    }
    table.bomb = findRow(rows, statOf(stats, ObjectKind::Bomb).firstId);
    table.die = findRow(rows, statOf(stats, ObjectKind::LetterDie).firstId);
    return table;
}

float swimSeconds(const SpriteDraws& draws, bool background) {
    // A draw of 120 tenths is 12 seconds, or 60 for a background object.
    float seconds = draws.swimTenths / 10.0f;
    return background ? seconds * 5 : seconds;
}

template SpriteDraws drawSprite(const FishInfo&, bool, RandomInts&);
template void placeBand(const PopulationTable&, int, int, bool, RandomInts&,
                        std::vector<Placement>&);
template void placeLooseObjects(const PopulationTable&, float, float, int, char, RandomInts&,
                                std::vector<Placement>&);

void populateWater(const PopulationTable& table, float maxMeters, int width, char letter,
                   RandomInts& random, std::vector<Placement>& out) {
    out.clear();
    for (int band = 0; band < table.bandCount; ++band)
        placeBand(table, band, width, true, random, out);
    // No depth exceeds infinity, so the bombs go on until maxMeters ends them.
    placeLooseObjects(table, maxMeters, std::numeric_limits<float>::infinity(), width, letter,
                      random, out);
}
