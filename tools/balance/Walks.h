#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/FishInfo.h"

namespace lab {

// Where a cast starts for the hand: the line, its room, how many casts the player played with
// both before (the water is drawn from these and the player's seed), and whether the word hunt
// wants a letter (a die swims then).
struct WalkKey {
    int32_t length = 0, strength = 0;
    int visit = 0;
    bool die = false;
    bool operator==(const WalkKey&) const = default;
};

// What the hook took, in order, and whether a Mega run was on.
struct Take {
    const FishInfo* row;
    bool megaRun;
};

// How the walk moved the Mega meter, in order: a step (the refresh as the cast starts, or a
// flight reaching it; refused while a run is on), or the end of a run.
struct MeterMove {
    int8_t delta;
    bool runActive;
    bool endsRun;
};

// A walk as a cast takes it: the takes, the meter's moves, the time.
struct WalkEnd {
    const Take* takes;
    size_t takeCount;
    const MeterMove* moves;
    size_t moveCount;
    double seconds;
};

// The walks of the hook one player's lives played, by where they started, so that another life
// of the player starting a cast from the same place takes the walk as it was. A walk in which no
// Mega run came serves any start of the meter in which none would come either: the meter then
// changes nothing of the walk, and its steps replayed give where it ends.
class WalkBook {
  public:
    void clear();

    // A walk from `key` with the meter at `mega`, if one was played.
    std::optional<WalkEnd> find(const WalkKey& key, int32_t mega) const;

    // Records a walk while it is played: its takes, the meter's moves (those once the catch is
    // up after landing()), and whether a run began before.
    void begin();
    void take(const FishInfo* row, bool megaRun) { takes_.push_back({row, megaRun}); }
    void step(int delta, bool runActive) {
        moves_.push_back({static_cast<int8_t>(delta), runActive, false});
    }
    void runEnds() { moves_.push_back({0, true, true}); }
    void landing();
    void runBegins() { ran_ = ran_ || !landing_; }
    WalkEnd end(const WalkKey& key, int32_t megaBefore, double seconds);

  private:
    struct Walk {
        int32_t megaBefore;
        bool ran;  // a Mega run came before the catch was up
        double seconds;
        size_t firstTake, takeCount;
        size_t firstMove, walkMoves, landMoves;  // the meter's moves during the walk, and after
    };
    struct KeyHash {
        size_t operator()(const WalkKey& key) const;
    };
    WalkEnd endOf(const Walk& walk) const;
    // The walk from another start of the meter, its moves made anew; none when a run would
    // come during the walk.
    std::optional<WalkEnd> replay(const Walk& walk, int32_t mega) const;

    std::unordered_map<WalkKey, std::vector<size_t>, KeyHash> byKey_;
    std::vector<Walk> walks_;
    std::vector<Take> takes_;
    std::vector<MeterMove> moves_;
    mutable std::vector<MeterMove> replayed_;
    size_t walkTakes_ = 0, walkMoves_ = 0, landMove_ = 0;  // where this walk's begin
    bool landing_ = false, ran_ = false;
};

}  // namespace lab
