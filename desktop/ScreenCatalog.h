#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace desktop {

// One screen or dialog of the game, built afresh on a scene of its own in the current language,
// as it first shows (its labels hold their texts; nothing has to run for them).
struct CatalogEntry {
    std::string name;
    std::function<engine::Scene*()> build;
};

// Every screen and dialog of the game, with each state whose texts differ: the gallery's three
// tabs, the fourteen help pages, the messages of the generic alert, the payouts. Entries of the
// fishing screen store what their state needs (the terms accepted or not, a record; a payout
// credits its coins): build them on a scratch store.
std::vector<CatalogEntry> screenCatalog();

}  // namespace desktop
