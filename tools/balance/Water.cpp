/*
 * Fills the water of a cast with swimmers and gives sorted keys by which they can be met in order
 * of height. WaterRules holds what is the same for all casts, looked up by fish id; CastWater
 * holds one cast's draws. reset() places the loose objects at once, while a band is drawn when its
 * keys are first asked for, and a swimmer's path is made later still, by makePath(). Since a band
 * has a generator of its own, its contents do not depend on which bands were drawn before.
 */
#include "tools/balance/Water.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <memory>

#include "data/Steering.h"
#include "data/Utils.h"
#include "tools/balance/Column.h"
#include "tools/balance/LabRandom.h"

namespace lab {
namespace {

// The generators of a cast: the loose objects', then one per band.
constexpr int kLooseStream = 0;
int bandStream(size_t band) {
    return 1 + static_cast<int>(band);
}

// A die is placed in every water; only a player hunting a letter finds it there. Its letter
// changes nothing of its swim.
constexpr char kAnyLetter = 'a';

// A float's bits, flipped so that their unsigned order is the number's (minus zero taken as
// zero), above the object's place in the draws (its source and its index there) and its slot.
uint64_t orderKey(float low, uint32_t source, size_t index, size_t slot) {
    // Negative numbers have all bits flipped and others just the sign bit: -2 gives 0x3fffffff, -1
    // gives 0x407fffff and 1 gives 0xbf800000, which sort as the numbers do.
    uint32_t bits = std::bit_cast<uint32_t>(low + 0.0f);
    bits = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    // Sixteen bits hold the source (up to 31) above the index (up to 2047): source 3, index 5
    // gives 6149. Being above the slot, they settle equal heights the same way whatever order the
    // bands were drawn in.
    const auto place = static_cast<uint32_t>(source << 11 | (index & 0x7ffu));
    return uint64_t{bits} << 32 | uint64_t{place & 0xffffu} << 16 | (slot & 0xffffu);
}

}  // namespace

WaterRules::WaterRules(const Utils& utils, const ObjectSizes& sizes)
    : table(makePopulationTable(utils.fishInfo, utils.kindStats, kMaxMeters)) {
    for (const FishInfo& row : utils.fishInfo) {
        // Negative ids share slot 0, and a later row with the same id replaces the earlier one.
        // The row pointers lead into utils.fishInfo, which must outlive the rules.
        const auto id = static_cast<size_t>(std::max(row.id, 0));
        if (halfById.size() <= id) {
            halfById.resize(id + 1);
            reachById.resize(id + 1);
            wantedById.resize(id + 1);
            rowById.resize(id + 1);
        }
        halfById[id] = sizes.of(row);
        tallestHalf = std::max(tallestHalf, halfById[id].height);
        reachById[id] = swimReach(row.moveStyle);
        wantedById[id] = isWanted(row.kind, row.coinValue) ? 1 : 0;
        rowById[id] = &row;
    }
    for (int band = 0; band < table.bandCount; ++band) bandOrder.push_back(band);
    // Largest bottom first, equal ones in band order: bottoms 100, 300, 200 give the order 1, 2,
    // 0. fillY below follows this order, not the band numbers.
    std::stable_sort(bandOrder.begin(), bandOrder.end(), [&](int a, int b) {
        return table.bandBottoms[static_cast<size_t>(a)] >
               table.bandBottoms[static_cast<size_t>(b)];
    });
    for (const int band : bandOrder) {
        fillY.push_back(-columnY(static_cast<float>(table.bandBottoms[static_cast<size_t>(band)])) -
                        80);
    }
}

void CastWater::reset(const WaterRules& rules, uint64_t seed) {
    rules_ = &rules;
    seed_ = seed;
    placements_.clear();
    swimmers_.clear();
    bandKeys_.resize(rules.bandOrder.size());
    // Marks the bands as undrawn; their old keys stay until bandKeys() replaces them.
    bandDrawn_.assign(rules.bandOrder.size(), 0);
    LabRandom random(streamSeed(seed, kLooseStream));
    placeLooseObjects(rules.table, kMaxMeters, std::numeric_limits<float>::infinity(),
                      static_cast<int>(kScreenWidth), kAnyLetter, random, placements_);
    addSwimmers(0, 0, looseKeys_);
}

// Takes a place in bandOrder, not a band number, though the generator is chosen by band number.
const std::vector<uint64_t>& CastWater::bandKeys(size_t order) {
    std::vector<uint64_t>& keys = bandKeys_[order];
    if (bandDrawn_[order] == 0) {
        bandDrawn_[order] = 1;
        const auto band = static_cast<size_t>(rules_->bandOrder[order]);
        LabRandom random(streamSeed(seed_, bandStream(band)));
        const size_t from = placements_.size();
        placeBand(rules_->table, static_cast<int>(band), static_cast<int>(kScreenWidth), false,
                  random, placements_);
        addSwimmers(from, static_cast<uint32_t>(1 + order), keys);
    }
    return keys;
}

void CastWater::addSwimmers(size_t fromPlacement, uint32_t source, std::vector<uint64_t>& keys) {
    keys.clear();
    for (size_t i = fromPlacement; i < placements_.size(); ++i) {
        const Placement& p = placements_[i];
        const auto id = static_cast<size_t>(p.id);
        const float y = -columnY(static_cast<float>(p.depth));
        const HalfSize half = rules_->halfById[id];
        const SwimReach reach = rules_->reachById[id];
        Swimmer& s = swimmers_.emplace_back();
        // The range of heights the swim can cover, with the sprite's full height added above.
        s.low = y - reach.below;
        s.high = y + reach.above + 2 * half.height;
        s.half = half;
        s.start = {p.x, y};
        s.row = rules_->rowById[id];
        // An index, as placements_ may move when a later band is added.
        s.placement = static_cast<uint32_t>(i);
        s.wanted = rules_->wantedById[id] != 0;
        s.die = p.letter != 0;
        keys.push_back(orderKey(s.low, source, i - fromPlacement, swimmers_.size() - 1));
    }
    // Grows with the swimmers and may move the paths, so keep slots rather than references across
    // bandKeys(). An entry may be left from an earlier water until makePath() fills it.
    if (paths_.size() < swimmers_.size()) paths_.resize(swimmers_.size());
    std::sort(keys.begin(), keys.end());
}

void CastWater::makePath(uint32_t slot) {
    Swimmer& s = swimmers_[slot];
    SwimPath& path = paths_[slot];
    const Placement& p = placements_[s.placement];
    // A die is never mirrored, whatever its direction.
    const bool mirrored = p.letter == 0 && p.direction < 0;
    // Made in place: a path is too large to copy for nothing.
    std::construct_at(&path, swimPath(s.row->moveStyle, swimSeconds(p.draws, false),
                                      p.draws.spanPercent, 2 * s.half.width, mirrored, s.start.y));
    s.hasPath = true;
}

}  // namespace lab
