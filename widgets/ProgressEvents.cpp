#include "widgets/ProgressEvents.h"

#include <utility>

#include "data/GameState.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace {

// The owner tells the engine's dispatcher, which keeps each listener for as long as its node.
void postChanges() {
    static const bool posting = [] {
        GameState::shared().observe([](const ProgressChange&) {
            engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(
                kProgressChanged);
        });
        return true;
    }();
    (void)posting;
}

}  // namespace

void listenToProgress(engine::Node* owner, std::function<void(const ProgressChange&)> heard) {
    postChanges();
    engine::Director::getInstance()->getEventDispatcher().addCustomEventListener(
        kProgressChanged,
        [heard = std::move(heard)](engine::EventCustom*) {
            heard(GameState::shared().lastChange());
        },
        owner);
}
