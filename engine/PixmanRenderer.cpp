/*
 * Turns quads given in world units into pixman composites on a 32-bit image in memory. A textured
 * quad is culled, clipped and turned into device pixels, gets a view of its texels, and is then
 * drawn either from a copy at its drawn size or through a transform set on the view. beginFrame
 * must come before the draws, since it sets the output, the scale and the first clip and leaves
 * the clear owing; draws settle that clear just before they write, and endFrame settles the rest.
 * Between beginPicture and endPicture the same draws go into a picture, with its own size and
 * clips. Views and copies carry the number of the frame that last used them, which decides when
 * they are released.
 */
#include "engine/PixmanRenderer.h"

#include <SDL.h>
#include <pixman.h>

#include <cmath>
#include <cstring>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {

// Owns one reference to its image and takes its size from it; copying is deleted because two
// owners would release the same image twice.
struct PixmanPicture : Picture {
    explicit PixmanPicture(pixman_image_t* pixels) : image(pixels) {
        width = pixman_image_get_width(image);
        height = pixman_image_get_height(image);
    }
    ~PixmanPicture() override { pixman_image_unref(image); }
    PixmanPicture(const PixmanPicture&) = delete;
    PixmanPicture& operator=(const PixmanPicture&) = delete;

    pixman_image_t* image;
};

// Copies at drawn size made in one frame at most, and how long unused copies and views stay.
constexpr unsigned kBakesPerFrame = 16;
// A copy last used in frame 100 is released at the start of frame 130.
constexpr unsigned kBakeKeptFrames = 30;
// Views are looked over every 60th frame, so one is released after 120 to 179 idle frames: last
// used in frame 100, it stays at 180 (80 idle) and goes at 240.
constexpr unsigned kViewKeptFrames = 120;
// Moving quads remembered in one frame for a copy in the next.
constexpr size_t kWantedPerFrame = 256;
// When this many solids are held, solid() empties the whole table and starts again.
constexpr size_t kMostSolids = 4096;
// Far below what sampling can show, far above the error of pixman's 16.16 fixed point.
constexpr double kTexelNudge = 1.0 / 64;
// Well inside what 16.16 fixed point holds.
constexpr double kLargestFixed = 16384;

// Multiplies each channel by a / 255, rounded, without a division: 200 at alpha 128 gives t =
// 25728, then (25728 + 100) >> 8 = 100. Alpha 255 leaves a channel as it was.
Color4B premultiplied(Color4B c) {
    auto scale = [a = unsigned(c.a)](unsigned v) {
        unsigned t = v * a + 128;
        return uint8_t((t + (t >> 8)) >> 8);
    };
    return {scale(c.r), scale(c.g), scale(c.b), c.a};
}

// Multiplying by 257 repeats the byte in both halves, so 0 stays 0 and 255 becomes the full 65535.
pixman_color_t toPixman(Color4B premultipliedColor) {
    auto wide = [](uint8_t v) { return uint16_t(v * 257); };
    return {wide(premultipliedColor.r), wide(premultipliedColor.g), wide(premultipliedColor.b),
            wide(premultipliedColor.a)};
}

pixman_box32_t toPixman(const PixelBox& b) {
    return {b.x0, b.y0, b.x1, b.y1};
}

pixman_point_fixed_t fixedPoint(Vec2 p) {
    return {pixman_double_to_fixed(p.x), pixman_double_to_fixed(p.y)};
}

bool isWhite(Color4B c) {
    return c.r == 255 && c.g == 255 && c.b == 255;
}

}  // namespace

// The closing shift folds high bits into the low ones, so that tables which pick a bucket by the
// low bits still spread the keys.
size_t PixmanRenderer::ViewHash::operator()(const ViewKey& k) const {
    uint64_t h = k.imageId * 0x9E3779B97F4A7C15ull;
    for (int v : {k.texels.x0, k.texels.y0, k.texels.x1, k.texels.y1}) {
        h = (h ^ uint64_t(uint32_t(v))) * 0x100000001B3ull;
    }
    return size_t(h ^ (h >> 29));
}

// The position on the screen is not compared, so a quad that moves at the same snapped size keeps
// its copy. The texel coordinates must match exactly: a shift of a fraction of a texel makes
// another key.
bool PixmanRenderer::BakeKey::operator==(const BakeKey& o) const {
    return imageId == o.imageId && texels == o.texels && width == o.width && height == o.height &&
           facing == o.facing && color == o.color && std::equal(uv, uv + 6, o.uv);
}

