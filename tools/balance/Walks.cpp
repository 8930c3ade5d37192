#include "tools/balance/Walks.h"

#include <functional>

#include "data/MegaMeter.h"

namespace lab {

size_t WalkBook::KeyHash::operator()(const WalkKey& key) const {
    const uint64_t packed = uint64_t{static_cast<uint32_t>(key.length)} << 44 ^
                            uint64_t { static_cast<uint32_t>(key.strength) } << 32 ^
                            uint64_t { static_cast<uint32_t>(key.visit) } << 1 ^
                            uint64_t { key.die ? 1u : 0u };
    return std::hash<uint64_t>{}(packed * 0x9e3779b97f4a7c15ull);
}

void WalkBook::clear() {
    byKey_.clear();
    walks_.clear();
    takes_.clear();
    moves_.clear();
}

void WalkBook::begin() {
    walkTakes_ = takes_.size();
    walkMoves_ = landMove_ = moves_.size();
    landing_ = ran_ = false;
}

void WalkBook::landing() {
    landing_ = true;
    landMove_ = moves_.size();
}

WalkEnd WalkBook::end(const WalkKey& key, int32_t megaBefore, double seconds) {
    if (!landing_) landMove_ = moves_.size();
    const Walk walk{megaBefore,
                    ran_,
                    seconds,
                    walkTakes_,
                    takes_.size() - walkTakes_,
                    walkMoves_,
                    landMove_ - walkMoves_,
                    moves_.size() - landMove_};
    byKey_[key].push_back(walks_.size());
    walks_.push_back(walk);
    return endOf(walk);
}

std::optional<WalkEnd> WalkBook::find(const WalkKey& key, int32_t mega) const {
    const auto found = byKey_.find(key);
    if (found == byKey_.end()) return std::nullopt;
    for (const size_t index : found->second) {
        const Walk& walk = walks_[index];
        if (walk.megaBefore == mega) return endOf(walk);
    }
    for (const size_t index : found->second) {
        const Walk& walk = walks_[index];
        if (walk.ran) continue;
        if (auto replayed = replay(walk, mega)) return replayed;
    }
    return std::nullopt;
}

WalkEnd WalkBook::endOf(const Walk& walk) const {
    return {takes_.data() + walk.firstTake, walk.takeCount, moves_.data() + walk.firstMove,
            walk.walkMoves + walk.landMoves, walk.seconds};
}

// The meter as the cast moves it from `mega`: the refresh and the flights' steps in the order
// the walk took them (with no run they are the same whatever the start), where a run beginning
// before the catch is up would change the walk. Once it is up, a run may begin (the steps after
// it are refused) and ends with the catch.
std::optional<WalkEnd> WalkBook::replay(const Walk& walk, int32_t mega) const {
    replayed_.clear();
    int32_t progress = mega;
    const MeterMove* moves = moves_.data() + walk.firstMove;
    for (size_t i = 0; i < walk.walkMoves; ++i) {
        const MegaStep step = stepMega(progress, moves[i].delta, false);
        if (step.startsRun) return std::nullopt;
        progress = step.progress;
        replayed_.push_back({moves[i].delta, false, false});
    }
    bool run = false;
    for (size_t i = walk.walkMoves; i < walk.walkMoves + walk.landMoves; ++i) {
        if (moves[i].endsRun) continue;
        replayed_.push_back({moves[i].delta, run, false});
        const MegaStep step = stepMega(progress, moves[i].delta, run);
        if (step.ignored) continue;
        progress = step.progress;
        run = run || step.startsRun;
    }
    if (run) replayed_.push_back({0, true, true});
    WalkEnd end = endOf(walk);
    end.moves = replayed_.data();
    end.moveCount = replayed_.size();
    return end;
}

}  // namespace lab
