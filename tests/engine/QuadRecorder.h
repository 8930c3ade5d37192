/*
 * Stands in for a real renderer and stores each quad together with the blend mode and clip
 * rectangle in force when it was drawn. Calls from a node's visit change the clip stack and blend
 * mode, and the draw calls copy that state into the list a test then inspects.
 */
#pragma once
#include <array>
#include <vector>

#include "engine/Renderer.h"

// A renderer that only remembers what it was asked to draw, for checks on geometry without
// pixels.
class QuadRecorder : public engine::Renderer {
  public:
    struct Quad {
        engine::Texture2D* texture = nullptr;  // null for solid quads
        std::array<engine::Vec2, 4> corners;
        std::array<engine::Vec2, 4> uv;
        engine::Color4B color;
        engine::BlendMode blend = engine::BlendMode::Alpha;
        engine::Rect clip;  // the visible rectangle when the quad was drawn
    };

    void drawTexturedQuad(engine::Texture2D* texture, const engine::Vec2 corners[4],
                          const engine::Vec2 uv[4], engine::Color4B color) override {
        Quad quad{texture, {}, {}, color, blend_, visibleRect()};
        for (int i = 0; i < 4; ++i) {
            quad.corners[i] = corners[i];
            quad.uv[i] = uv[i];
        }
        quads.push_back(quad);
    }
    void drawSolidQuad(const engine::Vec2 corners[4], engine::Color4B color) override {
        Quad quad{nullptr, {}, {}, color, blend_, visibleRect()};
        for (int i = 0; i < 4; ++i) quad.corners[i] = corners[i];
        quads.push_back(quad);
    }
    // Lines leave no trace in the recording.
    void drawLine(engine::Vec2, engine::Vec2, float, engine::Color4B) override {}
    void pushClip(const engine::Rect& rect) override {
        // Stores the overlap with the current clip, so the top of the stack is already the result
        // of all nested clips and popping restores the outer one.
        clips_.push_back(visibleRect().intersection(rect));
    }
    // Needs an earlier pushClip, as popping an empty vector is undefined.
    void popClip() override { clips_.pop_back(); }
    engine::Rect visibleRect() const override {
        // With no clip the result is a huge finite square from -1e6 to 1e6 on both axes, so
        // intersecting it with an ordinary rectangle gives that rectangle.
        return clips_.empty() ? engine::Rect(-1e6f, -1e6f, 2e6f, 2e6f) : clips_.back();
    }
    void setBlendMode(engine::BlendMode mode) override { blend_ = mode; }
    engine::BlendMode blendMode() const override { return blend_; }

    // Draws the running scene from scratch.
    void capture(engine::Node* root) {
        // Only the quads are cleared: clips and blend mode carry over from earlier calls, so
        // clipDepth() shows whether a visit popped every clip it pushed.
        quads.clear();
        root->visit(*this, engine::DrawState{});
    }
    size_t clipDepth() const { return clips_.size(); }

    std::vector<Quad> quads;

  private:
    std::vector<engine::Rect> clips_;
    engine::BlendMode blend_ = engine::BlendMode::Alpha;
};
