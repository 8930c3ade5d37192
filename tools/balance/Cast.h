#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "data/Steering.h"
#include "tools/balance/ObjectSizes.h"
#include "tools/balance/Walks.h"
#include "tools/balance/Water.h"

class Utils;

namespace lab {

// What one cast brought up.
struct CastOutcome {
    int32_t amount = 0;                            // coins of the catch
    int caught = 0;                                // objects the hook took, bombs and dice included
    std::array<int, kFishKindCount + 1> byKind{};  // by ObjectKind number
    bool wordCompleted = false;
    bool celebrate = false;  // its collect celebrates for sure (a treasure, a die, a new species)
    double seconds = 0;      // from the tap until the catch is up
};

// One cast played on the game's own rules: the population of the water, the swim paths, the
// catch rules, the Mega meter and the word hunt of the game data; only the hand is modelled:
// the steering rule moves the hook, and the screen's geometry (Column.h) says where it is.
// Each cast's water is drawn from the player's seed and where the player stands (the line, its
// room, the casts played with both); lives of the same player (its policies) that stand at the
// same place take the walk of the hook one of them played there.
class CastModel {
  public:
    CastModel(Utils& utils, const ObjectSizes& sizes);

    // A cast of the player of `seed` with `length` meters of line and room for `strength`
    // objects, after `visit` casts with both; `caughtById` marks the species the player caught
    // before (empty for none), and takes this cast's.
    CastOutcome play(uint64_t seed, int32_t length, int32_t strength, int visit,
                     std::vector<uint8_t>& caughtById);
    // Forgets the walks played: the next cast is another player's.
    void startPlayer() { book_.clear(); }

  private:
    struct MegaFlight {
        double at;
        int delta;
    };
    class Cast;

    // The water as this cast's hook meets it, filled as the hook rises, a band at a time, so
    // that the bands above where the line fills are never drawn: first the loose objects,
    // then each band once an object of it may come in sight.
    void startWater(float hookStartY, bool die);
    // Fills the bands whose objects may lie as low as y; the swimmers from `lowest` on stay in
    // order.
    void fillUpTo(float y, size_t lowest);
    // The swimmers of `keys` this hook can meet, in order.
    void meet(const std::vector<uint64_t>& keys, std::vector<uint64_t>& out) const;
    void makeRoom();
    const Swimmer& swimmerAt(size_t order) const { return water_.swimmer(slotOf(order_[order])); }
    WalkEnd walk(uint64_t seed, const WalkKey& key, int32_t mega);
    CastOutcome settle(int32_t strength, const WalkEnd& walk, std::vector<uint8_t>& caughtById);

    Utils& utils_;
    const ObjectSizes& sizes_;
    WaterRules rules_;
    CastWater water_;     // of the last walk played
    WalkBook book_;       // the walks of this player's lives
    float deepestY_ = 0;  // below this the hook meets nothing
    float deepestMeters_ = 0;
    bool die_ = false;
    size_t nextFill_ = 0;  // in WaterRules::bandOrder
    static constexpr float kNever = std::numeric_limits<float>::infinity();
    float nextFillY_ = kNever;  // its fillY
    // The swimmers this hook can meet, deepest first (keys of the water).
    std::vector<uint64_t> order_, added_, merged_;
    std::vector<uint8_t> caught_;  // by slot, this cast
    // A swimmer in reach in height at a look, and its box then; near ones keep the heights
    // their box may take until the next look, and where the hook may touch it meanwhile.
    struct InReach {
        uint32_t index;
        SteerBox box;
    };
    struct Near {
        uint32_t index;
        float bottom, top;
        float left, right;  // the hook's x
    };
    std::vector<InReach> inReach_;
    std::vector<Near> near_;  // swimmers that may touch the hook before the next look
    std::vector<MegaFlight> flights_;
};

}  // namespace lab
