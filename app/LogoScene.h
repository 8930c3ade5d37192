#pragma once
#include <memory>

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/SheetPreloader.h"

// The logo screen shown at start-up: the licensor's logo, then the maker's, then the hand-over
// to the fishing screen after 3 s. Meanwhile the seven sprite sheets load: decoded on a worker,
// made into device textures one a frame, so the hand-over itself has nothing left to do.
class LogoScene : public engine::Layer {
  public:
    static engine::Scene* createScene();
    bool init() override;
    const char* typeName() const override { return "LogoScene"; }
    void update(float dt) override;
    void gotoGame();

  private:
    // Loads the sheets that are still loading and builds the fishing screen, once.
    void buildGame();

    std::unique_ptr<engine::SheetPreloader> sheets_;
    engine::RefPtr<engine::Scene> game_;
};
