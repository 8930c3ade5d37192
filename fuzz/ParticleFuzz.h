#pragma once
#include <string_view>

#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "fuzz/FuzzCheck.h"

namespace fuzz {

namespace particles {

// Checks every quad the effect submits: the drawing backends cast corners to whole pixels.
class FiniteQuads : public engine::Renderer {
  public:
    void drawTexturedQuad(engine::Texture2D*, const engine::Vec2 corners[4],
                          const engine::Vec2 uv[4], engine::Color4B) override {
        checkCorners(corners);
        for (int i = 0; i < 4; ++i) check(finite(uv[i]), "texture coordinates are finite");
    }
    void drawSolidQuad(const engine::Vec2 corners[4], engine::Color4B) override {
        checkCorners(corners);
    }
    void drawLine(engine::Vec2, engine::Vec2, float, engine::Color4B) override {}
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    engine::Rect visibleRect() const override { return {0, 0, 640, 1136}; }

  private:
    static void checkCorners(const engine::Vec2 corners[4]) {
        for (int i = 0; i < 4; ++i) check(finite(corners[i]), "particle corners are finite");
    }
};

}  // namespace particles

// A particle ".plist": refused, or an effect that runs and draws finite quads for a few
// frames, a frame of no time and two long steps.
inline void particleEffect(std::string_view input) {
    engine::ParticleConfig config;
    if (!engine::parseParticleConfig(input, "fuzz.plist", config)) return;
    check(config.maxParticles >= 1 && config.maxParticles <= 10000, "particle count is bounded");
    engine::Random::shared().seed(1);
    engine::RefPtr<engine::ParticleSystem> effect =
        engine::ParticleSystem::createWithConfig(config);
    particles::FiniteQuads renderer;
    engine::DrawState state;
    for (float dt : {1 / 60.0f, 1 / 60.0f, 0.0f, 1 / 60.0f, 0.5f, 2.0f}) {
        effect->update(dt);
        check(effect->getParticleCount() <= config.maxParticles, "never more than maxParticles");
        effect->draw(renderer, state);
    }
    engine::AutoreleasePool::drain();
}

}  // namespace fuzz
