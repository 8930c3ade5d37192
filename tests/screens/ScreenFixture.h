#pragma once
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "screens/MenuScreen.h"
#include "tests/dialogs/DialogFixture.h"
#include "widgets/ScreenMetrics.h"

// A menu screen pushed over a plain root screen the way the fishing screen pushes it, with the
// recording host installed.
class ScreenFixture : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        director->setSafeAreaInsets(0, 0, 0, 0);  // a plain screen unless a test says otherwise
    }
    // Pushes the screen, lets it move in, and answers its layer.
    template <class Screen>
    Screen* push(float settle = 0.6f) {
        pushMenuScene(Screen::createScene());
        seconds(settle);
        return shown<Screen>();
    }
    // The layer of the running screen, when it is of this type.
    template <class Screen>
    Screen* shown() const {
        engine::Scene* running = director->getRunningScene();
        if (!running || running->getChildren().empty()) return nullptr;
        return dynamic_cast<Screen*>(running->getChildren().front());
    }
    bool backAtRoot() const {
        return director->getRunningScene() == scene && director->getSceneCount() == 1;
    }

    void pressBack() {
        director->getEventDispatcher().dispatchKey(engine::KeyCode::Back, true);
        director->getEventDispatcher().dispatchKey(engine::KeyCode::Back, false);
        frames(1);
    }
    // A tap, then enough time for the next one to pass the tap guard.
    void tapAndWait(const engine::Node* node, float wait = 0.2f) {
        tap(node);
        seconds(wait);
    }

    std::vector<std::string> eventNames() const {
        std::vector<std::string> names;
        for (const auto& event : host.events) names.push_back(event.first);
        return names;
    }
};
