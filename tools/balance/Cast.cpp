#include "tools/balance/Cast.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <memory>

#include "data/CatchRules.h"
#include "data/MegaMeter.h"
#include "data/Utils.h"
#include "tools/balance/Column.h"

namespace lab {
namespace {

// The game tests the hook every frame; every second frame is as good here: neither hook nor
// object moves half a box between two tests.
constexpr double kFrame = 1.0 / 30;
constexpr int kFramesPerLook = 6;
constexpr double kLookSeconds = kFramesPerLook * kFrame;
static_assert(kLookSeconds > kSteerInterval - 1e-9 && kLookSeconds < kSteerInterval + 1e-9);

bool overlaps(const SteerBox& a, const SteerBox& b) {
    return std::fabs(a.x - b.x) <= a.halfWidth + b.halfWidth &&
           std::fabs(a.y - b.y) <= a.halfHeight + b.halfHeight;
}

}  // namespace

// The moving parts of one cast: the clock since the tap, the hook, the line's room and coins,
// the Mega run.
class CastModel::Cast {
  public:
    Cast(CastModel& model, float length, int32_t strength)
        : model_(model),
          ascentStart_(kDescentDelay + length / 200 * 3),
          ascentSeconds_(length / 200 * 24),
          perAscentSecond_(1 / ascentSeconds_),
          fromY_(columnY(length)),
          toY_(columnRestY() + kScreenHeight) {
        cast_.capacity = strength;
        startMega();
    }

    float hookStartY() const { return hookAt(ascentStart_).y; }

    CastOutcome run() {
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
            lookTime_ = look;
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
        const HalfSize half = model_.sizes_.hook();
        const float anchorY = kHookScreenY - columnAt;
        return {0, anchorY + (1 - 2 * kHookAnchorY) * half.height, half.width, half.height};
    }

