#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace desktop {

// One screen or dialog of the game, built afresh on a scene of its own in the current language,
// as it first shows (its labels hold their texts; nothing has to run for them). Run for
// `settleSeconds`, it shows what a player sees at that moment: the fly-ins, slides and drop-ins
// over, or a passing moment caught.
struct CatalogEntry {
    static constexpr float kSettleSeconds = 2.5f;

    std::string name;
    std::function<engine::Scene*()> build;
    float settleSeconds = kSettleSeconds;
};

// Every screen and dialog of the game, with each state whose texts differ: the gallery's three
// tabs, the fourteen help pages, the messages of the generic alert, the payouts. Entries of the
// fishing screen store what their state needs (the terms accepted or not, a record; a payout
// credits its coins): build them on a scratch store.
std::vector<CatalogEntry> screenCatalog();
// Builds the entry, makes it the running screen and runs it for its settle time at 60 frames a
// second.
void showEntry(const CatalogEntry& entry);

}  // namespace desktop
