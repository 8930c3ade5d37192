#pragma once
#include "engine/Math.h"

namespace engine {

class Texture2D;

// How a quad's colour meets what is below it: ordinary alpha blending, or adding light
// (glows, sparks).
enum class BlendMode { Alpha, Additive };

// What a node needs from the drawing backend. Nodes submit quads in world (design) units,
// back to front; the backend culls what is outside the screen and batches by texture.
class Renderer {
  public:
    virtual ~Renderer() = default;

    // corners: bottom-left, bottom-right, top-left, top-right, in design units.
    // uv: the texture sub-rectangle in texels (origin top-left), given in the same corner order.
    virtual void drawTexturedQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4],
                                  Color4B color) = 0;
    // The same for a quad whose size on screen and colour stay the same from frame to frame
    // (a wall piece of the water column): a backend that stretches and blends slowly may draw
    // it from a copy baked once at its size, with its colour and opacity in it.
    virtual void drawStillQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4],
                               Color4B color) {
        drawTexturedQuad(texture, corners, uv, color);
    }
    // The same for a quad whose texels are all opaque and whose colour is white: it may be
    // copied over what is below without blending.
    virtual void drawOpaqueQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4]) {
        drawTexturedQuad(texture, corners, uv, {255, 255, 255, 255});
    }
    virtual void drawSolidQuad(const Vec2 corners[4], Color4B color) = 0;
    virtual void drawLine(Vec2 from, Vec2 to, float width, Color4B color) = 0;

    // Nested clipping: each rectangle is intersected with the enclosing one.
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;
    // The part of the world that is visible now (the screen, narrowed by clipping).
    virtual Rect visibleRect() const = 0;

    // The blend mode of the quads that follow; each frame starts with Alpha. Backends that
    // only record what is drawn may ignore it.
    virtual void setBlendMode(BlendMode /*mode*/) {}
    virtual BlendMode blendMode() const { return BlendMode::Alpha; }
};

// A node's place and look while drawing: its node-to-world transform and its displayed
// opacity and colour (what its ancestors cascade, multiplied in).
struct DrawState {
    AffineTransform transform;
    uint8_t opacity = 255;
    Color3B color;
};

}  // namespace engine