    // Swimming sprites stand on their bottom-left corner.
    SteerBox boxOf(uint32_t index, double t) {
        const Swimmer& s = model_.swimmers_[index];
        const SwimPoint p = swimPosition(model_.pathOf(index), s.start, t);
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
    // and which objects may touch the hook before the look at `next`: near enough in height,
    // and not so far aside that the hook, on its way toward the target, and the object at its
    // top speed cannot close the gap. Objects lie lowest first, so the walk stops once none
    // further up matters.
    Look lookAt(double t, double next, float hookX, size_t& lowest) {
        SteerBox hook = hookAt(t);
        hook.x = hookX;
        const SteerBox later = hookAt(next);
        const float reachTop = later.y + later.halfHeight;
        model_.fillUpTo(std::max(reachTop, hook.y + hook.halfHeight + kSteerLookAhead), lowest);
        passBelow(hook, lowest);
        const float hookBottom = hook.y - hook.halfHeight, hookTop = hook.y + hook.halfHeight;
        const auto span = static_cast<float>(next - t);
        // Room for every swimmer is kept: no growth to check in the walk.
        SteerObject* seen = model_.seen_.data();
        InReach* inReach = model_.inReach_.data();
        size_t seenCount = 0;
        inReachCount_ = 0;
        float soonest = kSteerLookAhead;
        const uint64_t* order = model_.order_.data();
        const size_t count = model_.order_.size();
        for (size_t i = lowest; i < count; ++i) {
            const auto index = static_cast<uint32_t>(order[i]);
            const Swimmer& s = model_.swimmerAt(i);
            const bool reached = s.low <= reachTop;
            if (!reached && s.low - hookTop > soonest) break;
            if (s.caught || (!s.wanted && (!reached || s.high < hookBottom))) continue;
            const SteerBox box = boxOf(index, t);
            if (reached && s.high >= hookBottom) {
                inReach[inReachCount_++] = {index, box, s.topSpeed * span};
            }
            if (!s.wanted) continue;
            seen[seenCount++] = {box, s.row->kind, s.row->coinValue};
            if (box.y + box.halfHeight >= hookBottom) {
                soonest = std::min(soonest, std::max(0.0f, box.y - box.halfHeight - hookTop));
            }
        }
        const int target = chooseTarget(hook, seen, seenCount);
        const float targetX = target < 0 ? hookX : seen[static_cast<size_t>(target)].box.x;
        return {targetX, findNear(hook, targetX, reachTop, span)};
    }

    // Keeps the swimmers in reach that may meet the hook while the finger moves it toward
    // targetX for `span` seconds and the hook rises until its top is at reachTop; true when
    // there is any.
    bool findNear(const SteerBox& hook, float targetX, float reachTop, float span) {
        const float reach = kFingerSpeed * span;
        const float left = std::min(hook.x, std::max(targetX, hook.x - reach));
        const float right = std::max(hook.x, std::min(targetX, hook.x + reach));
        const float hookBottom = hook.y - hook.halfHeight;
        // A unit to spare covers the rounding of the frames' small steps.
        constexpr float kSpare = 1;
        Near* near = model_.near_.data();
        nearCount_ = 0;
        for (size_t i = 0; i < inReachCount_; ++i) {
            const InReach& r = model_.inReach_[i];
            const SteerBox& box = r.box;
            const float aside = std::max({0.0f, left - box.x, box.x - right});
            if (aside - box.halfWidth - hook.halfWidth > r.drift + kSpare) continue;
            const float bottom = box.y - box.halfHeight - r.drift - kSpare;
            const float top = box.y + box.halfHeight + r.drift + kSpare;
            if (bottom > reachTop || top < hookBottom) continue;
            near[nearCount_++] = {r.index,
                                  bottom,
                                  top,
                                  box.x,
                                  box.halfWidth + hook.halfWidth + kSpare,
                                  model_.swimmers_[r.index].topSpeed};
        }
        return nearCount_ > 0;
    }

    // The objects near at the last look that the hook touches now.
    void catchAt(double t, float hookX) {
        if (!megaIdle()) applyMega(t);
        SteerBox hook = hookAt(t);
        hook.x = hookX;
        for (size_t i = 0; i < nearCount_; ++i) {
            const Near& n = model_.near_[i];
            if (!lineHasRoom(cast_.capacity)) return;
            Swimmer& s = model_.swimmers_[n.index];
            // The heights its box may take since the look: most near objects are not level
            // with the hook yet.
            // Nor can it be far aside: it has moved at most its top speed since the look.
            if (s.caught || n.bottom > hook.y + hook.halfHeight ||
                n.top < hook.y - hook.halfHeight ||
                std::fabs(hookX - n.x) > n.aside + n.speed * static_cast<float>(t - lookTime_) ||
                !overlaps(hook, boxOf(n.index, t))) {
                continue;
            }
            s.caught = true;
            take(*s.row, t);
        }
    }

    void take(const FishInfo& row, double t) {
        // A species' first catch is celebrated; the counts decide nothing else.
        uint8_t& before = model_.caughtById_[static_cast<size_t>(std::max(row.id, 0))];
        const CatchResult result = catchObject(cast_, &row, before, megaRunActive(megaEnd_));
        before = 1;
        ++outcome_.caught;
        const auto kind = static_cast<size_t>(std::clamp(row.kind, 0, kFishKindCount));
        ++outcome_.byKind[kind];
        if (result.move == CatchMove::ToMega) {
            model_.flights_.push_back({t + kMegaFlightSeconds, result.megaDelta});
        } else if (result.move == CatchMove::ToWordHunt && model_.utils_.takeNextLetter()) {
            outcome_.wordCompleted = true;
        }
    }

    void startMega() {
        model_.flights_.clear();
        stepMeter(0, 0);
    }

    void stepMeter(int delta, double t) {
        bool startsRun = false;
        if (!GameState::shared().stepMega(delta, megaRunActive(megaEnd_), &startsRun).applied)
            return;
        if (startsRun) megaEnd_ = t + kMegaRunSeconds;
    }

    // No run and nothing on its way to the meter: the frames can pass without it.
    bool megaIdle() const { return megaEnd_ == 0 && model_.flights_.empty(); }

    // Flights that reached the meter by now move it; a run that is over ends.
    void applyMega(double t) {
        if (megaRunOver(megaEnd_, t)) {
            megaEnd_ = 0;
            GameState::shared().endMegaRun();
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
    }

    CastOutcome land(double t) {
        const double f = std::clamp((t - ascentStart_) / ascentSeconds_, 0.0, 1.0);
        const float columnAt = static_cast<float>(fromY_ + (toY_ - fromY_) * f);
        outcome_.seconds = t + metersAt(columnAt) / 200;
        applyMega(outcome_.seconds + kMegaFlightSeconds);
        // Every run is over before the catch show ends (it lasts longer than a run).
        if (megaRunActive(megaEnd_)) GameState::shared().endMegaRun();
        outcome_.amount = cast_.amount;
        outcome_.celebrate = cast_.celebrate;
        return outcome_;
    }

    CastModel& model_;
    double ascentStart_, ascentSeconds_, perAscentSecond_;
    double fromY_, toY_;
    CastState cast_;
    double megaEnd_ = 0;
    double lookTime_ = 0;  // of the last look that found something near
    size_t inReachCount_ = 0, nearCount_ = 0;
    CastOutcome outcome_;
};

CastModel::CastModel(Utils& utils, const ObjectSizes& sizes)
    : utils_(utils),
      sizes_(sizes),
      table_(makePopulationTable(utils.fishInfo, utils.kindStats, kMaxMeters)) {
    for (const FishInfo& row : utils.fishInfo) {
        const auto id = static_cast<size_t>(std::max(row.id, 0));
        if (halfById_.size() <= id) {
            halfById_.resize(id + 1);
            reachById_.resize(id + 1);
            wantedById_.resize(id + 1);
            rowById_.resize(id + 1);
        }
        halfById_[id] = sizes.of(row);
        tallestHalf_ = std::max(tallestHalf_, halfById_[id].height);
        reachById_[id] = swimReach(row.moveStyle);
        wantedById_[id] = isWanted(row.kind, row.coinValue) ? 1 : 0;
        rowById_[id] = &row;
    }
    caughtById_.resize(rowById_.size());
    for (int band = 0; band < table_.bandCount; ++band) fillOrder_.push_back(band);
    std::stable_sort(fillOrder_.begin(), fillOrder_.end(), [&](int a, int b) {
        return table_.bandBottoms[static_cast<size_t>(a)] >
               table_.bandBottoms[static_cast<size_t>(b)];
    });
}

void CastModel::forgetCatches() {
    std::fill(caughtById_.begin(), caughtById_.end(), 0);
}

namespace {

// The fastest an object moves along its path: an eased leg peaks at pi / 2 times its mean
// speed, and |dx| + |dy| bounds a leg's length from above, which is all the test needs.
float topSpeedOf(const SwimPath& path, SwimPoint start) {
    const auto perSecond = static_cast<float>(path.legsPerSecond);
    auto speed = [&](SwimPoint from, const SwimLeg& leg, bool eased) {
        const float mean = (std::fabs(leg.x - from.x) + std::fabs(leg.y - from.y)) * perSecond;
        return eased ? mean * 1.5708f : mean;
    };
    float top = 0;
    SwimPoint from = start;
    for (int i = 0; i < path.count; ++i) {
        const SwimLeg& leg = path.legs[static_cast<size_t>(i)];
        top = std::max(top, speed(from, leg, leg.eased));
        from = {leg.x, leg.y};
    }
    // After the first round the first leg starts where the last one ended.
    return path.count > 0 ? std::max(top, speed(from, path.legs[0], true)) : top;
}

// Sorts by y, lowest first, then by swimmer: a float's bits, flipped so that their unsigned
// order is the number's (minus zero taken as zero), above the swimmer's index.
uint64_t orderKey(float low, size_t swimmer) {
    uint32_t bits = std::bit_cast<uint32_t>(low + 0.0f);
    bits = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    return uint64_t{bits} << 32 | static_cast<uint32_t>(swimmer);
}

}  // namespace

void CastModel::startWater(float hookStartY, char letter) {
    deepestY_ = hookStartY - 2 * sizes_.hook().height;
    // No band or bomb lies below what the hook can meet: a meter to spare for rounding.
    deepestMeters_ = metersAt(-(deepestY_ - 80 - 2 * tallestHalf_)) + 1;
    placements_.clear();
    swimmers_.clear();
    order_.clear();
    nextFill_ = 0;
    placeLooseObjects(table_, kMaxMeters, deepestMeters_, static_cast<int>(kScreenWidth), letter,
                      *random_, placements_);
    addSwimmers(0, 0);
}

void CastModel::fillUpTo(float y, size_t lowest) {
    const size_t from = placements_.size();
    for (; nextFill_ < fillOrder_.size(); ++nextFill_) {
        const auto band = static_cast<size_t>(fillOrder_[nextFill_]);
        // Its deepest object, on the lowest turn of any path.
        if (-columnY(static_cast<float>(table_.bandBottoms[band])) - 80 > y) break;
        if (table_.bandTops[band] > deepestMeters_) continue;
        placeBand(table_, static_cast<int>(band), static_cast<int>(kScreenWidth), false, *random_,
                  placements_);
    }
    if (placements_.size() > from) addSwimmers(from, lowest);
}

void CastModel::addSwimmers(size_t fromPlacement, size_t lowest) {
    added_.clear();
    for (size_t i = fromPlacement; i < placements_.size(); ++i) {
        const Placement& p = placements_[i];
        const float y = -columnY(static_cast<float>(p.depth));
        const HalfSize half = halfById_[static_cast<size_t>(p.id)];
        // Deeper than the hook ever goes, even on the highest turn of a path.
        if (y + 80 + 2 * half.height < deepestY_) continue;
        const FishInfo* row = rowById_[static_cast<size_t>(p.id)];
        const SwimReach reach = reachById_[static_cast<size_t>(p.id)];
        Swimmer& s = swimmers_.emplace_back();
        s.low = y - reach.below;
        s.high = y + reach.above + 2 * half.height;
        s.half = half;
        s.start = {p.x, y};
        s.row = row;
        s.placement = static_cast<uint32_t>(i);
        s.wanted = wantedById_[static_cast<size_t>(p.id)] != 0;
        added_.push_back(orderKey(s.low, swimmers_.size() - 1));
    }
    if (paths_.size() < swimmers_.size()) {
        paths_.resize(swimmers_.size());
        seen_.resize(swimmers_.size());
        inReach_.resize(swimmers_.size());
        near_.resize(swimmers_.size());
    }
    std::sort(added_.begin(), added_.end());
    // The swimmers passed below stay where they are; the rest take the new ones in order.
    merged_.clear();
    std::merge(order_.begin() + static_cast<std::ptrdiff_t>(lowest), order_.end(), added_.begin(),
               added_.end(), std::back_inserter(merged_));
    order_.resize(lowest);
    order_.insert(order_.end(), merged_.begin(), merged_.end());
}

const SwimPath& CastModel::pathOf(uint32_t index) {
    Swimmer& s = swimmers_[index];
    SwimPath& path = paths_[index];
    if (!s.hasPath) {
        const Placement& p = placements_[s.placement];
        const bool mirrored = p.letter == 0 && p.direction < 0;
        // Made in place: a path is too large to copy for nothing.
        std::construct_at(
            &path, swimPath(s.row->moveStyle, swimSeconds(p.draws, false), p.draws.spanPercent,
                            2 * s.half.width, mirrored, s.start.y));
        s.topSpeed = topSpeedOf(path, s.start);
        s.hasPath = true;
    }
    return path;
}

CastOutcome CastModel::play(float length, int32_t strength, LabRandom& random) {
    random_ = &random;
    Cast cast(*this, length, strength);
    startWater(cast.hookStartY(), utils_.getNextLetter());
    return cast.run();
}

}  // namespace lab
