#pragma once
#include <string>

#include "data/LocalizedString.h"
#include "engine/EventDispatcher.h"
#include "tests/game/GameFixture.h"

// The game's real assets and store on a virtual clock, with helpers to touch the screen the way
// a finger does and to look at where nodes ended up.
class UiFixture : public GameFixture {
  protected:
    void TearDown() override {
        PurgeLocalizedStringCache();
        GameFixture::TearDown();
    }

    // A finger down on the point for one frame, then up.
    void tap(engine::Vec2 point) {
        auto& events = director->getEventDispatcher();
        events.dispatchTouch(engine::TouchPhase::Began, 0, point);
        frames(1);
        events.dispatchTouch(engine::TouchPhase::Ended, 0, point);
    }
    // A tap on the middle of the node's rectangle.
    void tap(const engine::Node* node) { tap(centre(node)); }

    // The middle of the node's rectangle on the screen.
    static engine::Vec2 centre(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // Where the node's anchor point is on the screen.
    static engine::Vec2 anchorOnScreen(const engine::Node* node) {
        return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                 : node->getPosition();
    }

    // A frame of this many device pixels; the design width stays 640.
    void useFrame(float width, float height) { director->setFrameSize({width, height}); }
};
