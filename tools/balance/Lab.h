#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tools/balance/Cast.h"
#include "tools/balance/ObjectSizes.h"
#include "tools/balance/Player.h"

namespace lab {

// The lab's world: the game data over an in-memory store, the generated assets read from a
// folder, a virtual clock, the engine's log kept quiet. One per process.
class Lab {
  public:
    // False with a message when the assets cannot be read.
    bool open(const std::string& assetFolder, std::string& error);
    ~Lab();

    // The players of seeds firstSeed, firstSeed + 1, … buying by settings.policy.
    std::vector<PlayerRun> play(const PlaySettings& settings, int players, uint64_t firstSeed);
    // The same players buying by each policy, by policy in player order: each player's policies
    // are played one after the other, and where one stands where another stood it takes the
    // walk played there (playLives). The runs are those each policy played on its own gives.
    std::vector<std::vector<PlayerRun>> playEach(const PlaySettings& settings,
                                                 const std::vector<BuyPolicy>& policies,
                                                 int players, uint64_t firstSeed);

    // Per-cast figures of casts at fixed steps (no buying), for comparison with the game.
    struct CastFigures {
        int casts = 0;
        double coins = 0, objects = 0, seconds = 0;  // per cast
    };
    CastFigures playFixed(int lengthStep, int strengthStep, int casts, int players,
                          uint64_t firstSeed);

    const std::string& fishTable() const { return fishTable_; }

  private:
    ObjectSizes sizes_;
    std::unique_ptr<CastModel> model_;
    std::string fishTable_;
};

}  // namespace lab