PixmanRenderer::PixmanRenderer() {
    clips_.reserve(16);
    screenClips_.reserve(16);
    // clips_ holds at least one entry from here on, since visibleRect and the draws read
    // clips_.back() without a check.
    clips_.push_back({});
    wanted_.reserve(kWantedPerFrame);
    wantedBefore_.reserve(kWantedPerFrame);
    views_.reserve(1024);
}

// Releases the one reference held for each cached image. coverage_ points into coverageBits_,
// which as a member outlives this body.
PixmanRenderer::~PixmanRenderer() {
    for (auto& [key, view] : views_) pixman_image_unref(view.image);
    for (auto& [key, image] : solids_) pixman_image_unref(image);
    for (Baked& baked : baked_) pixman_image_unref(baked.image);
    if (coverage_) pixman_image_unref(coverage_);
    if (scratch_) pixman_image_unref(scratch_);
    if (screen_) pixman_image_unref(screen_);
}

// The old image is released before the new surface is looked at, so a refused or null surface
// leaves no screen at all.
bool PixmanRenderer::setTarget(SDL_Surface* target) {
    if (screen_) pixman_image_unref(screen_);
    screen_ = nullptr;
    screenWidth_ = screenHeight_ = 0;
    if (!target) return false;
    // SDL's RGB888 also takes 32 bits a pixel, with red, green and blue where ARGB8888 has them
    // and the top byte unused, so one pixman format serves both.
    if (target->format->format != SDL_PIXELFORMAT_ARGB8888 &&
        target->format->format != SDL_PIXELFORMAT_RGB888) {
        logf("compositor: cannot draw into a %s surface",
             SDL_GetPixelFormatName(target->format->format));
        return false;
    }
    // The image is laid over the surface's own pixels, so drawing writes straight into the surface
    // and nothing is copied at the end of a frame.
    screen_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, target->w, target->h,
                                       static_cast<uint32_t*>(target->pixels), target->pitch);
    if (!screen_) return false;
    screenWidth_ = target->w;
    screenHeight_ = target->h;
    return true;
}

// Compares pixels, size and pitch instead of the surface's address, so it also turns false when
// the same surface has got new pixels.
bool PixmanRenderer::drawsInto(const SDL_Surface* target) const {
    return screen_ && target &&
           pixman_image_get_data(screen_) == static_cast<uint32_t*>(target->pixels) &&
           screenWidth_ == target->w && screenHeight_ == target->h &&
           pixman_image_get_stride(screen_) == target->pitch;
}

void PixmanRenderer::render(Director& director, Color4B clearColor) {
    beginFrame(director.getWinSize(), clearColor);
    director.drawScene(*this);
    endFrame();
}

void PixmanRenderer::beginFrame(Size winSize, Color4B clearColor) {
    ++frame_;
    quads_ = culled_ = bakes_ = 0;
    // Comes after the frame number has moved on and before any draw, so no draw is holding an
    // image that is released here.
    dropUnused();
    // Last frame's keys become wantedBefore_ and the older list is emptied for this frame;
    // swapping keeps the memory of both.
    wanted_.swap(wantedBefore_);
    wanted_.clear();
    output_ = screen_;
    width_ = screenWidth_;
    height_ = screenHeight_;
    // The width alone sets the scale for both axes: 1920 pixels for a window 960 wide gives 2. A
    // window without width gives 1 instead of a division by zero.
    scale_ = winSize.width > 0 ? float(width_) / winSize.width : 1.0f;
    clips_.clear();
    clips_.push_back(
        {Rect(0, 0, float(width_) / scale_, float(height_) / scale_), {0, 0, width_, height_}});
    blendMode_ = BlendMode::Alpha;
    clearColor_ = clearColor;
    // With no screen nothing is owed, which is also what keeps finishClear from touching a null
    // image.
    clearPending_ = screen_ != nullptr;
    cleared_ = false;
    covered_ = {};
    drawn_ = {};
}

// Fills what opaque draws left uncovered, which is the whole screen when nothing was drawn.
void PixmanRenderer::endFrame() {
    finishClear();
}

