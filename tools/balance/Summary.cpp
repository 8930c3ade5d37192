/*
 * Turns the runs of many players into median and 10 % to 90 % figures per milestone and formats
 * them as a Markdown table. summarize collects the marks of the players who reached a milestone,
 * and milestoneTable prints the resulting rows. Those spreads leave out players who did not get
 * there, whereas medianOfAll ranks them last.
 */
#include "tools/balance/Summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lab {
namespace {

// Takes the nearest element and does not interpolate, so the result is a value some player really
// had. For 10 values the shares 0.1, 0.5 and 0.9 pick indexes 1, 5 and 8. The list must be sorted
// and not empty, as size() - 1 would wrap around.
double at(const std::vector<double>& sorted, double share) {
    const auto index = static_cast<size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace

Spread spreadOf(std::vector<double>& values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    return {at(values, 0.5), at(values, 0.1), at(values, 0.9)};
}

std::optional<double> medianOfAll(std::vector<double>& reached, size_t players) {
    if (players == 0) return std::nullopt;
    std::sort(reached.begin(), reached.end());
    // The same rank as in at(), but counted over all players: with 10 of them the index is 5, so
    // at least 6 must have got there.
    const auto index = static_cast<size_t>(0.5 * static_cast<double>(players - 1) + 0.5);
    if (index >= reached.size()) return std::nullopt;
    return reached[index];
}

std::vector<MilestoneSummary> summarize(const std::vector<PlayerRun>& runs) {
    std::vector<MilestoneSummary> rows;
    for (int m = 0; m < kMilestoneCount; ++m) {
        std::vector<double> casts, seconds;
        for (const PlayerRun& run : runs) {
            const Mark& mark = run.marks[static_cast<size_t>(m)];
            if (!mark.reached()) continue;
            casts.push_back(mark.casts);
            seconds.push_back(mark.seconds);
        }
        MilestoneSummary row{
            milestoneName(static_cast<Milestone>(m)), static_cast<int>(casts.size()), {}, {}};
        // Casts and seconds are sorted separately, so the two medians may come from different
        // players.
        row.casts = spreadOf(casts);
        row.seconds = spreadOf(seconds);
        rows.push_back(row);
    }
    return rows;
}

// The unit changes at 2 minutes and at 2 hours: 90 seconds give "90 s", 2880 give "48 min" and
// 7200 give "2.0 h".
std::string playTime(double seconds) {
    char text[32];
    const double minutes = seconds / 60;
    if (minutes < 2) {
        std::snprintf(text, sizeof text, "%.0f s", seconds);
    } else if (minutes < 120) {
        std::snprintf(text, sizeof text, "%.0f min", minutes);
    } else {
        std::snprintf(text, sizeof text, "%.1f h", minutes / 60);
    }
    return text;
}

std::string milestoneTable(const std::vector<MilestoneSummary>& rows, int players) {
    std::string out =
        "| milestone | casts (median) | casts (10 % – 90 %) | play time (median) | "
        "play time (10 % – 90 %) |\n|---|---|---|---|---|\n";
    char line[256];
    for (const MilestoneSummary& row : rows) {
        if (row.reached == 0) {
            std::snprintf(line, sizeof line, "| %s | never | | | |\n", row.name.c_str());
        } else {
            std::string name = row.name;
            // The figures then cover part of the players, so the row says how many.
            if (row.reached < players) name += " (" + std::to_string(row.reached) + " players)";
            std::snprintf(line, sizeof line, "| %s | %.0f | %.0f – %.0f | %s | %s – %s |\n",
                          name.c_str(), row.casts.median, row.casts.low, row.casts.high,
                          playTime(row.seconds.median).c_str(), playTime(row.seconds.low).c_str(),
                          playTime(row.seconds.high).c_str());
        }
        out += line;
    }
    return out;
}

}  // namespace lab
