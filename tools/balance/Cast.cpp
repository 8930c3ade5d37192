#include "tools/balance/Cast.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "data/CatchRules.h"
#include "data/MegaMeter.h"
#include "data/Utils.h"
#include "tools/balance/Column.h"
#include "tools/balance/LabRandom.h"

namespace lab {
namespace {

// The game tests the hook every frame; every second frame is as good here: neither hook nor
// object moves half a box between two tests.
constexpr double kFrame = 1.0 / 30;
constexpr int kFramesPerLook = 6;
constexpr double kLookSeconds = kFramesPerLook * kFrame;
static_assert(kLookSeconds > kSteerInterval - 1e-9 && kLookSeconds < kSteerInterval + 1e-9);

struct SwimHull {
    float minX, maxX, minY, maxY;
    void add(float x, float y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
};

bool overlaps(const SteerBox& a, const SteerBox& b) {
    return std::fabs(a.x - b.x) <= a.halfWidth + b.halfWidth &&
           std::fabs(a.y - b.y) <= a.halfHeight + b.halfHeight;
}

}  // namespace

// The moving parts of one cast: the clock since the tap, the hook, the line's room and coins,
// the Mega run.
class CastModel::Cast {
  public:
    Cast(CastModel& model, float length, int32_t strength, int32_t mega)
        : model_(model),
          mega_(mega),
          ascentStart_(kDescentDelay + length / 200 * 3),
          ascentSeconds_(length / 200 * 24),
          perAscentSecond_(1 / ascentSeconds_),
          fromY_(columnY(length)),
          toY_(columnRestY() + kScreenHeight),
          hookHalf_(model.sizes_.hook()),
          hookLift_((1 - 2 * kHookAnchorY) * hookHalf_.height) {
        cast_.capacity = strength;
        startMega();
    }

    float hookStartY() const { return hookAt(ascentStart_).y; }

    // The seconds from the tap until the catch is up.
    double run() {
        double t = ascentStart_;
        const double end = ascentStart_ + ascentSeconds_;
        float hookX = kHookLaunchX;
        size_t lowest = 0;
        while (t < end && lineHasRoom(cast_.capacity)) {
            const double look = t;
            const Look sight = lookAt(look, std::min(look + kLookSeconds, end), hookX, lowest);
            // From the look on the finger moves the hook toward the target at its speed; the
            // frames only sample that move, so with nothing near and no Mega meter moving the
            // look's last frame is all there is to know.
            const float fromX = hookX;
            auto steer = [&](double at) {
                return steerHookX(fromX, sight.targetX, static_cast<float>(at - look),
                                  kScreenWidth);
            };
            if (!sight.near && megaIdle()) {
                t = std::min(look + kLookSeconds, end);
                hookX = steer(t);
                continue;
            }
            for (int frame = 1; frame <= kFramesPerLook && t < end && lineHasRoom(cast_.capacity);
                 ++frame) {
                t = std::min(look + frame * kFrame, end);
                hookX = steer(t);
                if (sight.near) {
                    catchAt(t, hookX);
                } else {
                    applyMega(t);
                }
            }
        }
        return land(t);
    }

  private:
    // The hook's box in the column, x aside, at a time of the ascent.
    SteerBox hookAt(double t) const {
        const double f = std::clamp((t - ascentStart_) * perAscentSecond_, 0.0, 1.0);
        const float columnAt = static_cast<float>(fromY_ + (toY_ - fromY_) * f);
        const float anchorY = kHookScreenY - columnAt;
        return {0, anchorY + hookLift_, hookHalf_.width, hookHalf_.height};
    }

    // Swimming sprites stand on their bottom-left corner.
    SteerBox boxOf(uint32_t index, double t) {
        const SwimPoint p = model_.water_.positionAt(index, t);
        const Swimmer& s = model_.water_.swimmer(index);
        return {p.x + s.half.width, p.y + s.half.height, s.half.width, s.half.height};
    }

    // Skips the objects the hook has risen past for good; they lie deepest first.
    void passBelow(const SteerBox& hook, size_t& lowest) const {
        while (lowest < model_.order_.size()) {
            if (model_.swimmerAt(lowest).high >= hook.y - hook.halfHeight) break;
            ++lowest;
        }
    }

    struct Look {
        float targetX;
        bool near;  // an object may touch the hook before the next look
    };