// Must run before the pixels are written, because the clear overwrites whatever lies below the
// covered part. On a screen 720 high, opaque full-width boxes 0 to 300 and 300 to 720 remove the
// need to clear; had the second begun at 310, rows 300 to 720 would be cleared first. Draws into a
// picture leave the clear owing.
void PixmanRenderer::beforeDraw(const PixelBox& box, bool opaque) {
    if (!clearPending_ || output_ != screen_) return;
    bool sideToSide = box.x0 <= 0 && box.x1 >= width_;
    if (opaque && sideToSide && box.y0 <= covered_.y1) {
        covered_ = {0, 0, width_, std::max(covered_.y1, box.y1)};
        if (covered_.y1 >= height_) clearPending_ = false;
        return;
    }
    finishClear();
}

// Fills from the end of the covered rows to the bottom, at most once a frame since the flag is
// dropped first.
void PixmanRenderer::finishClear() {
    if (!clearPending_) return;
    clearPending_ = false;
    cleared_ = true;
    pixman_box32_t rest{0, covered_.y1, width_, height_};
    pixman_color_t colour = toPixman(premultiplied(clearColor_));
    pixman_image_fill_boxes(PIXMAN_OP_SRC, screen_, &colour, 1, &rest);
}

// World y runs up and pixel y runs down, so the top of the box comes from maxY. At height 720 and
// scale 2, world y 10 to 100 becomes rows 520 to 700. Fractions are cut off toward zero.
PixelBox PixmanRenderer::clipBox(const Rect& world) const {
    auto edge = [](float v) { return static_cast<int>(v); };
    return {edge(world.minX() * scale_), edge(float(height_) - world.maxY() * scale_),
            edge(world.maxX() * scale_), edge(float(height_) - world.minY() * scale_)};
}

// Each clip is cut by the one below it, so nesting can only narrow. It is kept in both units: the
// world one serves culling and visibleRect, the pixel one limits what is written.
void PixmanRenderer::pushClip(const Rect& worldRect) {
    const Clip& top = clips_.back();
    clips_.push_back({top.world.intersection(worldRect), top.box.intersection(clipBox(worldRect))});
}

// The reverse of clipBox: the given box is used as it is, without rounding, and only its world
// counterpart is computed.
void PixmanRenderer::pushPixelClip(const PixelBox& box) {
    const Clip& top = clips_.back();
    Rect world(float(box.x0) / scale_, (float(height_) - float(box.y1)) / scale_,
               float(box.x1 - box.x0) / scale_, float(box.y1 - box.y0) / scale_);
    clips_.push_back({top.world.intersection(world), top.box.intersection(box)});
}

// The bottom clip, the whole output, stays however often this is called.
void PixmanRenderer::popClip() {
    if (clips_.size() > 1) clips_.pop_back();
}

// Reading empties the box, so the next call tells only of pixels drawn since this one.
PixelBox PixmanRenderer::takeDrawnBox() {
    PixelBox box = drawn_;
    drawn_ = {};
    return box;
}

int PixmanRenderer::op() const {
    return blendMode_ == BlendMode::Additive ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
}

// Rejects quads in world units first, before any conversion; one that merely touches the clip's
// edge is out. False also means that nothing is left after snapping and clipping, and q is then
// not to be used.
bool PixmanRenderer::toQuad(const Vec2 corners[4], Quad& q) {
    const Clip& clip = clips_.back();
    Bounds b = boundsOf(corners);
    if (clip.box.empty() || b.x1 <= clip.world.minX() || b.x0 >= clip.world.maxX() ||
        b.y1 <= clip.world.minY() || b.y0 >= clip.world.maxY()) {
        return false;
    }
    for (int i = 0; i < 4; ++i) q.d[i] = toDevice(corners[i]);
    q.upright = isUpright(q.d);
    // Each edge is rounded by itself, so two quads that share an edge at 10.4 both put it at 10.
    // The width may change with it: 10.4 to 20.6 becomes 10 to 21, and 10.1 to 10.4 becomes
    // nothing. q.d keeps the direction of a mirrored quad, while q.whole is sorted.
    if (q.upright) {
        float left = std::round(q.d[0].x), right = std::round(q.d[1].x);
        float low = std::round(q.d[0].y), high = std::round(q.d[2].y);
        q.d[0] = {left, low};
        q.d[1] = {right, low};
        q.d[2] = {left, high};
        q.d[3] = {right, high};
        q.whole = {int(std::min(left, right)), int(std::min(low, high)), int(std::max(left, right)),
                   int(std::max(low, high))};
    } else {
        q.whole = reachedBox(q.d);
    }
    q.box = q.whole.intersection(clip.box).intersection({0, 0, width_, height_});
    return !q.box.empty();
}

