#pragma once
#include <vector>

#include "tools/balance/Curves.h"
#include "tools/balance/Lab.h"

namespace lab {

// Plays every policy over the same players, each in a process of its own (the game data is
// one per process), and gathers the runs; a policy whose process fails is played here.
std::vector<PolicyRuns> playPolicies(Lab& lab, const PlaySettings& settings,
                                     const std::vector<BuyPolicy>& policies, int players,
                                     uint64_t firstSeed);

}  // namespace lab
