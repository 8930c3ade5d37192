#pragma once
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Math.h"

namespace engine {

class Texture2D;
class Pictures;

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
    // A line is a quad around the segment, half the width to each side.
    virtual void drawLine(Vec2 from, Vec2 to, float width, Color4B color) {
        Vec2 along = to - from;
        float length = along.length();
        if (length <= 0 || width <= 0 || color.a == 0) return;
        Vec2 side = Vec2(-along.y, along.x) * (width * 0.5f / length);
        Vec2 corners[4] = {from - side, to - side, from + side, to + side};
        drawSolidQuad(corners, color);
    }

    // Nested clipping: each rectangle is intersected with the enclosing one.
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;
    // The part of the world that is visible now (the screen, narrowed by clipping).
    virtual Rect visibleRect() const = 0;

    // The blend mode of the quads that follow; each frame starts with Alpha. Backends that
    // only record what is drawn may ignore it.
    virtual void setBlendMode(BlendMode /*mode*/) {}
    virtual BlendMode blendMode() const { return BlendMode::Alpha; }

    // Offscreen pictures, for a backend that keeps them; null for one that draws everything as
    // it comes.
    virtual Pictures* pictures() { return nullptr; }
};

// Device pixels [x0, x1) x [y0, y1), origin top-left.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool intersects(const PixelBox& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    PixelBox intersection(const PixelBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    PixelBox united(const PixelBox& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    PixelBox moved(int dx, int dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
    bool operator==(const PixelBox&) const = default;
};

// The smallest upright rectangle holding four corners, by its edges.
struct Bounds {
    float x0, y0, x1, y1;
};
inline Bounds boundsOf(const Vec2 corners[4]) {
    Bounds b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (int i = 1; i < 4; ++i) {
        b.x0 = std::min(b.x0, corners[i].x);
        b.x1 = std::max(b.x1, corners[i].x);
        b.y0 = std::min(b.y0, corners[i].y);
        b.y1 = std::max(b.y1, corners[i].y);
    }
    return b;
}

// The whole pixels (or texels) that four corners reach into.
inline PixelBox reachedBox(const Vec2 corners[4]) {
    Bounds b = boundsOf(corners);
    return {int(std::floor(b.x0)), int(std::floor(b.y0)), int(std::ceil(b.x1)),
            int(std::ceil(b.y1))};
}

// Whether four device corners, in the renderer's corner order, make an upright rectangle:
// edges closer to the axes than a hundredth of a pixel count as on them. Both backends ask it
// alike, so they agree on which quads they may draw as rectangles.
inline bool isUpright(const Vec2 d[4]) {
    constexpr float kAlignEpsilon = 0.01f;
    auto near = [](float a, float b) { return std::fabs(a - b) < kAlignEpsilon; };
    return near(d[0].y, d[1].y) && near(d[2].y, d[3].y) && near(d[0].x, d[2].x) &&
           near(d[1].x, d[3].x);
}

// An opaque offscreen image at the device's pixel scale, made by a backend with pictures.
struct Picture {
    virtual ~Picture() = default;
    int width = 0, height = 0;
};

// What a backend that keeps pictures offers: layers compose their still nodes into pictures
// once and copy them every frame (StillLayer).
class Pictures {
  public:
    virtual ~Pictures() = default;
    // Device pixels per design unit.
    virtual float pixelScale() const = 0;
    // The height, in pixels, of what is drawn into now (the screen or a picture).
    virtual int outputHeight() const = 0;
    // Null when there is no memory for it.
    virtual std::unique_ptr<Picture> createPicture(int width, int height) = 0;
    // Draws go into the picture until endPicture(): design units map to its pixels at the
    // same scale as to the screen's, y 0 at its bottom edge; its clip is the whole picture.
    virtual void beginPicture(Picture* picture) = 0;
    virtual void endPicture() = 0;
    // Copies the picture (clipped) over what is below, its top-left corner at device pixel
    // (x, y).
    virtual void copyPicture(Picture* picture, int x, int y) = 0;
    // Narrows the clip to device pixels; the renderer's popClip() ends it.
    virtual void pushPixelClip(const PixelBox& box) = 0;
    // The device pixels the draws have touched since the last call.
    virtual PixelBox takeDrawnBox() = 0;
};

// A node's place and look while drawing: its node-to-world transform and its displayed
// opacity and colour (what its ancestors cascade, multiplied in).
struct DrawState {
    AffineTransform transform;
    uint8_t opacity = 255;
    Color3B color;
};

}  // namespace engine
