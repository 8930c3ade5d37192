#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "data/Population.h"
#include "data/Steering.h"
#include "data/SwimPath.h"
#include "tools/balance/LabRandom.h"
#include "tools/balance/ObjectSizes.h"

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
class CastModel {
  public:
    CastModel(Utils& utils, const ObjectSizes& sizes);

    // A cast with `length` meters of line and room for `strength` objects.
    CastOutcome play(float length, int32_t strength, LabRandom& random);
    // A new player: no species caught yet.
    void forgetCatches();

  private:
    // What the walk over the water reads of every object; the path is made only for the
    // objects the walk comes to (most lie above where the line fills).
    struct Swimmer {
        float low = 0, high = 0;  // the lowest and highest y its box reaches
        float topSpeed = 0;       // units per second at its fastest, once the path is made
        HalfSize half;
        SwimPoint start;
        const FishInfo* row = nullptr;
        uint32_t placement = 0;  // where its draws are, to make the path
        bool wanted = false;     // the steering rule goes for it
        bool caught = false;
        bool hasPath = false;
    };
    struct MegaFlight {
        double at;
        int delta;
    };
    class Cast;

    // The water is filled as the hook rises, a band at a time, so that the bands above where
    // the line fills are never drawn: first the loose objects, then each band once an object
    // of it may come in sight.
    void startWater(float hookStartY, char letter);
    // Fills the bands whose objects may lie as low as y; the swimmers from `lowest` on stay in
    // order.
    void fillUpTo(float y, size_t lowest);
    void addSwimmers(size_t fromPlacement, size_t lowest);
    const Swimmer& swimmerAt(size_t order) const {
        return swimmers_[static_cast<uint32_t>(order_[order])];
    }
    // The swimmer's path, made on first use.
    const SwimPath& pathOf(uint32_t index);

    Utils& utils_;
    const ObjectSizes& sizes_;
    PopulationTable table_;
    std::vector<HalfSize> halfById_;
    std::vector<SwimReach> reachById_;
    std::vector<uint8_t> wantedById_;
    float tallestHalf_ = 0;  // the tallest object's half height
    std::vector<const FishInfo*> rowById_;
    std::vector<uint8_t> caughtById_;  // the player has caught this species before
    std::vector<int> fillOrder_;       // the bands, the one reaching lowest first
    LabRandom* random_ = nullptr;      // the player's, during a cast
    float deepestY_ = 0;               // below this the hook meets nothing
    float deepestMeters_ = 0;
    size_t nextFill_ = 0;  // in fillOrder_
    std::vector<Placement> placements_;
    std::vector<Swimmer> swimmers_;  // catchable objects the hook can meet, as they were made
    std::vector<SwimPath> paths_;    // by swimmer, valid where hasPath
    // The swimmers deepest first: lowest y and index, as one sortable key.
    std::vector<uint64_t> order_, added_, merged_;
    std::vector<SteerObject> seen_;
    // A swimmer in reach in height at a look: its box then, and how far it may move until the
    // next look; near ones keep the heights their box may take meanwhile.
    struct InReach {
        uint32_t index;
        SteerBox box;
        float drift;
    };
    struct Near {
        uint32_t index;
        float bottom, top;
        float x, aside;  // the box's centre at the look; how far aside it may touch the hook then
        float speed;     // its top speed
    };
    std::vector<InReach> inReach_;
    std::vector<Near> near_;  // swimmers that may touch the hook before the next look
    std::vector<MegaFlight> flights_;
};

}  // namespace lab
