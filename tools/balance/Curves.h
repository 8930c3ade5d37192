#pragma once
#include <string>
#include <vector>

#include "tools/balance/Player.h"

namespace lab {

struct PolicyRuns {
    BuyPolicy policy;
    std::vector<PlayerRun> runs;
};

// Writes coins.png (coins earned over play time), steps.png (steps over casts) and
// places.png (the share of players at each place over play time) into `folder`, one line per
// policy; false with a message when one cannot be written.
bool writeCurves(const std::string& folder, const std::vector<PolicyRuns>& policies,
                 std::string& error);

}  // namespace lab
