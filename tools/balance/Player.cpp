#include "tools/balance/Player.h"

#include <string>

#include "data/CoinMath.h"
#include "data/CollectRules.h"
#include "data/UpgradeRules.h"
#include "data/Utils.h"
#include "engine/Clock.h"
#include "engine/KeyValueStore.h"
#include "tools/balance/Column.h"
#include "tools/balance/LabRandom.h"

namespace lab {
namespace {

class Life {
  public:
    Life(CastModel& model, const PlaySettings& settings, uint64_t seed)
        : model_(model),
          settings_(settings),
          utils_(*Utils::sharedUtils()),
          random_(seed),
          milestones_(utils_) {}

    PlayerRun play() {
        while (!atLastStep() && casts_ < settings_.castLimit) {
            if (settings_.offlineHoursPerDay > 0) startDay();
            const double dayEnd = seconds_ + settings_.playMinutesPerDay * 60;
            while (!atLastStep() && casts_ < settings_.castLimit &&
                   (settings_.offlineHoursPerDay <= 0 || seconds_ < dayEnd)) {
                cast();
            }
            if (settings_.offlineHoursPerDay > 0) {
                engine::Clock::shared().advance(settings_.offlineHoursPerDay * 3600);
            }
        }
        run_.marks = milestones_.marks();
        return std::move(run_);
    }

  private:
    bool atLastStep() {
        return utils_.getCurStep(kLengthUpgrade) >= kLastUpgradeStep &&
               utils_.getCurStep(kStrengthUpgrade) >= kLastUpgradeStep;
    }

    int32_t multiplier(int32_t amount) const {
        return settings_.videos && amount > 0 ? kVideoMultiplier : 1;
    }
    void earn(const ProgressChange& paid) {
        if (paid.credit > 0) earned_ += paid.credit;
    }

    // The offline coins of the absence, collected as the day's play begins.
    void startDay() {
        const int32_t offer = utils_.getOfflineVal();
        earn(GameState::shared().collectOffline(offer, multiplier(offer), minutes()));
        buy();
    }
    float minutes() const { return static_cast<float>(utils_.lowresTime() / 60); }

    void cast() {
        const float length = static_cast<float>(utils_.getStepVal(kLengthUpgrade, 0, 0));
        const int32_t strength = utils_.getStepVal(kStrengthUpgrade, 0, 0);
        const CastOutcome outcome = model_.play(length, strength, random_);
        ++casts_;
        // The collect's roll of the jingle decides the ending, as the game's.
        const int roll = outcome.celebrate ? 0 : random_.draw(0, kJingleRollMax);
        const double seconds =
            outcome.seconds + catchShowSeconds(catchIsCelebrated(roll, outcome.amount));
        seconds_ += seconds;
        engine::Clock::shared().advance(seconds);
        earn(GameState::shared().payCatch(outcome.amount, multiplier(outcome.amount)));
        if (outcome.wordCompleted)
            earn(GameState::shared().payWordPrize(multiplier(kWordHuntPrize)));
        buy();
        const int steps = utils_.getCurStep(kLengthUpgrade) + utils_.getCurStep(kStrengthUpgrade);
        run_.samples.push_back({seconds_, earned_, static_cast<int16_t>(steps)});
    }

    void buy() { milestones_.afterShopping(shop(utils_, settings_.policy) > 0, casts_, seconds_); }

    CastModel& model_;
    const PlaySettings& settings_;
    Utils& utils_;
    LabRandom random_;
    MilestoneTracker milestones_;
    PlayerRun run_;
    int casts_ = 0;
    double seconds_ = 0;
    int64_t earned_ = 0;
};

}  // namespace

void freshInstall(Utils& utils) {
    engine::KeyValueStore::purgeShared();
    engine::Clock::shared().useVirtual(kLabStartTime);
    GameState::shared().load();
    utils.curMap = 1;
}

PlayerRun playPlayer(CastModel& model, const PlaySettings& settings, uint64_t seed) {
    freshInstall(*Utils::sharedUtils());
    model.forgetCatches();
    return Life(model, settings, seed).play();
}

}  // namespace lab