void PixmanRenderer::drawTexturedQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4],
                                      Color4B color) {
    drawQuad(texture, corners, uv, color, false, false);
}

void PixmanRenderer::drawStillQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4],
                                   Color4B color) {
    drawQuad(texture, corners, uv, color, false, true);
}

void PixmanRenderer::drawOpaqueQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4]) {
    drawQuad(texture, corners, uv, {255, 255, 255, 255}, true, false);
}

// Shared by the three textured draws. opaque allows a plain copy without blending; still allows a
// copy at drawn size to be made at the first draw.
void PixmanRenderer::drawQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4],
                              Color4B color, bool opaque, bool still) {
    if (!output_ || !texture || color.a == 0) return;
    Quad q;
    if (!toQuad(corners, q)) {
        ++culled_;
        return;
    }
    // uv is in texels, not in 0 to 1; the part outside the texture is cut off here.
    q.texels =
        reachedBox(uv).intersection({0, 0, texture->getPixelsWide(), texture->getPixelsHigh()});
    if (q.texels.empty()) return;
    pixman_image_t* source = view(texture, q.texels);
    if (!source) return;
    ++quads_;
    // A turned quad does not fill its box, so a plain copy would overwrite the pixels around it.
    opaque = opaque && q.upright && isWhite(color);
    // Texel x that stays the same along the quad's first edge means the region is stored sideways,
    // so its width must be compared with the height: 32 by 16 texels shown at 16 by 32 pixels are
    // not stretched.
    bool transposed = uv[0].x == uv[1].x;
    int width = q.whole.x1 - q.whole.x0, height = q.whole.y1 - q.whole.y0;
    int texelsWide = q.texels.x1 - q.texels.x0, texelsHigh = q.texels.y1 - q.texels.y0;
    bool stretched = transposed ? width != texelsHigh || height != texelsWide
                                : width != texelsWide || height != texelsHigh;
    // An unstretched white quad reads its texels one to one already, so a copy would save nothing.
    // When only opacity differs, a copy is made just for still quads.
    bool worthACopy = stretched || !isWhite(color) || (still && color.a < 255);
    if (q.upright && worthACopy && output_ == screen_) {
        if (pixman_image_t* baked = bakedCopy(source, q, uv, texture->getImageId(), color, still)) {
            bool copy = opaque && blendMode_ == BlendMode::Alpha;
            beforeDraw(q.box, copy);
            // The copy holds the unclipped quad, so reading starts at the clipped-off distance:
            // with the quad at x -10 and the box at 0, at column 10.
            pixman_image_composite32(copy ? PIXMAN_OP_SRC : pixman_op_t(op()), baked, nullptr,
                                     output_, q.box.x0 - q.whole.x0, q.box.y0 - q.whole.y0, 0, 0,
                                     q.box.x0, q.box.y0, q.box.x1 - q.box.x0, q.box.y1 - q.box.y0);
            drawn_ = drawn_.united(q.box);
            return;
        }
    }
    compositeQuad(source, q, uv, color, opaque);
}

// The table keeps the reference to the part it gets, until dropUnused or the destructor releases
// it; callers only borrow it. A failed part is not remembered and is asked for again at the next
// draw.
pixman_image_t* PixmanRenderer::view(Texture2D* texture, const PixelBox& texels) {
    ViewKey key{texture->getImageId(), texels};
    auto found = views_.find(key);
    if (found != views_.end()) {
        found->second.lastUsed = frame_;
        return found->second.image;
    }
    pixman_image_t* image =
        texture->compositorPart(texels.x0, texels.y0, texels.x1 - texels.x0, texels.y1 - texels.y0);
    if (!image) return nullptr;
    views_.emplace(key, CachedImage{image, frame_});
    return image;
}

