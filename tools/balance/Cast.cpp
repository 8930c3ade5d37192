#include "tools/balance/Cast.h"

#include <algorithm>
#include <cmath>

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
static_assert(kFramesPerLook * kFrame > kSteerInterval - 1e-9 &&
              kFramesPerLook * kFrame < kSteerInterval + 1e-9);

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
            const float targetX = chooseX(t, hookX, lowest);
            const double look = std::min(t + kFramesPerLook * kFrame, end);
            if (!anyNear(t, look, hookX, lowest)) {
                // Nothing to touch until the next look: the finger just moves on.
                hookX = steerHookX(hookX, targetX, static_cast<float>(look - t), kScreenWidth);
                t = look;
                applyMega(t);
                continue;
            }
            for (int frame = 1; frame <= kFramesPerLook && t < end && lineHasRoom(cast_.capacity);
                 ++frame) {
                t = std::min(t + kFrame, end);
                hookX = steerHookX(hookX, targetX, static_cast<float>(kFrame), kScreenWidth);
                catchAt(t, hookX, lowest);
            }
        }
        return land(t);
    }

  private:
    // The hook's box in the column, x aside, at a time of the ascent.
    SteerBox hookAt(double t) const {
        const double f = std::clamp((t - ascentStart_) / ascentSeconds_, 0.0, 1.0);
        const float columnAt = static_cast<float>(fromY_ + (toY_ - fromY_) * f);
        const HalfSize half = model_.sizes_.hook();
        const float anchorY = kHookScreenY - columnAt;
        return {0, anchorY + (1 - 2 * kHookAnchorY) * half.height, half.width, half.height};
    }

    // Swimming sprites stand on their bottom-left corner.
    SteerBox boxOf(const Swimmer& s, double t) const {
        const SwimPoint p = swimPosition(s.path, s.start, t);
        return {p.x + s.half.width, p.y + s.half.height, s.half.width, s.half.height};
    }

    // Skips the objects the hook has risen past for good; they lie deepest first.
    void passBelow(const SteerBox& hook, size_t& lowest) const {
        const auto& swimmers = model_.swimmers_;
        while (lowest < swimmers.size()) {
            const Swimmer& s = swimmers[lowest];
            if (s.high >= hook.y - hook.halfHeight) break;
            ++lowest;
        }
    }

    // Whether an object that is still there may touch the hook between the two times: near
    // enough in height, and not so far aside that neither the finger nor the object closes the
    // gap in time.
    bool anyNear(double from, double to, float hookX, size_t lowest) const {
        const SteerBox start = hookAt(from), stop = hookAt(to);
        const float bottom = start.y - start.halfHeight, top = stop.y + stop.halfHeight;
        const auto span = static_cast<float>(to - from);
        for (size_t i = lowest; i < model_.swimmers_.size(); ++i) {
            const Swimmer& s = model_.swimmers_[i];
            if (s.low > top) break;
            if (s.caught || s.high < bottom) continue;
            const SteerBox box = boxOf(s, from);
            const float gap = std::fabs(box.x - hookX) - box.halfWidth - start.halfWidth;
            if (gap <= (kFingerSpeed + s.topSpeed) * span) return true;
        }
        return false;
    }

    // The steering rule over the wanted objects in sight. They lie lowest first, so the walk
    // stops once none further up can come sooner than the best so far.
    float chooseX(double t, float hookX, size_t& lowest) {
        SteerBox hook = hookAt(t);
        hook.x = hookX;
        passBelow(hook, lowest);
        auto& seen = model_.seen_;
        seen.clear();
        const float hookTop = hook.y + hook.halfHeight;
        float soonest = kSteerLookAhead;
        for (size_t i = lowest; i < model_.swimmers_.size(); ++i) {
            const Swimmer& s = model_.swimmers_[i];
            if (s.low - hookTop > soonest) break;
            if (s.caught || !s.wanted) continue;
            const SteerBox box = boxOf(s, t);
            seen.push_back({box, s.row->kind, s.row->coinValue});
            const float bottom = box.y - box.halfHeight;
            if (box.y + box.halfHeight >= hook.y - hook.halfHeight) {
                soonest = std::min(soonest, std::max(0.0f, bottom - hookTop));
            }
        }
        const int target = chooseTarget(hook, seen.data(), seen.size());
        return target < 0 ? hookX : seen[static_cast<size_t>(target)].box.x;
    }

    void catchAt(double t, float hookX, size_t& lowest) {
        applyMega(t);
        SteerBox hook = hookAt(t);
        hook.x = hookX;
        passBelow(hook, lowest);
        auto& swimmers = model_.swimmers_;
        for (size_t i = lowest; i < swimmers.size() && lineHasRoom(cast_.capacity); ++i) {
            Swimmer& s = swimmers[i];
            if (s.low > hook.y + hook.halfHeight) break;
            if (s.caught || !overlaps(hook, boxOf(s, t))) continue;
            s.caught = true;
            take(*s.row, t);
        }
    }

    void take(const FishInfo& row, double t) {
        // Catch counts only decide "NEW!" and a celebration, never coins: the lab keeps none.
        const CatchResult result = catchObject(cast_, &row, 1, megaRunActive(megaEnd_));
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
        const MegaStep step = stepMega(model_.utils_.mega, delta, megaRunActive(megaEnd_));
        if (step.ignored) return;
        model_.utils_.mega = step.progress;
        if (step.startsRun) megaEnd_ = t + kMegaRunSeconds;
    }

    // Flights that reached the meter by now move it; a run that is over ends.
    void applyMega(double t) {
        if (megaRunOver(megaEnd_, t)) {
            megaEnd_ = 0;
            model_.utils_.mega = 0;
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
        if (megaRunActive(megaEnd_)) model_.utils_.mega = 0;
        outcome_.amount = cast_.amount;
        return outcome_;
    }

    CastModel& model_;
    double ascentStart_, ascentSeconds_;
    double fromY_, toY_;
    CastState cast_;
    double megaEnd_ = 0;
    CastOutcome outcome_;
};

