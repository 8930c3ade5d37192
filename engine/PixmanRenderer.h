#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"

struct SDL_Surface;
typedef union pixman_image pixman_image_t;
struct pixman_transform;

namespace engine {

class Director;

// The Renderer on pixman, SIMD compositing in memory: premultiplied OVER (ADD for additive
// quads), opacity and colour through solid masks, any affine quad (scaled, turned, flipped,
// stored sideways) through a transform, nearest texels (as SDL's software renderer samples) or
// bilinear. Upright quads are snapped to whole pixels, edge by edge, so neighbours meet
// without a gap; opaque ones are copied without blending. Upright quads drawn at another size
// than their texels' or in another colour, when steady (drawn alike in two frames running, or
// still), are drawn from copies made once at their size with their colour in them. The frame's
// clear is left out where opaque draws cover the screen first. It keeps pictures (Pictures).
// Frames go into an ARGB8888 surface of the caller's.
class PixmanRenderer : public Renderer, public Pictures {
  public:
    PixmanRenderer();
    ~PixmanRenderer() override;
    PixmanRenderer(const PixmanRenderer&) = delete;
    PixmanRenderer& operator=(const PixmanRenderer&) = delete;

    // Where frames go from the next one on; false (one log line) for a surface that is not
    // ARGB8888. The surface must outlive its use here.
    bool setTarget(SDL_Surface* target);
    // Whether frames go into these pixels now.
    bool drawsInto(const SDL_Surface* target) const;
    // Bilinear texels for quads drawn at another size or turned (default: nearest).
    void setSmoothScaling(bool smooth) { smooth_ = smooth; }

    // One frame: clears, draws the director's running scene, flushes.
    void render(Director& director, Color4B clearColor = {0, 0, 0, 255});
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
    Rect visibleRect() const override { return clips_.back().world; }
    void setBlendMode(BlendMode mode) override { blendMode_ = mode; }
    BlendMode blendMode() const override { return blendMode_; }
    Pictures* pictures() override { return this; }

    float pixelScale() const override { return scale_; }
    int outputHeight() const override { return height_; }
    std::unique_ptr<Picture> createPicture(int width, int height) override;
    void beginPicture(Picture* picture) override;
    void endPicture() override;
    void copyPicture(Picture* picture, int x, int y) override;
    void pushPixelClip(const PixelBox& box) override;
    PixelBox takeDrawnBox() override;

    // What the last (or current) frame cost: quads drawn and culled; copies made at drawn
    // size held now and made in the frame; whether the frame was cleared.
    unsigned getQuadCount() const { return quads_; }
    unsigned getCulledCount() const { return culled_; }
    size_t getBakedCount() const { return baked_.size(); }
    unsigned getBakesThisFrame() const { return bakes_; }
    bool wasCleared() const { return cleared_; }

  private:
    struct Clip {
        Rect world;
        PixelBox box;
    };
    // The texels a quad shows and where they go.
    struct Quad {
        Vec2 d[4];
        bool upright = false;
        PixelBox box;    // covered pixels, clipped
        PixelBox whole;  // covered pixels, unclipped
        PixelBox texels;
    };
    // A texture's region as an image of its own, so that samples outside it are transparent
    // instead of a neighbour's texels.
    struct ViewKey {
        uint64_t imageId;
        PixelBox texels;
        bool operator==(const ViewKey&) const = default;
    };
    struct ViewHash {
        size_t operator()(const ViewKey& k) const;
    };
    struct CachedImage {
        pixman_image_t* image;
        unsigned lastUsed;
    };
    // A quad's copy at its pixel size, with its colour in it.
    struct BakeKey {
        uint64_t imageId;
        PixelBox texels;
        int width, height;
        // The texel coordinates at the quad's corners, relative to its texels' box.
        float uv[6];
        // Which way the corners run on the screen (mirrored across x, y).
        int facing;
        Color4B color;
        bool operator==(const BakeKey& other) const;
    };
    struct Baked {
        BakeKey key;
        pixman_image_t* image;
        unsigned lastUsed;
    };

    void drawQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4], Color4B color,
                  bool opaque, bool still);
    bool toQuad(const Vec2 corners[4], Quad& q);
    pixman_image_t* view(Texture2D* texture, const PixelBox& texels);
    // Device pixels to texels of the view.
    bool setTransform(pixman_image_t* source, const Quad& q, const Vec2 uv[4], bool smooth);
    static bool uprightTransform(const Quad& q, const Vec2 uv[4], pixman_transform& t);
    static bool affineTransform(const Quad& q, const Vec2 uv[4], pixman_transform& t);
    pixman_image_t* solid(Color4B premultiplied, bool perChannel);
    pixman_image_t* colourMask(Color4B color);
    pixman_image_t* bakedCopy(pixman_image_t* source, const Quad& q, const Vec2 uv[4],
                              uint64_t imageId, Color4B color, bool still);
    pixman_image_t* scratch(int width, int height);
    void compositeQuad(pixman_image_t* source, const Quad& q, const Vec2 uv[4], Color4B color,
                       bool opaque);
    void fillTriangles(const Vec2 d[4], Color4B color);
    void dropUnused();

    Vec2 toDevice(Vec2 p) const { return {p.x * scale_, float(height_) - p.y * scale_}; }
    PixelBox clipBox(const Rect& world) const;
    int op() const;
    // Before a draw into the screen: opaque draws that cover the screen from its top edge
    // down, side to side, leave the clear out there; anything else clears what is left.
    void beforeDraw(const PixelBox& box, bool opaque);
    void finishClear();

    pixman_image_t* screen_ = nullptr;
    int screenWidth_ = 0, screenHeight_ = 0;
    // What is drawn into now: the screen or a picture.
    pixman_image_t* output_ = nullptr;
    int width_ = 0, height_ = 0;
    float scale_ = 1;
    std::vector<Clip> clips_;
    std::vector<Clip> screenClips_;  // while drawing into a picture
    BlendMode blendMode_ = BlendMode::Alpha;
    bool smooth_ = false;

    bool clearPending_ = false, cleared_ = false;
    Color4B clearColor_;
    PixelBox covered_;
    PixelBox drawn_;

    std::unordered_map<ViewKey, CachedImage, ViewHash> views_;
    std::unordered_map<uint64_t, pixman_image_t*> solids_;
    std::vector<Baked> baked_;
    std::vector<BakeKey> wanted_, wantedBefore_;
    // One bit a pixel for shapes that are no upright rectangles; the screen's size.
    pixman_image_t* coverage_ = nullptr;
    std::vector<uint32_t> coverageBits_;
    // Where a tinted quad is tinted before it is blended.
    pixman_image_t* scratch_ = nullptr;

    unsigned frame_ = 0, bakes_ = 0, quads_ = 0, culled_ = 0;
};

}  // namespace engine