// The view is shared by the quads that show the same texels, and transform and filter stay on it,
// so this must run before each composite that reads it.
bool PixmanRenderer::setTransform(pixman_image_t* source, const Quad& q, const Vec2 uv[4],
                                  bool smooth) {
    pixman_transform t;
    bool stretched = uprightTransform(q, uv, t)
                         ? t.matrix[0][0] != pixman_fixed_1 && t.matrix[0][0] != -pixman_fixed_1
                         : true;
    // Turned, slanted and sideways quads need the affine map, which replaces the identity that
    // uprightTransform left in t.
    if ((!q.upright || uv[0].x == uv[1].x) && !affineTransform(q, uv, t)) return false;
    pixman_image_set_transform(source, &t);
    pixman_image_set_filter(
        source, smooth && stretched ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
    return true;
}

// An upright quad's texels stepped across its pixels in 16.16 fixed point from the middle of
// the first step, as SDL's copies step them, so both pick the same texels; false for a frame
// stored sideways.
bool PixmanRenderer::uprightTransform(const Quad& q, const Vec2 uv[4], pixman_transform& t) {
    // The code below sets only the scales and offsets; the other entries must be those of the
    // identity.
    pixman_transform_init_identity(&t);
    if (!q.upright || uv[0].x == uv[1].x) return false;
    int width = q.whole.x1 - q.whole.x0, height = q.whole.y1 - q.whole.y0;
    int texelsWide = q.texels.x1 - q.texels.x0, texelsHigh = q.texels.y1 - q.texels.y0;
    if (width <= 0 || height <= 0) return false;
    auto axis = [](int texels, int pixels, int first, bool flipped, pixman_fixed_t& scale,
                   pixman_fixed_t& offset) {
        // The shift is done in 64 bits because 32768 texels and more would overflow an int. 4
        // texels over 8 pixels give a step of half a texel.
        pixman_fixed_t step = pixman_fixed_t((int64_t(texels) << 16) / pixels);
        // pixman takes the texel below a sample less one unit: one unit on keeps SDL's.
        scale = flipped ? -step : step;
        // pixman samples at pixel centres. With that half-texel step and the quad starting at
        // pixel 10, pixel 10 reads at 0.25 (texel 0) and pixel 12 at 1.25 (texel 1). Flipped,
        // pixel 10 reads at 3.75 (texel 3) and pixel 17 at 0.25 (texel 0).
        offset = flipped ? pixman_fixed_t((int64_t(texels) << 16) + int64_t(step) * first)
                         : pixman_fixed_t(pixman_fixed_e - int64_t(step) * first);
    };
    // Negative when pixels and texels run opposite ways; a quad mirrored both in its corners and
    // in its uv comes out unflipped.
    bool flippedX = (q.d[1].x - q.d[0].x) * (uv[1].x - uv[0].x) < 0;
    bool flippedY = (q.d[0].y - q.d[2].y) * (uv[0].y - uv[2].y) < 0;
    axis(texelsWide, width, q.whole.x0, flippedX, t.matrix[0][0], t.matrix[0][2]);
    axis(texelsHigh, height, q.whole.y0, flippedY, t.matrix[1][1], t.matrix[1][2]);
    return true;
}

// Any other quad: the affine map from device pixels to the view's texels, through three
// corners; false for a quad too thin to show or a map beyond 16.16 fixed point.
bool PixmanRenderer::affineTransform(const Quad& q, const Vec2 uv[4], pixman_transform& t) {
    // The view is an image of its own whose first texel is the corner of q.texels, so coordinates
    // are taken from there.
    Vec2 origin(float(q.texels.x0), float(q.texels.y0));
    Vec2 t0 = uv[0] - origin, t1 = uv[1] - origin, t2 = uv[2] - origin;
    double e1x = q.d[1].x - q.d[0].x, e1y = q.d[1].y - q.d[0].y;
    double e2x = q.d[2].x - q.d[0].x, e2y = q.d[2].y - q.d[0].y;
    double f1x = t1.x - t0.x, f1y = t1.y - t0.y, f2x = t2.x - t0.x, f2y = t2.y - t0.y;
    // The area in pixels spanned by the two edges; near zero, the divisions below would blow up.
    double det = e1x * e2y - e2x * e1y;
    if (std::fabs(det) < 1e-3) return false;
    pixman_f_transform f;
    // Solves for the matrix that takes edge e1 to f1 and e2 to f2: an edge of 100 pixels over 50
    // texels gives 0.5. The offsets then bring corner 0 to its texel.
    f.m[0][0] = (f1x * e2y - f2x * e1y) / det;
    f.m[0][1] = (f2x * e1x - f1x * e2x) / det;
    f.m[1][0] = (f1y * e2y - f2y * e1y) / det;
    f.m[1][1] = (f2y * e1x - f1y * e2x) / det;
    // A sample that falls on a texel edge takes the texel after it, as SDL's copies do.
    f.m[0][2] = t0.x - f.m[0][0] * q.d[0].x - f.m[0][1] * q.d[0].y + kTexelNudge;
    f.m[1][2] = t0.y - f.m[1][0] * q.d[0].x - f.m[1][1] * q.d[0].y + kTexelNudge;
    f.m[2][0] = f.m[2][1] = 0;
    f.m[2][2] = 1;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Written as a negated less-than so that NaN is refused too.
            if (!(std::fabs(f.m[row][column]) < kLargestFixed)) return false;
        }
    }
    return pixman_transform_from_pixman_f_transform(&t, &f);
}

