#pragma once
#include "engine/Node.h"

namespace engine {

// The root of a screen; it fills the window and is placed by its lower-left corner.
class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
    const char* typeName() const override { return "Scene"; }
};

// Moves the new scene in from the right over the old one, then hands over to it.
class TransitionMoveInR : public Scene {
  public:
    static TransitionMoveInR* create(float duration, Scene* scene);
    const char* typeName() const override { return "TransitionMoveInR"; }
    ~TransitionMoveInR() override;

    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const DrawState& parent) override;

  private:
    using Scene::init;
    bool init(float duration, Scene* scene);
    void finish();
    float duration_ = 0;
    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
};

}  // namespace engine
