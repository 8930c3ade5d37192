#include "desktop/Soak.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <random>

#include "data/CatchRules.h"
#include "data/CollectRules.h"
#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "desktop/CoinLedger.h"
#include "desktop/Session.h"

namespace desktop {
namespace {

using WallClock = std::chrono::steady_clock;

// The design size that Session gives the director; random touches are spread over this area.
constexpr double kDesignWidth = 640, kDesignHeight = 1136;
constexpr double kMemoryCheckSeconds = 5 * 60;
constexpr int32_t kMegaMultiplier = 10;
constexpr double kMaxOfflineMinutes = 1440;

// Linux reports ru_maxrss in kilobytes. It is the peak since the process began, so it never falls.
long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// The most one payout can add by the game's rules: the best object of the table at ten times
// its value in a Mega run, on every slot of the line, five times after a video; or the word
// prize, or a day's offline earnings, after a video too.
int64_t largestPayout(Utils& utils) {
    // With a best value of 100 and 6 slots a cast comes to 100 * 10 * 6 = 6000. The largest of
    // cast, word prize and offline earnings is then multiplied once for the video. 64-bit
    // arithmetic keeps the limit itself from overflowing an int.
    int64_t best = 0;
    for (const FishInfo& row : utils.fishInfo) best = std::max<int64_t>(best, row.coinValue);
    const int64_t slots = utils.getStepVal(kStrengthUpgrade, 0, 0);
    const int64_t cast = best * kMegaMultiplier * slots;
    const int64_t offline =
        static_cast<int64_t>(kMaxOfflineMinutes * utils.getStepVal(kOfflineUpgrade, 0, 0)) +
        readKey(keys::offlineAccu);
    return std::max({cast, int64_t{kWordHuntPrize}, offline}) * kVideoMultiplier;
}

// Random play from one seed.
class Player {
  public:
    explicit Player(uint64_t seed) : random_(seed) {}

    // One roll chooses the step: 2 % back, 8 % a tap anywhere, 4 % a tap on the boat, 2 % a drag,
    // and the remaining 84 % one plain frame. A step may thus run no frame (back), one, or as many
    // as a drag lasts, 5 to 44.
    void act(Session& game) {
        const double roll = unit();
        if (roll < 0.02) {
            game.back();
        } else if (roll < 0.10) {
            tap(game, at());
        } else if (roll < 0.14) {
            // Casts start from the boat's left part: taps there are the point of the game.
            tap(game,
                {static_cast<float>(60 + 200 * unit()), static_cast<float>(580 + 120 * unit())});
        } else if (roll < 0.16) {
            drag(game, at(), at(), 5 + static_cast<int>(40 * unit()));
        } else {
            game.frame();
        }
    }

  private:
    double unit() { return std::uniform_real_distribution<double>(0, 1)(random_); }
    engine::Vec2 at() {
        return {static_cast<float>(kDesignWidth * unit()),
                static_cast<float>(kDesignHeight * unit())};
    }
    static void tap(Session& game, engine::Vec2 where) {
        game.touch(engine::TouchPhase::Began, where);
        // The frame between the two phases lets the game run once with the finger down.
        game.frame();
        game.touch(engine::TouchPhase::Ended, where);
    }
    static void drag(Session& game, engine::Vec2 from, engine::Vec2 to, int frames) {
        game.touch(engine::TouchPhase::Began, from);
        for (int i = 1; i <= frames; ++i) {
            game.frame();
            // Moves in equal parts and ends exactly on the target: with 5 frames the finger is at
            // 0.2, 0.4, 0.6, 0.8 and 1.0 of the way.
            game.touch(engine::TouchPhase::Moved, from + (to - from) * (float(i) / frames));
        }
        game.touch(engine::TouchPhase::Ended, to);
    }

    std::mt19937_64 random_;
};

struct Tally {
    int64_t frames = 0, casts = 0, errors = 0, restarts = 0;
    long megabytesAtCheck = 0;
};

// Checks the balance after a step of play; reports what breaks the rules: a balance that moved
// by anything but what the commands reported, a fall without a price, a negative balance, and
// payouts that add more at once than the game's rules can bring (purchases aside).
class CoinWatch {
  public:
    CoinWatch(Tally& tally, std::ostream& out) : tally_(tally), out_(out) {}

    // After the game started on its data folder.
    void reset() {
        ledger_.reset();
        plays_ = readKey(keys::numPlays);
        gained_ = ledger_.gained() - ledger_.purchased();
    }
    void check() {
        for (const std::string& fault : ledger_.check()) this->fault(fault);
        const int coins = readKey(keys::coins);
        const int plays = readKey(keys::numPlays);
        tally_.casts += std::max(0, plays - plays_);
        if (coins < 0) fault("the balance is negative: " + std::to_string(coins));
        const int64_t gained = ledger_.gained() - ledger_.purchased();
        const int64_t most = largestPayout(*Utils::sharedUtils());
        if (gained - gained_ > most) {
            fault("the payouts added " + std::to_string(gained - gained_) +
                  " at once, more than the " + std::to_string(most) + " one payout can bring");
        }
        gained_ = gained;
        plays_ = plays;
    }
    const CoinLedger& ledger() const { return ledger_; }

  private:
    void fault(const std::string& what) {
        ++tally_.errors;
        out_ << "soak: frame " << tally_.frames << ", cast " << tally_.casts << ": " << what
             << "\n";
    }

    Tally& tally_;
    std::ostream& out_;
    CoinLedger ledger_;
    int plays_ = 0;
    int64_t gained_ = 0;
};

}  // namespace

int runSoak(const Options& options, double wallSeconds, std::ostream& out) {
    Player player(options.seed.value_or(1));
    Tally tally;
    CoinWatch watch(tally, out);
    const auto start = WallClock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(WallClock::now() - start).count(); };
    bool memoryChecked = false;
    while (elapsed() < wallSeconds) {
        Session game(options);
        std::string error;
        if (!game.start(error)) {
            out << "soak: the game does not start: " << error << "\n";
            return 1;
        }
        // The desktop host's store sells what the random taps buy in the shop.
        game.setHostAutomatic(true);
        watch.reset();
        while (!game.isEnded() && elapsed() < wallSeconds) {
            player.act(game);
            ++tally.frames;
            watch.check();
            if (!memoryChecked && elapsed() >= kMemoryCheckSeconds) {
                tally.megabytesAtCheck = peakMegabytes();
                memoryChecked = true;
            }
        }
        if (game.isEnded()) ++tally.restarts;
    }
    out << "soak: " << static_cast<int64_t>(elapsed()) << " s, " << tally.frames << " steps ("
        << tally.frames / 60 << " s of play), " << tally.casts << " casts, " << tally.restarts
        << " restarts after a quit, " << tally.errors << " errors; peak memory "
        << (memoryChecked ? std::to_string(tally.megabytesAtCheck) + " MB at 5 min, " : "")
        << peakMegabytes() << " MB at the end; coins gained " << watch.ledger().gained()
        << " (purchased " << watch.ledger().purchased() << "), spent " << watch.ledger().spent()
        << "\n";
    return tally.errors == 0 ? 0 : 1;
}

}  // namespace desktop
