// The balance lab: simulated players on the game's own rules. Prints the milestone table,
// writes the plots and, when asked, the balance note.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/balance/Curves.h"
#include "tools/balance/Lab.h"
#include "tools/balance/LabOptions.h"
#include "tools/balance/Note.h"
#include "tools/balance/Parallel.h"
#include "tools/balance/Summary.h"

namespace {

// Measures casts at one fixed length and strength, with no shopping between them to change the
// steps, and prints the averages as one name and value per line.
int runFixed(lab::Lab& lab, const lab::LabOptions& o) {
    const auto f = lab.playFixed(o.fixedLength, o.fixedStrength, o.casts, o.players, o.seed);
    std::printf("casts %d\ncoins per cast %.3f\nobjects per cast %.3f\nseconds per cast %.3f\n",
                f.casts, f.coins, f.objects, f.seconds);
    return 0;
}

// The milestones players reach in their first casts: the share that got there, and the median
// casts and seconds of play of all players, those who never got there ranked last (printed
// only when the median player got there).
int runMilestones(lab::Lab& lab, const lab::LabOptions& o) {
    lab::PlaySettings settings = o.settings;
    // The number of casts asked for replaces the limit in the settings, so a milestone that would
    // come later counts as not reached.
    settings.castLimit = o.casts;
    const std::vector<lab::PlayerRun> runs = lab.play(settings, o.players, o.seed);
    const auto players = static_cast<size_t>(o.players);
    for (int m = 0; m < kMilestoneCount; ++m) {
        std::vector<double> casts, seconds;
        for (const lab::PlayerRun& run : runs) {
            const MilestoneMark& mark = run.marks[static_cast<size_t>(m)];
            if (!mark.reached()) continue;
            casts.push_back(mark.casts);
            seconds.push_back(mark.seconds);
        }
        const char* name = milestoneName(static_cast<Milestone>(m));
        // 37 of 200 players print as 0.185.
        std::printf("%s reached %.3f\n", name, double(casts.size()) / o.players);
        const auto medianCasts = lab::medianOfAll(casts, players);
        if (!medianCasts) continue;
        // The seconds need no check of their own: both lists have the same length, and whether
        // there is a median depends on that length and the number of players alone.
        std::printf("%s casts %.3f\n%s seconds %.3f\n", name, *medianCasts, name,
                    *lab::medianOfAll(seconds, players));
    }
    return 0;
}

// Plays whole lives and reports on the policy from the options. The plots compare policies, so
// asking for them has all of them played, while the table and the note still use the chosen one.
int runPlayers(lab::Lab& lab, const lab::LabOptions& o) {
    std::vector<lab::BuyPolicy> wanted{o.settings.policy};
    if (o.plots) wanted.assign(std::begin(lab::kAllPolicies), std::end(lab::kAllPolicies));
    const int jobs = o.jobs > 0 ? o.jobs : lab::availableCores();
    const auto policies = lab::playPolicies(lab, o.settings, wanted, o.players, o.seed, jobs);
    std::vector<lab::PlayerRun> chosen;
    for (const lab::PolicyRuns& p : policies) {
        // Copied, not moved, because writeCurves needs the complete list afterwards.
        if (p.policy == o.settings.policy) chosen = p.runs;
    }
    const auto rows = lab::summarize(chosen);
    // Printed before any file is written, so the table is out even when a plot or the note fails.
    std::cout << lab::milestoneTable(rows, o.players);
    std::string error;
    if (o.plots && !lab::writeCurves(o.plotFolder, policies, error)) {
        std::cerr << "balance: " << error << "\n";
        return 1;
    }
    if (!o.notePath.empty()) {
        std::ofstream note(o.notePath, std::ios::binary);
        note << lab::balanceNote({lab.fishTable(), o.players, &o.settings, rows});
        // A failed open leaves the stream in a failed state and the write does nothing, so this
        // one test covers both.
        if (!note) {
            std::cerr << "balance: cannot write " << o.notePath << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    lab::LabOptions options;
    std::string error;
    if (!lab::parseLabOptions(argc, argv, options, error)) {
        std::cerr << "balance: " << error << "\n" << lab::kLabUsage;
        return 2;
    }
    if (options.help) {
        std::cout << lab::kLabUsage;
        return 0;
    }
    // The folder first: a run of minutes must not fail at its end for want of it.
    std::error_code made;
    if (options.plots && !std::filesystem::is_directory(options.plotFolder) &&
        !std::filesystem::create_directories(options.plotFolder, made)) {
        std::cerr << "balance: cannot make the folder " << options.plotFolder << "\n";
        return 1;
    }
    lab::Lab lab;
    if (!lab.open(options.assetFolder, error)) {
        std::cerr << "balance: " << error << "\n";
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    const int code = options.fixedLength > 0 ? runFixed(lab, options)
                     : options.milestones    ? runMilestones(lab, options)
                                             : runPlayers(lab, options);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::fprintf(stderr, "balance: %.1f s\n", took.count());
    return code;
}
