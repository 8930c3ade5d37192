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
// game data (Utils over an in-memory store) keeps the player's state; each cast's water draws
// from `seed` and where the player stands, the collect's rolls from the player's own generator
// seeded with `seed`.
PlayerRun playPlayer(CastModel& model, const PlaySettings& settings, uint64_t seed);
// The same player's life once for each of `each` (the same but for the policy, say), one after
// the other: where a life stands where another stood (the same line, room and casts with both),
// it meets the same water and takes the walk played there. The runs are those playPlayer
// gives, in the order of `each`.
std::vector<PlayerRun> playLives(CastModel& model, const std::vector<PlaySettings>& each,
                                 uint64_t seed);

// Resets the game data to a fresh installation.
void freshInstall(Utils& utils);

}  // namespace lab
