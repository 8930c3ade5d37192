#include "data/Population.h"

#include <algorithm>
#include <limits>

#include "data/SwimPath.h"

namespace {

const FishInfo* findRow(const std::vector<FishInfo>& rows, int32_t id) {
    for (const FishInfo& row : rows) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

// Makes the placements in draw order: each object's x is drawn after its depth and direction,
// and its sprite's draws follow at once.
class Placer {
  public:
    Placer(int width, RandomInts& random, std::vector<Placement>& out)
        : width_(width), random_(random), out_(out) {}

    void place(const FishInfo& row, int32_t depth, int32_t direction, bool background,
               char letter) {
        Placement p;
        p.id = row.id;
        p.depth = depth;
        p.direction = direction;
        p.background = background;
        p.letter = letter;
        p.x = static_cast<float>(random_.draw(10, width_ - 10));
        p.draws = drawSprite(row, background, random_);
        out_.push_back(p);
    }
    int32_t depthOf(const FishInfo& row) { return random_.draw(row.minDepth, row.maxDepth); }
    int32_t direction() { return random_.draw(0, 1) == 1 ? -1 : 1; }
    RandomInts& random() { return random_; }

  private:
    int width_;
    RandomInts& random_;
    std::vector<Placement>& out_;
};

void placeBand(const std::vector<const FishInfo*>& candidates, int band, Placer& placer) {
    const int count = static_cast<int>(candidates.size());
    int n = placer.random().draw(5, 15);
    if (band == 0) n *= 2;
    if (band == 1) n = n * 15 / 10;
    auto pick = [&] { return candidates[static_cast<size_t>(placer.random().draw(0, count - 1))]; };
    for (int i = 0; i < n; ++i) {
        const FishInfo* row = pick();
        int32_t depth = placer.depthOf(*row);
        placer.place(*row, depth, placer.direction(), false, 0);
    }
    const int shadows = placer.random().draw(1, 5);
    for (int i = 0; i < shadows; ++i) {
        const FishInfo* row = pick();
        int32_t depth = placer.depthOf(*row);
        placer.place(*row, depth, placer.direction(), true, 0);
    }
}

}  // namespace

PopulationTable makePopulationTable(const std::vector<FishInfo>& rows, const KindStats& stats,
                                    float maxMeters) {
    PopulationTable table;
    const KindStat& fish = statOf(stats, ObjectKind::Fish);
    table.bandCount =
        std::clamp(static_cast<int>(maxMeters / kPopulationBandMeters), 0, kMaxPopulationBands);
    for (int band = 0; band < table.bandCount; ++band) {
        const int lo = kPopulationBandMeters * band, hi = lo + kPopulationBandMeters;
        for (int32_t id = fish.firstId; id < fish.firstId + fish.count; ++id) {
            const FishInfo* row = findRow(rows, id);
            if (!row) continue;
            const bool minInside = row->minDepth >= lo && row->minDepth <= hi;
            const bool maxInside = row->maxDepth >= lo && row->maxDepth <= hi;
            if (minInside || maxInside) table.bands[static_cast<size_t>(band)].push_back(row);
        }
        int32_t top = std::numeric_limits<int32_t>::max();
        for (const FishInfo* row : table.bands[static_cast<size_t>(band)]) {
            top = std::min(top, row->minDepth);
        }
        table.bandTops[static_cast<size_t>(band)] = top;
    }
    const KindStat& bonus = statOf(stats, ObjectKind::Treasure);
    const KindStat& malus = statOf(stats, ObjectKind::Rubbish);
    for (int32_t k = 0; k < bonus.count + malus.count; ++k) {
        const int32_t id = k < bonus.count ? bonus.firstId + k : malus.firstId + (k - bonus.count);
        table.loose.push_back(findRow(rows, id));
    }
    table.bomb = findRow(rows, statOf(stats, ObjectKind::Bomb).firstId);
    table.die = findRow(rows, statOf(stats, ObjectKind::LetterDie).firstId);
    return table;
}

SpriteDraws drawSprite(const FishInfo& row, bool background, RandomInts& random) {
    SpriteDraws draws;
    const int f = 100 - (row.speed * 90) / 50;
    draws.swimTenths = random.draw(static_cast<int>(0.8 * f), static_cast<int>(1.2 * f));
    if (background) draws.scalePercent = random.draw(10, 50);
    draws.spanPercent = drawSwimSpan(row.moveStyle, random);
    return draws;
}

float swimSeconds(const SpriteDraws& draws, bool background) {
    float seconds = draws.swimTenths / 10.0f;
    return background ? seconds * 5 : seconds;
}

void populateWater(const PopulationTable& table, float maxMeters, int width, char letter,
                   RandomInts& random, std::vector<Placement>& out) {
    populateWaterAbove(table, maxMeters, std::numeric_limits<float>::infinity(), width, letter,
                       random, out);
}

void populateWaterAbove(const PopulationTable& table, float maxMeters, float deepestMeters,
                        int width, char letter, RandomInts& random, std::vector<Placement>& out) {
    out.clear();
    Placer placer(width, random, out);
    for (int band = 0; band < table.bandCount; ++band) {
        const auto& candidates = table.bands[static_cast<size_t>(band)];
        if (candidates.empty() || table.bandTops[static_cast<size_t>(band)] > deepestMeters) {
            continue;
        }
        placeBand(candidates, band, placer);
    }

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
