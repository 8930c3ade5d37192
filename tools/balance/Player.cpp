/*
 * Plays a simulated player's life on the game's own data: casts, pay, purchases and, if asked,
 * days with an absence between them. A life starts from a fresh installation, because Utils,
 * GameState, the store and the clock are shared by the whole process; two lives therefore cannot
 * run at once in it. The cast's outcome gives time and coins, the coins are paid into the game
 * state, the shop spends them, and the milestones and a sample are noted after that.
 */
#include "tools/balance/Player.h"

#include <string>
#include <vector>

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

// One life, good for a single play(), which moves the runs out. It keeps references to the model
// and the settings, so both must outlive it.
class Life {
  public:
    Life(CastModel& model, const PlaySettings& settings, uint64_t seed)
        : model_(model),
          settings_(settings),
          utils_(*Utils::sharedUtils()),
          seed_(seed),
          random_(seed),
          milestones_(utils_) {}

    PlayerRun play() {
        while (!atLastStep() && casts_ < settings_.castLimit) {
            if (settings_.offlineHoursPerDay > 0) startDay();
            // A cast begun before the day's end is played out. With 30 minutes a day that starts
            // at 0 s, a cast beginning at 1790 s still counts and the next one waits for the
            // following day.
            const double dayEnd = seconds_ + settings_.playMinutesPerDay * 60;
            while (!atLastStep() && casts_ < settings_.castLimit &&
                   (settings_.offlineHoursPerDay <= 0 || seconds_ < dayEnd)) {
                cast();
            }
            if (settings_.offlineHoursPerDay > 0) {
                // The absence moves the clock but not seconds_, which counts time of play alone.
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
    // Adds up credits and ignores what purchases take, so earned_ never falls.
    void earn(const ProgressChange& paid) {
        if (paid.credit > 0) earned_ += paid.credit;
    }

    // The offline coins of the absence, collected as the day's play begins.
    void startDay() {
        // The offer is read before it is collected because the multiplier depends on it: an offer
        // of zero is not multiplied. The first day comes here too, before any absence.
        const int32_t offer = utils_.getOfflineVal();
        earn(GameState::shared().collectOffline(offer, multiplier(offer), minutes()));
        buy();
    }
    float minutes() const { return utils_.lowresMinutes(); }

    void cast() {
        const int32_t length = utils_.getStepVal(kLengthUpgrade, 0, 0);
        const int32_t strength = utils_.getStepVal(kStrengthUpgrade, 0, 0);
        // A purchase that changes either value restarts the visit count: three casts with the same
        // pair are visits 0, 1 and 2, and the first cast after the change is visit 0 again. The
        // water's seed is made from these three numbers.
        if (length != length_ || strength != strength_) {
            length_ = length;
            strength_ = strength;
            visit_ = 0;
        }
        const CastOutcome outcome = model_.play(seed_, length, strength, visit_++, caughtById_);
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
        // Counted after the shopping, so the sample includes the steps this cast paid for.
        const int steps = utils_.getCurStep(kLengthUpgrade) + utils_.getCurStep(kStrengthUpgrade);
        run_.samples.push_back({seconds_, earned_, static_cast<int16_t>(steps)});
    }

    // The tracker is told after every shopping round, even when nothing was bought.
    void buy() { milestones_.afterShopping(shop(utils_, settings_.policy) > 0, casts_, seconds_); }

    CastModel& model_;
    const PlaySettings& settings_;
    Utils& utils_;
    uint64_t seed_;
    LabRandom random_;  // the collect's rolls; each cast's water draws from its own
    MilestoneTracker milestones_;
    PlayerRun run_;
    std::vector<uint8_t> caughtById_;  // the species caught before
    int32_t length_ = 0, strength_ = 0;
    int visit_ = 0;  // casts with this line and room before this one
    int casts_ = 0;
    double seconds_ = 0;
    int64_t earned_ = 0;
};

// The reset must come before Life is built, as its constructor already hands Utils to the
// milestone tracker.
PlayerRun playLife(CastModel& model, const PlaySettings& settings, uint64_t seed) {
    freshInstall(*Utils::sharedUtils());
    return Life(model, settings, seed).play();
}

}  // namespace

// The store is emptied before load(), which would otherwise bring back the previous life's state.
void freshInstall(Utils& utils) {
    engine::KeyValueStore::purgeShared();
    engine::Clock::shared().useVirtual(kLabStartTime);
    GameState::shared().load();
    utils.curMap = 1;
}

PlayerRun playPlayer(CastModel& model, const PlaySettings& settings, uint64_t seed) {
    model.startPlayer();
    return playLife(model, settings, seed);
}

// startPlayer() is called once for all the lives, not between them, so that later lives can take
// walks played by earlier ones.
std::vector<PlayerRun> playLives(CastModel& model, const std::vector<PlaySettings>& each,
                                 uint64_t seed) {
    model.startPlayer();
    std::vector<PlayerRun> runs;
    for (const PlaySettings& settings : each) runs.push_back(playLife(model, settings, seed));
    return runs;
}

}  // namespace lab