    // One look of the player at time t: the steering rule over the wanted objects in sight,
    // and which objects may touch the hook before the look at `next`. Objects lie lowest
    // first, so the walk stops once none further up matters.
    Look lookAt(double t, double next, float hookX, size_t& lowest) {
        // The hook at the last look's next is the hook now.
        SteerBox hook = t == laterAt_ ? later_ : hookAt(t);
        hook.x = hookX;
        const SteerBox later = hookAt(next);
        laterAt_ = next;
        later_ = later;
        const float reachTop = later.y + later.halfHeight;
        const float sight = std::max(reachTop, hook.y + hook.halfHeight + kSteerLookAhead);
        if (sight >= model_.nextFillY_) model_.fillUpTo(sight, lowest);
        passBelow(hook, lowest);
        const float hookBottom = hook.y - hook.halfHeight, hookTop = hook.y + hook.halfHeight;
        // Room for every swimmer is kept: no growth to check in the walk.
        InReach* inReach = model_.inReach_.data();
        inReachCount_ = 0;
        TargetChoice choice(hook);
        float targetX = hookX;
        float soonest = kSteerLookAhead;
        const uint64_t* order = model_.order_.data();
        const uint8_t* caught = model_.caught_.data();
        CastWater& water = model_.water_;
        const size_t count = model_.order_.size();
        for (size_t i = lowest; i < count; ++i) {
            const uint32_t index = slotOf(order[i]);
            const Swimmer& s = water.swimmer(index);
            const bool reached = s.low <= reachTop;
            if (!reached && s.low - hookTop > soonest) break;
            if (caught[index] != 0 || (!s.wanted && (!reached || s.high < hookBottom))) continue;
            const SteerBox box = boxOf(index, t);
            if (reached && s.high >= hookBottom) inReach[inReachCount_++] = {index, box};
            if (!s.wanted) continue;
            if (choice.consider(box)) targetX = box.x;
            if (box.y + box.halfHeight >= hookBottom) {
                soonest = std::min(soonest, std::max(0.0f, box.y - box.halfHeight - hookTop));
            }
        }
        return {targetX, findNear(hook, targetX, reachTop, t, next)};
    }

    // Keeps the swimmers in reach that may meet the hook while the finger moves it toward
    // targetX until `next` and the hook rises until its top is at reachTop: those whose box,
    // wherever it goes on its path until then, comes near enough; true when there is any.
    bool findNear(const SteerBox& hook, float targetX, float reachTop, double t, double next) {
        const float reach = kFingerSpeed * static_cast<float>(next - t);
        const float left = std::min(hook.x, std::max(targetX, hook.x - reach));
        const float right = std::max(hook.x, std::min(targetX, hook.x + reach));
        const float hookBottom = hook.y - hook.halfHeight;
        // A unit to spare covers the rounding of the frames' positions.
        constexpr float kSpare = 1;
        Near* near = model_.near_.data();
        nearCount_ = 0;
        for (size_t i = 0; i < inReachCount_; ++i) {
            const InReach& r = model_.inReach_[i];
            const SteerBox& box = r.box;
            const SwimHull where = hullOf(r.index, box, t, next);
            const float aside = std::max({0.0f, left - where.maxX, where.minX - right});
            const float width = box.halfWidth + hook.halfWidth + kSpare;
            if (aside > width) continue;
            const float bottom = where.minY - box.halfHeight - kSpare;
            const float top = where.maxY + box.halfHeight + kSpare;
            if (bottom > reachTop || top < hookBottom) continue;
            near[nearCount_++] = {r.index, bottom, top, where.minX - width, where.maxX + width};
        }
        return nearCount_ > 0;
    }

    // Where the centre of a swimmer's box goes from t (where it is `box`) until `next`: a leg
    // moves it one way, so its ends and the turns between bound it.
    SwimHull hullOf(uint32_t index, const SteerBox& box, double t, double next) {
        const SwimPoint end = model_.water_.positionAt(index, next);
        const SwimPath& path = model_.water_.pathOf(index);
        const Swimmer& s = model_.water_.swimmer(index);
        SwimHull hull{box.x, box.x, box.y, box.y};
        hull.add(end.x + s.half.width, end.y + s.half.height);
        if (path.count > 0 && path.legsPerSecond > 0) {
            const auto count = static_cast<uint32_t>(path.count);
            const auto from = static_cast<uint32_t>(t * path.legsPerSecond);
            const auto to = static_cast<uint32_t>(next * path.legsPerSecond);
            for (uint32_t leg = from; leg < to && leg < from + count; ++leg) {
                const SwimLeg& turn = path.legs[leg % count];
                hull.add(turn.x + s.half.width, turn.y + s.half.height);
            }
        }
        return hull;
    }

