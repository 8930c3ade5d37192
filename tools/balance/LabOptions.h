#pragma once
#include <cstdint>
#include <string>

#include "tools/balance/Player.h"

namespace lab {

struct LabOptions {
    int players = 200;
    int jobs = 0;  // processes at once; 0: one per available core
    uint64_t seed = 1;
    PlaySettings settings;
    bool plots = true;
    std::string plotFolder = ".";
    std::string notePath;
    std::string assetFolder;
    // Fixed steps (the fidelity figures): LENGTH and STRENGTH steps, casts per player.
    int fixedLength = 0, fixedStrength = 0;
    int casts = 100;
    // Milestones of the first --casts casts (the fidelity figures), for --policy.
    bool milestones = false;
    bool help = false;
};

inline constexpr const char* kLabUsage =
    "usage: balance [--players N] [--policy greedy|cheapest|length-first|offline-first]\n"
    "               [--videos] [--offline-hours-per-day H] [--play-minutes-per-day M]\n"
    "               [--seed N] [--plots DIR | --no-plots] [--note FILE] [--assets DIR]\n"
    "               [--jobs N]\n"
    "       balance --fixed-steps LENGTH,STRENGTH [--casts N] [--players N] [--seed N]\n"
    "       balance --milestones [--policy P] [--casts N] [--players N] [--seed N]\n"
    "The table is for --policy (cheapest by default); the plots show every policy.\n"
    "--jobs: processes at once (one per available core by default; 1 plays all here).\n";

// argv[0] locates the default asset folder (beside the program).
bool parseLabOptions(int argc, char** argv, LabOptions& out, std::string& error);

}  // namespace lab
