#pragma once
#include "engine/Layer.h"
#include "engine/Scene.h"

namespace desktop {

// What the driver runs until the game has a first screen: two colour layers, a bobber that
// bobs for ever, and a marker that jumps to every tap (in a random colour) and hides and shows
// on the back key, so dumps and screenshots show input, time and randomness at work.
class TestScene : public engine::Scene {
  public:
    static TestScene* create();
    bool init() override;
    const char* typeName() const override { return "TestScene"; }
    void describe(engine::PropertyList& out) const override;

  private:
    void moveMarker(engine::Vec2 location);
    void toggleMarker();

    engine::LayerColor* marker_ = nullptr;
    int taps_ = 0;
    int backs_ = 0;
};

}  // namespace desktop