CastModel::CastModel(Utils& utils, const ObjectSizes& sizes)
    : utils_(utils), sizes_(sizes),
      table_(makePopulationTable(utils.fishInfo, utils.kindStats, kMaxMeters)) {
    for (const FishInfo& row : utils.fishInfo) {
        const auto id = static_cast<size_t>(std::max(row.id, 0));
        if (halfById_.size() <= id) halfById_.resize(id + 1);
        halfById_[id] = sizes.of(row);
    }
}

// The heights the object's box reaches and its top speed along its path.
void CastModel::boundPath(Swimmer& s) {
    SwimPoint from = s.start;
    for (int i = 0; i < s.path.count; ++i) {
        const SwimLeg& leg = s.path.legs[static_cast<size_t>(i)];
        s.low = std::min(s.low, leg.y);
        s.high = std::max(s.high, leg.y);
        // An eased leg peaks at pi / 2 times its mean speed.
        const float speed = std::hypot(leg.x - from.x, leg.y - from.y) / s.path.legTime;
        s.topSpeed = std::max(s.topSpeed, leg.eased ? speed * 1.5708f : speed);
        from = {leg.x, leg.y};
    }
    // After the first round the first leg starts where the last one ended.
    const SwimLeg& first = s.path.legs[0];
    const float back = std::hypot(first.x - from.x, first.y - from.y) / s.path.legTime;
    s.topSpeed = std::max(s.topSpeed, back * 1.5708f);
    s.high += 2 * s.half.height;
}

void CastModel::prepare(float hookStartY, char letter, RandomInts& random) {
    populateWater(table_, kMaxMeters, static_cast<int>(kScreenWidth), letter, random, placements_);
    swimmers_.clear();
    for (const Placement& p : placements_) {
        if (p.background) continue;
        const FishInfo* row = utils_.getFishInfo(p.id);
        const float y = -columnY(static_cast<float>(p.depth));
        const HalfSize half = halfById_[static_cast<size_t>(p.id)];
        // Deeper than the hook ever goes, even on the highest turn of a path.
        if (y + 80 + 2 * half.height < hookStartY - 2 * sizes_.hook().height) continue;
        const bool mirrored = p.letter == 0 && p.direction < 0;
        Swimmer s{row, half, {p.x, y},
                  swimPath(row->moveStyle, swimSeconds(p.draws, false), p.draws.spanPercent,
                           2 * half.width, mirrored, y),
                  y, y, 0, isWanted(row->kind, row->coinValue), false};
        boundPath(s);
        swimmers_.push_back(s);
    }
    std::sort(swimmers_.begin(), swimmers_.end(),
              [](const Swimmer& a, const Swimmer& b) { return a.low < b.low; });
}

CastOutcome CastModel::play(float length, int32_t strength, RandomInts& random) {
    Cast cast(*this, length, strength);
    prepare(cast.hookStartY(), utils_.getNextLetter(), random);
    return cast.run();
}

}  // namespace lab