// The table owns the image, and a later call may empty the table, so use the result before asking
// for another solid. Bit 32 of the key keeps a per-channel mask apart from a plain solid of the
// same colour.
pixman_image_t* PixmanRenderer::solid(Color4B c, bool perChannel) {
    uint64_t key = uint64_t(c.a) << 24 | uint64_t(c.r) << 16 | uint64_t(c.g) << 8 | c.b |
                   uint64_t(perChannel) << 32;
    auto found = solids_.find(key);
    if (found != solids_.end()) return found->second;
    if (solids_.size() >= kMostSolids) {
        for (auto& [k, image] : solids_) pixman_image_unref(image);
        solids_.clear();
    }
    pixman_color_t colour = toPixman(c);
    pixman_image_t* image = pixman_image_create_solid_fill(&colour);
    if (!image) return nullptr;
    if (perChannel) pixman_image_set_component_alpha(image, 1);
    solids_.emplace(key, image);
    return image;
}

// What texels are multiplied by for a colour: the colour (premultiplied), per channel; its
// opacity alone; or nothing.
pixman_image_t* PixmanRenderer::colourMask(Color4B color) {
    // White at alpha 128 gives a plain mask that scales all four channels by 128 / 255; opaque
    // white needs no mask.
    if (!isWhite(color)) return solid(premultiplied(color), true);
    return color.a < 255 ? solid({0, 0, 0, color.a}, false) : nullptr;
}

// The quad's texels times its colour.
void PixmanRenderer::compositeQuad(pixman_image_t* source, const Quad& q, const Vec2 uv[4],
                                   Color4B color, bool opaque) {
    if (!setTransform(source, q, uv, smooth_)) return;
    // Source coordinates are the device pixels themselves, since the view's transform maps those
    // to texels; hence x and y are passed for both source and output.
    int x = q.box.x0, y = q.box.y0, w = q.box.x1 - q.box.x0, h = q.box.y1 - q.box.y0;
    pixman_image_t* mask = colourMask(color);
    bool copy = opaque && blendMode_ == BlendMode::Alpha;
    beforeDraw(q.box, copy);
    if (copy) {
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, output_, x, y, 0, 0, x, y, w, h);
    } else if (blendMode_ == BlendMode::Additive) {
        pixman_image_composite32(PIXMAN_OP_ADD, source, mask, output_, x, y, 0, 0, x, y, w, h);
    } else if (!isWhite(color)) {
        // The tinted texels first (colour is no opacity), then blended.
        pixman_image_t* texels = scratch(w, h);
        if (!texels) return;
        // In a single OVER, the per-channel mask would scale the cover of each channel as well:
        // with pure red, the green mask is 0 and the background's green would show through solid
        // texels. Only the corner of w by h is written and read, as the scratch image may be
        // larger.
        pixman_image_composite32(PIXMAN_OP_SRC, source, mask, texels, x, y, 0, 0, 0, 0, w, h);
        pixman_image_composite32(PIXMAN_OP_OVER, texels, nullptr, output_, 0, 0, 0, 0, x, y, w, h);
    } else {
        pixman_image_composite32(PIXMAN_OP_OVER, source, mask, output_, x, y, 0, 0, x, y, w, h);
    }
    drawn_ = drawn_.united(q.box);
}

