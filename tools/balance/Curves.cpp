/*
 * Boils the runs of each policy down to one line per plot and writes three pictures from them: the
 * median of coins and of steps, and the percentage of players who have reached a place. The coins
 * and places plots share one time axis, as long as the longest run of any policy, while the steps
 * plot runs over casts. A policy's index in the input is its colour in all three, so the same line
 * can be followed from picture to picture.
 */
#include "tools/balance/Curves.h"

#include <algorithm>

#include "tools/balance/Plot.h"
#include "tools/balance/Summary.h"

namespace lab {
namespace {

// Counts intervals: the loops below include both ends, so a line has 121 points, and a range of 60
// hours is read every half hour.
constexpr int kPoints = 120;

// Looks only at the last sample of each run, so it needs samples in order of time. Without any
// samples it returns 0.
double longestPlay(const std::vector<PolicyRuns>& policies) {
    double longest = 0;
    for (const PolicyRuns& p : policies) {
        for (const PlayerRun& run : p.runs) {
            if (!run.samples.empty()) longest = std::max(longest, run.samples.back().seconds);
        }
    }
    return longest;
}

// The sample a player stood at after `seconds` of play (the last one once done).
const PlayerRun::Sample* sampleAt(const PlayerRun& run, double seconds) {
    // The binary search needs ascending seconds and finds the first sample not earlier than the
    // time: with samples at 10 s and 20 s, 15 s gives the one at 20 s.
    auto it = std::lower_bound(run.samples.begin(), run.samples.end(), seconds,
                               [](const PlayerRun::Sample& s, double t) { return s.seconds < t; });
    // Only a run without samples gives null, which coinsOverTime leaves out of its median.
    if (it == run.samples.end()) return run.samples.empty() ? nullptr : &run.samples.back();
    return &*it;
}

PlotSeries coinsOverTime(const PolicyRuns& p, int colour, double hours) {
    PlotSeries s{std::string(policyName(p.policy)), {}, colour, false};
    std::vector<double> values;
    for (int i = 0; i <= kPoints; ++i) {
        const double h = hours * i / kPoints;
        values.clear();
        for (const PlayerRun& run : p.runs) {
            if (const auto* sample = sampleAt(run, h * 3600)) {
                values.push_back(static_cast<double>(sample->earned) / 1e6);
            }
        }
        s.points.push_back({h, spreadOf(values).median});
    }
    return s;
}

PlotSeries stepsOverCasts(const PolicyRuns& p, int colour) {
    PlotSeries s{std::string(policyName(p.policy)), {}, colour, false};
    size_t casts = 0;
    for (const PlayerRun& run : p.runs) casts = std::max(casts, run.samples.size());
    std::vector<double> values;
    // Thins long plays: 1000 casts give a stride of 2 and 500 points. Under 400 casts the division
    // gives 0, and without the floor of 1 the loop would never advance.
    const size_t stride = std::max<size_t>(1, casts / 400);
    for (size_t c = 0; c < casts; c += stride) {
        values.clear();
        for (const PlayerRun& run : p.runs) {
            if (run.samples.empty()) continue;
            // A player with fewer casts stays in the median with its last step count, so the line
            // doesn't jump when a run ends.
            values.push_back(run.samples[std::min(c, run.samples.size() - 1)].steps);
        }
        s.points.push_back({static_cast<double>(c + 1), spreadOf(values).median});
    }
    return s;
}

PlotSeries shareAtPlace(const PolicyRuns& p, Milestone place, int colour, double hours) {
    std::string label =
        std::string(policyName(p.policy)) + (place == kSecondPlace ? ", China" : ", Arctic");
    PlotSeries s{label, {}, colour, place == kThirdPlace};
    // A double, so that 1 player of 8 gives 12.5 and not 12; at least 1, so that a policy without
    // runs draws a flat zero.
    const double players = static_cast<double>(std::max<size_t>(1, p.runs.size()));
    for (int i = 0; i <= kPoints; ++i) {
        const double h = hours * i / kPoints;
        int there = 0;
        for (const PlayerRun& run : p.runs) {
            const Mark& m = run.marks[place];
            // Once reached, a mark counts at every later point too, so the line never falls.
            if (m.reached() && m.seconds <= h * 3600) ++there;
        }
        s.points.push_back({h, 100 * there / players});
    }
    return s;
}

}  // namespace

bool writeCurves(const std::string& folder, const std::vector<PolicyRuns>& policies,
                 std::string& error) {
    // Each plot goes to its file as soon as its lines are drawn.
    const double hours = longestPlay(policies) / 3600;
    std::vector<PlotSeries> coins, steps, places;
    for (size_t i = 0; i < policies.size(); ++i)
        coins.push_back(coinsOverTime(policies[i], static_cast<int>(i), hours));
    if (!writeLinePlot(
            folder + "/coins.png",
            {"Coins earned (median player)", "play time (hours)", "coins earned (millions)"}, coins,
            error))
        return false;
    for (size_t i = 0; i < policies.size(); ++i)
        steps.push_back(stepsOverCasts(policies[i], static_cast<int>(i)));
    if (!writeLinePlot(folder + "/steps.png",
                       {"Upgrade steps (median player)", "casts", "LENGTH + STRENGTH steps"}, steps,
                       error))
        return false;
    // Both places go into one picture, where a policy's two lines share a colour and only the
    // dashes tell them apart.
    for (Milestone place : {kSecondPlace, kThirdPlace}) {
        for (size_t i = 0; i < policies.size(); ++i)
            places.push_back(shareAtPlace(policies[i], place, static_cast<int>(i), hours));
    }
    return writeLinePlot(folder + "/places.png",
                         {"Players at each place", "play time (hours)",
                          "players there (%); solid China, dashed Arctic"},
                         places, error);
}

}  // namespace lab
