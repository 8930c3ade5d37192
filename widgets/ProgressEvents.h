#pragma once
#include <functional>

#include "data/Progress.h"

namespace engine {
class Node;
}

// The changes of the player's progress as the engine's notification "notif_progress_changed":
// a node hears every change while it runs, for as long as it lives.
inline constexpr const char* kProgressChanged = "notif_progress_changed";
void listenToProgress(engine::Node* owner, std::function<void(const ProgressChange&)> heard);

// Whether a change came from away rather than from a screen's own command: a purchase the store
// completed, or the store read again. Such a change shows at once wherever its values are shown.
inline bool comesFromAway(const ProgressChange& change) {
    return change.command == ProgressCommand::PurchaseCredit ||
           change.command == ProgressCommand::Load;
}