// An image of at least this size whose pixels any draw may overwrite; kept, and grown as
// needed, so that drawing through it allocates nothing from frame to frame.
pixman_image_t* PixmanRenderer::scratch(int width, int height) {
    if (scratch_) {
        int heldWidth = pixman_image_get_width(scratch_);
        int heldHeight = pixman_image_get_height(scratch_);
        if (heldWidth >= width && heldHeight >= height) return scratch_;
        // Growing keeps the larger of each side, so 300 by 20 followed by 20 by 300 settles at 300
        // by 300 instead of reallocating at every change.
        width = std::max(width, heldWidth);
        height = std::max(height, heldHeight);
        pixman_image_unref(scratch_);
    }
    scratch_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, nullptr, 0);
    return scratch_;
}

// The copy of an upright quad at its pixel size with its colour in it, made when first drawn
// (a moving quad: when drawn alike in two frames running); null when there is none (yet).
pixman_image_t* PixmanRenderer::bakedCopy(pixman_image_t* source, const Quad& q, const Vec2 uv[4],
                                          uint64_t imageId, Color4B color, bool still) {
    // Width and height in the key have no sign, so mirrored quads need these two bits to get
    // copies of their own.
    int facing = (q.d[1].x < q.d[0].x ? 1 : 0) | (q.d[2].y > q.d[0].y ? 2 : 0);
    BakeKey key{imageId, q.texels, q.whole.x1 - q.whole.x0, q.whole.y1 - q.whole.y0, {},
                facing,  color};
    // Three corners fix the affine map; the fourth follows from them.
    for (int i = 0; i < 3; ++i) {
        key.uv[2 * i] = uv[i].x - float(q.texels.x0);
        key.uv[2 * i + 1] = uv[i].y - float(q.texels.y0);
    }
    for (Baked& baked : baked_) {
        if (baked.key == key) {
            baked.lastUsed = frame_;
            return baked.image;
        }
    }
    // A quad first seen in frame 10 is noted and drawn directly; in frame 11 its key is in
    // wantedBefore_ and the copy is made. One that changes size or colour every frame never gets
    // that far. With the list full, a key is not noted and has to wait.
    if (!still) {
        if (wanted_.size() < kWantedPerFrame) wanted_.push_back(key);
        if (std::find(wantedBefore_.begin(), wantedBefore_.end(), key) == wantedBefore_.end()) {
            return nullptr;
        }
    }
    // Limits the work of one frame; the caller then composites the quad directly, and a later
    // frame can make the copy.
    if (bakes_ >= kBakesPerFrame) return nullptr;
    pixman_image_t* image =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, key.width, key.height, nullptr, 0);
    if (!image) return nullptr;
    ++bakes_;
    if (!setTransform(source, q, uv, smooth_)) {
        pixman_image_unref(image);
        return nullptr;
    }
    // Covers q.whole and not the clipped box, so the copy stays right when the quad moves or the
    // clip changes.
    pixman_image_composite32(PIXMAN_OP_SRC, source, colourMask(color), image, q.whole.x0,
                             q.whole.y0, 0, 0, 0, 0, key.width, key.height);
    baked_.push_back({key, image, frame_});
    return image;
}

// Copies are checked every frame, views every 60th. Ages are unsigned differences, so they stay
// right when the frame counter wraps.
void PixmanRenderer::dropUnused() {
    std::erase_if(baked_, [this](const Baked& baked) {
        if (frame_ - baked.lastUsed < kBakeKeptFrames) return false;
        pixman_image_unref(baked.image);
        return true;
    });
    if (frame_ % 60 != 0) return;
    std::erase_if(views_, [this](const auto& entry) {
        if (frame_ - entry.second.lastUsed < kViewKeptFrames) return false;
        pixman_image_unref(entry.second.image);
        return true;
    });
}

// Upright quads become a single box fill; any other shape goes to fillTriangles, which clips again
// and calls beforeDraw itself.
void PixmanRenderer::drawSolidQuad(const Vec2 corners[4], Color4B color) {
    if (!output_ || color.a == 0) return;
    Quad q;
    if (!toQuad(corners, q)) {
        ++culled_;
        return;
    }
    ++quads_;
    if (!q.upright) {
        fillTriangles(q.d, color);
        return;
    }
    bool copy = color.a == 255 && blendMode_ == BlendMode::Alpha;
    beforeDraw(q.box, copy);
    pixman_color_t colour = toPixman(premultiplied(color));
    pixman_box32_t box = toPixman(q.box);
    pixman_image_fill_boxes(copy ? PIXMAN_OP_SRC : pixman_op_t(op()), output_, &colour, 1, &box);
    drawn_ = drawn_.united(q.box);
}

