#pragma once
#include "engine/Layer.h"
#include "engine/Scene.h"

// The logo screen shown at start-up: the licensor's logo, then the maker's, then the hand-over
// to the fishing screen after 3 s.
class LogoScene : public engine::Layer {
  public:
    static engine::Scene* createScene();
    bool init() override;
    const char* typeName() const override { return "LogoScene"; }
    void gotoGame();
};