    // The objects near at the last look that the hook touches now.
    void catchAt(double t, float hookX) {
        if (!megaIdle()) applyMega(t);
        SteerBox hook = hookAt(t);
        hook.x = hookX;
        for (size_t i = 0; i < nearCount_; ++i) {
            const Near& n = model_.near_[i];
            if (!lineHasRoom(cast_.capacity)) return;
            uint8_t& caught = model_.caught_[n.index];
            // Where its box may be until the next look: most near objects are not level with
            // the hook yet, or still aside.
            if (caught != 0 || n.bottom > hook.y + hook.halfHeight ||
                n.top < hook.y - hook.halfHeight || hookX < n.left || hookX > n.right ||
                !overlaps(hook, boxOf(n.index, t))) {
                continue;
            }
            caught = 1;
            take(*model_.water_.swimmer(n.index).row, t);
        }
    }

    // The hand's part of a catch: the room on the line and the meter. What the player caught
    // before (a species' first catch is celebrated) and the word hunt are settled afterwards.
    void take(const FishInfo& row, double t) {
        const bool megaRun = megaRunActive(megaEnd_);
        model_.book_.take(&row, megaRun);
        const CatchResult result = catchObject(cast_, &row, 1, megaRun);
        if (result.move == CatchMove::ToMega) {
            model_.flights_.push_back({t + kMegaFlightSeconds, result.megaDelta});
            megaIdle_ = false;
        }
    }

    void startMega() {
        model_.flights_.clear();
        stepMeter(0, 0);
        noteMega();
    }

    // A refresh (as the cast starts) or a flight's step, on the game's rule; the book keeps
    // every step, those a run refuses too: another start of the meter may have no run then.
    void stepMeter(int delta, double t) {
        model_.book_.step(delta, megaRunActive(megaEnd_));
        const MegaStep step = stepMega(mega_, delta, megaRunActive(megaEnd_));
        if (step.ignored) return;
        mega_ = step.progress;
        if (step.startsRun) {
            megaEnd_ = t + kMegaRunSeconds;
            model_.book_.runBegins();
        }
    }

    // No run and nothing on its way to the meter: the frames can pass without it.
    bool megaIdle() const { return megaIdle_; }
    void noteMega() { megaIdle_ = megaEnd_ == 0 && model_.flights_.empty(); }

    // Flights that reached the meter by now move it; a run that is over ends.
    void applyMega(double t) {
        if (megaRunOver(megaEnd_, t)) {
            megaEnd_ = 0;
            mega_ = 0;
            model_.book_.runEnds();
        }
        auto& flights = model_.flights_;
        for (size_t i = 0; i < flights.size();) {
            if (flights[i].at > t) {
                ++i;
                continue;
            }
            stepMeter(flights[i].delta, flights[i].at);
            flights[i] = flights.back();
            flights.pop_back();
        }
        noteMega();
    }

    double land(double t) {
        const double f = std::clamp((t - ascentStart_) / ascentSeconds_, 0.0, 1.0);
        const float columnAt = static_cast<float>(fromY_ + (toY_ - fromY_) * f);
        const double seconds = t + metersAt(columnAt) / 200;
        model_.book_.landing();
        applyMega(seconds + kMegaFlightSeconds);
        // Every run is over before the catch show ends (it lasts longer than a run).
        if (megaRunActive(megaEnd_)) {
            mega_ = 0;
            model_.book_.runEnds();
        }
        return seconds;
    }