// A turned or slanted quad: its two triangles, one sample a pixel (no smoothing, as SDL's
// software renderer fills them), through a coverage mask.
void PixmanRenderer::fillTriangles(const Vec2 d[4], Color4B color) {
    // The mask must match the current output, so a picture of another size makes it anew as well.
    if (!coverage_ || pixman_image_get_width(coverage_) != width_ ||
        pixman_image_get_height(coverage_) != height_) {
        if (coverage_) pixman_image_unref(coverage_);
        // One bit a pixel, rounded up to whole 32-bit words: a width of 100 takes 4 words, 16
        // bytes. The image uses the vector's memory, so the vector is sized before the image is
        // made over it.
        int stride = (width_ + 31) / 32;
        coverageBits_.assign(size_t(stride) * size_t(height_), 0);
        coverage_ =
            pixman_image_create_bits(PIXMAN_a1, width_, height_, coverageBits_.data(), stride * 4);
        if (!coverage_) return;
    }
    Quad q;
    q.whole = reachedBox(d);
    PixelBox box = q.whole.intersection(clips_.back().box).intersection({0, 0, width_, height_});
    if (box.empty()) return;
    int stride = pixman_image_get_stride(coverage_);
    // Triangles are added to the bits already there, so the rows about to be read must be emptied
    // first. Bits left in other rows are wiped by the next draw that reads them.
    std::memset(reinterpret_cast<uint8_t*>(coverageBits_.data()) + size_t(box.y0) * stride, 0,
                size_t(box.y1 - box.y0) * stride);
    // The two triangles share the diagonal from corner 1 to corner 2.
    pixman_triangle_t triangles[2] = {{fixedPoint(d[0]), fixedPoint(d[1]), fixedPoint(d[2])},
                                      {fixedPoint(d[2]), fixedPoint(d[1]), fixedPoint(d[3])}};
    pixman_add_triangles(coverage_, 0, 0, 2, triangles);
    beforeDraw(box, false);
    pixman_image_composite32(pixman_op_t(op()), solid(premultiplied(color), false), coverage_,
                             output_, 0, 0, box.x0, box.y0, box.x0, box.y0, box.x1 - box.x0,
                             box.y1 - box.y0);
    drawn_ = drawn_.united(box);
}

// Null for an empty size or a failed allocation. pixman clears pixels it allocates itself, so a
// new picture starts transparent.
std::unique_ptr<Picture> PixmanRenderer::createPicture(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, nullptr, 0);
    if (!image) return nullptr;
    return std::make_unique<PixmanPicture>(image);
}

// The picture must come from createPicture here, as the cast is unchecked. Only one set of clips
// is saved, so end a picture before beginning the next. scale_ stays the screen's, which puts the
// world's origin at the picture's lower left corner.
void PixmanRenderer::beginPicture(Picture* picture) {
    screenClips_ = clips_;
    output_ = static_cast<PixmanPicture*>(picture)->image;
    width_ = picture->width;
    height_ = picture->height;
    clips_.clear();
    clips_.push_back(
        {Rect(0, 0, float(width_) / scale_, float(height_) / scale_), {0, 0, width_, height_}});
}

// Brings back output, size and clips; the blend mode and the drawn box stay as the picture's draws
// left them.
void PixmanRenderer::endPicture() {
    output_ = screen_;
    width_ = screenWidth_;
    height_ = screenHeight_;
    clips_ = screenClips_;
}

// Replaces the pixels whatever the blend mode, transparent ones included, which is why beforeDraw
// is told the box is opaque. At x = -5 the copy starts at the picture's column 5.
void PixmanRenderer::copyPicture(Picture* picture, int x, int y) {
    if (!output_ || !picture) return;
    PixelBox box = PixelBox{x, y, x + picture->width, y + picture->height}
                       .intersection(clips_.back().box)
                       .intersection({0, 0, width_, height_});
    if (box.empty()) return;
    beforeDraw(box, true);
    pixman_image_composite32(PIXMAN_OP_SRC, static_cast<PixmanPicture*>(picture)->image, nullptr,
                             output_, box.x0 - x, box.y0 - y, 0, 0, box.x0, box.y0, box.x1 - box.x0,
                             box.y1 - box.y0);
    drawn_ = drawn_.united(box);
}

}  // namespace engine
