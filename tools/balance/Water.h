#pragma once
#include <cstdint>
#include <vector>

#include "data/Population.h"
#include "data/SwimPath.h"
#include "tools/balance/ObjectSizes.h"

class Utils;

namespace lab {

// What the water reads of the fish table, found once.
struct WaterRules {
    WaterRules(const Utils& utils, const ObjectSizes& sizes);

    PopulationTable table;
    std::vector<HalfSize> halfById;
    std::vector<SwimReach> reachById;
    std::vector<uint8_t> wantedById;
    std::vector<const FishInfo*> rowById;
    float tallestHalf = 0;       // the tallest object's half height
    std::vector<int> bandOrder;  // the bands, the one reaching lowest first
    // By place in bandOrder: the y of the band's deepest object on the lowest turn of any
    // path; its objects may come in sight once the hook sees that high.
    std::vector<float> fillY;
};

// What the walk over the water reads of every object; its path is made only when a walk comes
// to it (most lie above where the line fills).
struct Swimmer {
    float low = 0, high = 0;  // the lowest and highest y its box reaches
    HalfSize half;
    SwimPoint start;
    const FishInfo* row = nullptr;
    uint32_t placement = 0;  // where its draws are, to make the path
    bool wanted = false;     // the steering rule goes for it
    bool die = false;        // the word hunt's: in the water only while a letter is wanted
    bool hasPath = false;
    double seenAt = -1;  // the last time asked where it is (no cast is asked before its start)
    SwimPoint seen;      // and where it was then
};

// The swimmers deepest first, as one sortable key: the lowest y, then the object's place in the
// water's draws (the same whoever filled the water), then its slot.
inline uint32_t slotOf(uint64_t key) {
    return static_cast<uint32_t>(key & 0xffffu);
}

// One cast's water, drawn from generators of its own (seeded by `seed`): the loose objects
// (treasures, rubbish, the bombs to the bottom and a die) at once, each band from a generator of
// its own when a hook first comes near it. So the water is the same whatever the hook and the
// word hunt, and whichever bands a hook comes to.
class CastWater {
  public:
    void reset(const WaterRules& rules, uint64_t seed);
    bool isOf(uint64_t seed) const { return rules_ != nullptr && seed_ == seed; }

    const std::vector<uint64_t>& looseKeys() const { return looseKeys_; }
    // The sorted keys of a band, by its place in WaterRules::bandOrder; drawn on first use.
    const std::vector<uint64_t>& bandKeys(size_t order);

    size_t swimmerCount() const { return swimmers_.size(); }
    const Swimmer& swimmer(uint32_t slot) const { return swimmers_[slot]; }
    // The swimmer's path, made on first use.
    const SwimPath& pathOf(uint32_t slot) {
        if (!swimmers_[slot].hasPath) makePath(slot);
        return paths_[slot];
    }
    // Where the swimmer is `seconds` into the cast (its box's bottom-left corner). The last
    // answer is kept: a look asks where a near swimmer will be at the next look, which asks
    // again.
    SwimPoint positionAt(uint32_t slot, double seconds) {
        Swimmer& s = swimmers_[slot];
        if (s.seenAt != seconds) {
            s.seen = swimPosition(pathOf(slot), s.start, seconds);
            s.seenAt = seconds;
        }
        return s.seen;
    }

  private:
    void makePath(uint32_t slot);
    void addSwimmers(size_t fromPlacement, uint32_t source, std::vector<uint64_t>& keys);

    const WaterRules* rules_ = nullptr;
    uint64_t seed_ = 0;
    std::vector<Placement> placements_;
    std::vector<Swimmer> swimmers_;
    std::vector<SwimPath> paths_;  // by swimmer, valid where hasPath
    std::vector<uint64_t> looseKeys_;
    std::vector<std::vector<uint64_t>> bandKeys_;  // by place in bandOrder
    std::vector<uint8_t> bandDrawn_;
};

}  // namespace lab