    CastModel& model_;
    int32_t mega_;
    double ascentStart_, ascentSeconds_, perAscentSecond_;
    double fromY_, toY_;
    HalfSize hookHalf_;
    float hookLift_;  // from the hook's anchor to its box's centre
    CastState cast_;
    double megaEnd_ = 0;
    bool megaIdle_ = true;
    double laterAt_ = -1;  // the time of later_, the hook at the last look's next
    SteerBox later_;
    size_t inReachCount_ = 0, nearCount_ = 0;
};

CastModel::CastModel(Utils& utils, const ObjectSizes& sizes)
    : utils_(utils), sizes_(sizes), rules_(utils, sizes) {}

void CastModel::meet(const std::vector<uint64_t>& keys, std::vector<uint64_t>& out) const {
    for (const uint64_t key : keys) {
        const Swimmer& s = water_.swimmer(slotOf(key));
        // Deeper than the hook ever goes, even on the highest turn of a path; or a die when no
        // letter is wanted.
        if (s.start.y + 80 + 2 * s.half.height < deepestY_ || (s.die && !die_)) continue;
        out.push_back(key);
    }
}

void CastModel::makeRoom() {
    // Room for every swimmer of the water: no growth to check in the walk.
    const size_t count = water_.swimmerCount();
    if (caught_.size() < count) caught_.resize(count, 0);
    if (inReach_.size() < count) {
        inReach_.resize(count);
        near_.resize(count);
    }
}

void CastModel::startWater(float hookStartY, bool die) {
    deepestY_ = hookStartY - 2 * sizes_.hook().height;
    // No band lies below what the hook can meet: a meter to spare for rounding.
    deepestMeters_ = metersAt(-(deepestY_ - 80 - 2 * rules_.tallestHalf)) + 1;
    die_ = die;
    nextFill_ = 0;
    nextFillY_ = rules_.fillY.empty() ? kNever : rules_.fillY[0];
    order_.clear();
    meet(water_.looseKeys(), order_);
    std::fill(caught_.begin(), caught_.end(), 0);
    makeRoom();
}

void CastModel::fillUpTo(float y, size_t lowest) {
    added_.clear();
    bool filled = false;
    for (; nextFill_ < rules_.bandOrder.size(); ++nextFill_) {
        const auto band = static_cast<size_t>(rules_.bandOrder[nextFill_]);
        if (rules_.fillY[nextFill_] > y) break;
        if (rules_.table.bandTops[band] > deepestMeters_) continue;
        meet(water_.bandKeys(nextFill_), added_);
        filled = true;
    }
    nextFillY_ = nextFill_ < rules_.fillY.size() ? rules_.fillY[nextFill_] : kNever;
    if (!filled) return;
    makeRoom();
    std::sort(added_.begin(), added_.end());
    // The swimmers passed below stay where they are; the rest take the new ones in order.
    merged_.clear();
    std::merge(order_.begin() + static_cast<std::ptrdiff_t>(lowest), order_.end(), added_.begin(),
               added_.end(), std::back_inserter(merged_));
    order_.resize(lowest);
    order_.insert(order_.end(), merged_.begin(), merged_.end());
}

WalkEnd CastModel::walk(uint64_t seed, const WalkKey& key, int32_t mega) {
    const uint64_t drawn = waterSeed(seed, key.length, key.strength, key.visit);
    if (!water_.isOf(drawn)) water_.reset(rules_, drawn);
    book_.begin();
    Cast cast(*this, static_cast<float>(key.length), key.strength, mega);
    startWater(cast.hookStartY(), key.die);
    const double seconds = cast.run();
    return book_.end(key, mega, seconds);
}

// What the walk's catches bring this player: the coins and the celebration (a species' first
// catch is celebrated), the word hunt's letter.
CastOutcome CastModel::settle(int32_t strength, const WalkEnd& walk,
                              std::vector<uint8_t>& caughtById) {
    if (caughtById.size() < rules_.rowById.size()) caughtById.resize(rules_.rowById.size(), 0);
    CastState cast;
    cast.capacity = strength;
    CastOutcome outcome;
    for (size_t i = 0; i < walk.takeCount; ++i) {
        const Take& take = walk.takes[i];
        const FishInfo& row = *take.row;
        uint8_t& before = caughtById[static_cast<size_t>(std::max(row.id, 0))];
        const CatchResult result = catchObject(cast, &row, before, take.megaRun);
        before = 1;
        ++outcome.caught;
        ++outcome.byKind[static_cast<size_t>(std::clamp(row.kind, 0, kFishKindCount))];
        if (result.move == CatchMove::ToWordHunt && utils_.takeNextLetter()) {
            outcome.wordCompleted = true;
        }
    }
    // The meter as the walk moved it, through the game's own commands.
    GameState& state = GameState::shared();
    for (size_t i = 0; i < walk.moveCount; ++i) {
        const MeterMove& move = walk.moves[i];
        if (move.endsRun) {
            state.endMegaRun();
        } else if (!move.runActive) {
            state.stepMega(move.delta, false);
        }
    }
    outcome.amount = cast.amount;
    outcome.celebrate = cast.celebrate;
    outcome.seconds = walk.seconds;
    return outcome;
}

CastOutcome CastModel::play(uint64_t seed, int32_t length, int32_t strength, int visit,
                            std::vector<uint8_t>& caughtById) {
    const WalkKey key{length, strength, visit, utils_.getNextLetter() != 0};
    std::optional<WalkEnd> played = book_.find(key, utils_.mega);
    if (!played) played = walk(seed, key, utils_.mega);
    return settle(strength, *played, caughtById);
}

}  // namespace lab
