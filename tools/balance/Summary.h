#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/balance/Player.h"

namespace lab {

struct Spread {
    double median = 0, low = 0, high = 0;  // low and high: the 10 % and 90 % points
};

struct MilestoneSummary {
    std::string name;
    int reached = 0;  // players who got there
    Spread casts, seconds;
};

// The 10 %, 50 % and 90 % points of the values (sorted in place); zeros when empty.
Spread spreadOf(std::vector<double>& values);

std::vector<MilestoneSummary> summarize(const std::vector<PlayerRun>& runs);

// The median of all `players` when only `reached` of them got there (sorted in place), those
// who never did ranked last; none when they make the median.
std::optional<double> medianOfAll(std::vector<double>& reached, size_t players);

// "16 s", "48 min", "5.8 h".
std::string playTime(double seconds);

// The milestone table in Markdown.
std::string milestoneTable(const std::vector<MilestoneSummary>& rows, int players);

}  // namespace lab
