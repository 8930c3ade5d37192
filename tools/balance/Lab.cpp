/*
 * Prepares the process-wide state the game data runs on, then plays seeded players through one
 * shared CastModel. open has to succeed before anything is played, because it creates the model
 * that the play methods dereference. Each player's seed is firstSeed plus its index, so one player
 * of a batch can be played again alone by passing its own seed.
 */
#include "tools/balance/Lab.h"

#include "data/Utils.h"
#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/FolderAssetReader.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace lab {
bool Lab::open(const std::string& assetFolder, std::string& error) {
    engine::FolderAssetReader::install({assetFolder});
    // The store lives in memory and says so for every fresh player: keep the log for errors.
    engine::setLogSink([](const std::string&) {});
    // Set before the shared Utils is first asked for here, so that game data built from then on
    // runs on virtual time.
    engine::Clock::shared().useVirtual(kLabStartTime);
    if (!engine::readAsset("fish.csv", fishTable_)) {
        error = "no fish table \"fish.csv\" in " + assetFolder;
        return false;
    }
    if (!sizes_.load(error)) return false;
    Utils* utils = Utils::sharedUtils();
    // The file can be readable and still yield no species, so this is reported apart from a
    // missing table.
    if (utils->fishInfo.empty()) {
        error = "the fish table in " + assetFolder + " has no rows";
        return false;
    }
    // The model keeps references to both arguments. sizes_ is declared before model_ and so is
    // destroyed after it.
    model_ = std::make_unique<CastModel>(*utils, sizes_);
    return true;
}

// The shared data and the store belong to the process and would otherwise outlive this object.
Lab::~Lab() {
    Utils::purgeUtils();
    engine::KeyValueStore::purgeShared();
    engine::setLogSink(nullptr);
}

std::vector<PlayerRun> Lab::play(const PlaySettings& settings, int players, uint64_t firstSeed) {
    std::vector<PlayerRun> runs;
    runs.reserve(static_cast<size_t>(players));
    for (int i = 0; i < players; ++i) {
        runs.push_back(playPlayer(*model_, settings, firstSeed + static_cast<uint64_t>(i)));
    }
    return runs;
}

std::vector<std::vector<PlayerRun>> Lab::playEach(const PlaySettings& settings,
                                                  const std::vector<BuyPolicy>& policies,
                                                  int players, uint64_t firstSeed) {
    // One copy of the settings per policy, differing in nothing but the policy.
    std::vector<PlaySettings> each(policies.size(), settings);
    for (size_t p = 0; p < policies.size(); ++p) each[p].policy = policies[p];
    std::vector<std::vector<PlayerRun>> runs(policies.size());
    for (int i = 0; i < players; ++i) {
        std::vector<PlayerRun> lives =
            playLives(*model_, each, firstSeed + static_cast<uint64_t>(i));
        // Turns the order around: playLives gives one player's lives by policy, while runs[p][i]
        // is player i under policy p.
        for (size_t p = 0; p < policies.size(); ++p) runs[p].push_back(std::move(lives[p]));
    }
    return runs;
}

Lab::CastFigures Lab::playFixed(int lengthStep, int strengthStep, int casts, int players,
                                uint64_t firstSeed) {
    Utils& utils = *Utils::sharedUtils();
    CastFigures figures;
    for (int p = 0; p < players; ++p) {
        freshInstall(utils);
        // The model is shared by all players, so the walks kept for the previous one are dropped
        // before this one's first cast.
        model_->startPlayer();
        std::vector<uint8_t> caught;
        GameState::shared().setStep(kLengthUpgrade, lengthStep);
        GameState::shared().setStep(kStrengthUpgrade, strengthStep);
        const int32_t length = utils.getStepVal(kLengthUpgrade, 0, 0);
        const int32_t strength = utils.getStepVal(kStrengthUpgrade, 0, 0);
        for (int c = 0; c < casts; ++c) {
            // The cast number c is the visit, which sets each cast's water apart, and `caught`
            // carries the species from cast to cast.
            const CastOutcome outcome =
                model_->play(firstSeed + static_cast<uint64_t>(p), length, strength, c, caught);
            figures.coins += outcome.amount;
            figures.objects += outcome.caught;
            figures.seconds += outcome.seconds;
            ++figures.casts;
        }
    }
    // Turns the sums into averages while casts stays the total: 2 players with 50 casts each and
    // 30000 coins together give 300 coins per cast. With no casts the figures stay 0.
    if (figures.casts > 0) {
        figures.coins /= figures.casts;
        figures.objects /= figures.casts;
        figures.seconds /= figures.casts;
    }
    return figures;
}

}  // namespace lab
