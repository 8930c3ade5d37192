#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "data/Milestones.h"
#include "tools/balance/Cast.h"
#include "tools/balance/Policy.h"

namespace lab {

struct PlaySettings {
    BuyPolicy policy = BuyPolicy::Cheapest;
    bool videos = false;            // every reward is taken five times after a video
    double offlineHoursPerDay = 0;  // away each day, then the offline coins are collected
    double playMinutesPerDay = 30;  // only counts when offline hours are given
    int castLimit = 100000;         // a player who never gets there stops here
};

using Mark = MilestoneMark;

// 2024-01-01 00:00 UTC, where every player's clock starts: any fixed day will do, the offline
// rule counts minutes, and the same start for all keeps a player's life a function of its seed.
inline constexpr double kLabStartTime = 1704067200;

// A player's life in figures: the milestones and one sample per cast.
struct PlayerRun {
    MilestoneMarks marks;
    struct Sample {
        double seconds;  // of play, after this cast
        int64_t earned;  // coins earned so far
        int16_t steps;   // LENGTH + STRENGTH steps
    };
    std::vector<Sample> samples;
};

// Plays one player from a fresh installation to the last step of LENGTH and STRENGTH. The
// game data (Utils over an in-memory store) keeps the player's state; the player's own
// generator, seeded with `seed`, draws.
PlayerRun playPlayer(CastModel& model, const PlaySettings& settings, uint64_t seed);

// Resets the game data to a fresh installation.
void freshInstall(Utils& utils);

}  // namespace lab
