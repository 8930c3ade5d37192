#pragma once
#include <vector>

#include "tools/balance/Curves.h"
#include "tools/balance/Lab.h"

namespace lab {

// The processors this process may run on.
int availableCores();

// Plays every policy over the same players in up to `jobs` processes at once (the game data is
// one per process), each process taking a share of the players with all their policies (which
// share each player's water), and gathers the runs in player order; a share whose process
// fails is played here. Every player starts afresh from its own seed, so the runs are the same
// whatever the number of jobs; with one job everything is played here.
std::vector<PolicyRuns> playPolicies(Lab& lab, const PlaySettings& settings,
                                     const std::vector<BuyPolicy>& policies, int players,
                                     uint64_t firstSeed, int jobs);

}  // namespace lab
