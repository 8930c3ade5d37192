#pragma once
#include <SDL.h>

#include <vector>

#include "engine/Renderer.h"

namespace engine {

class Director;

// The Renderer on an SDL_Renderer: design units to device pixels (the director's content
// scale, y flipped so design y grows upwards), culling against the visible rectangle, and
// batching: consecutive quads of one texture go out as one SDL_RenderGeometry call. The
// software renderer draws the two triangles of an upright rectangle as a plain copy by itself
// (measured: as fast as SDL_RenderCopy, with one call per run instead of one per quad), so
// geometry is the path for every quad; flipped upright quads draw from a mirrored copy of the
// texture, because a flipped copy costs it about twice as much.
// On the software renderer upright quads are snapped to whole pixels, edge by edge, so adjacent
// quads meet without a gap at any position and scale; still quads, and moving ones drawn at
// another size than their texels', are drawn from copies baked at their size, because a
// stretched, translucent copy costs it about ten times a plain one;
// turned rectangles go out as SDL_RenderCopyExF, which it draws faster than their triangles.
// Destroy it before its SDL_Renderer.
class SdlRenderer : public Renderer {
  public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // One frame: clears, draws the director's running scene, flushes.
    void render(Director& director, Color4B clearColor = {0, 0, 0, 255});
    // The same in steps, for callers that draw more than the scene.
    void beginFrame(Size winSize, Color4B clearColor = {0, 0, 0, 255});
    void endFrame();

    void drawTexturedQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4],
                          Color4B color) override;
    void drawStillQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4],
                       Color4B color) override;
    void drawOpaqueQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4]) override;
    void drawSolidQuad(const Vec2 corners[4], Color4B color) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    Rect visibleRect() const override { return clips_.back(); }
    void setBlendMode(BlendMode mode) override;
    BlendMode blendMode() const override { return blendMode_; }

    // What the last (or current) frame cost: SDL draw calls issued, quads drawn, quads culled.
    unsigned getDrawCalls() const { return drawCalls_; }
    unsigned getQuadCount() const { return quads_; }
    unsigned getCulledCount() const { return culled_; }
    // Baked copies of still quads held now, and those made in the last (or current) frame.
    size_t getBakedCount() const { return baked_.size(); }
    unsigned getBakesThisFrame() const { return bakes_; }

    // On: upright, unflipped quads go out as single SDL_RenderCopy calls instead, so the
    // benchmark can compare both paths in every run.
    void setPlainCopiesEnabled(bool enabled) { plainCopies_ = enabled; }

    SDL_Renderer* sdlRenderer() const { return renderer_; }

  private:
    // A textured quad in device terms: its corners, the device texture and its texel and
    // normalised coordinates.
    struct DeviceQuad {
        Vec2 d[4];
        SDL_Texture* texture = nullptr;
        uint64_t imageId = 0;  // of the texels in texture, for copies made from them
        int mirror = 0;
        Vec2 texels[4];
        SDL_FPoint uv[4];
        bool upright = false;
        bool transposed = false;
        // Flipped, but no mirrored copy could be had: only a rotated copy shows it right.
        bool flippedWithoutCopy = false;
    };
    // False when nothing is to be drawn (culled, transparent, no device texture).
    bool toDeviceQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4], Color4B color,
                      DeviceQuad& out);
    // A quad's copy, baked with its colour at its pixel size.
    struct BakeKey {
        uint64_t imageId;
        int mirror;
        SDL_FPoint uv[4];
        int width, height;
        Color4B color;
        bool operator==(const BakeKey& other) const;
    };
    struct Baked {
        BakeKey key;
        SDL_Texture* texture;
        unsigned lastUsed;
    };
    // False when the quad has no baked copy (yet): it is to be drawn as it is.
    bool drawBaked(const DeviceQuad& quad, uint64_t imageId, Color4B color, bool moving);
    SDL_Texture* bakedCopy(const DeviceQuad& quad, uint64_t imageId, Color4B color, bool moving);
    bool isStretched(const DeviceQuad& quad) const;
    SDL_Texture* bake(const DeviceQuad& quad, int width, int height, Color4B color);
    void bakeFlipped(const DeviceQuad& quad, int width, int height);
    void dropUnusedBakes();

    Vec2 toDevice(Vec2 p) const { return {p.x * scale_, outputHeight_ - p.y * scale_}; }
    void snapToPixels(Vec2 d[4]) const;
    bool isCulled(const Vec2 corners[4]) const;
    bool tryPlainCopy(SDL_Texture* texture, const Vec2 device[4], const Vec2 uv[4], Color4B color);
    void drawDeviceQuad(const DeviceQuad& quad, Color4B color);
    bool tryTurnedCopy(const DeviceQuad& quad, Color4B color);
    // transposed: texel u runs along the device's y axis (a frame turned by 90°).
    void appendQuad(SDL_Texture* texture, const Vec2 device[4], const SDL_FPoint* uv, Color4B color,
                    bool transposed);
    void flush();
    void applyClip();
    SDL_BlendMode sdlBlendMode() const;

    SDL_Renderer* renderer_;
    float scale_ = 1;
    float outputHeight_ = 0;
    std::vector<Rect> clips_;
    BlendMode blendMode_ = BlendMode::Alpha;
    bool plainCopies_ = false;
    bool software_ = false;

    // The pending geometry batch: quads of one texture (or untextured), in submission order.
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;

    std::vector<Baked> baked_;
    // Moving quads without a copy asked for in this frame and in the one before.
    std::vector<BakeKey> wanted_, wantedBefore_;
    unsigned frame_ = 0, bakes_ = 0;

    unsigned drawCalls_ = 0, quads_ = 0, culled_ = 0;
};

}  // namespace engine
