#include "engine/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Texture2D.h"

namespace engine {
namespace {

// Far below what sampling can show, far above float error for sheets up to 4096 texels.
constexpr float kTexelNudge = 1.0f / 64;
// Still quads baked in one frame at most (each costs about a millisecond), and how long a copy
// is kept unused.
constexpr unsigned kBakesPerFrame = 4;
constexpr unsigned kBakeKeptFrames = 30;
// Moving quads asked for in one frame whose copies are not made yet: enough for every sprite on
// the screen; more are drawn stretched.
constexpr size_t kWantedPerFrame = 256;

int pixelEdge(float v) {
    return static_cast<int>(v);
}

// An upright quad in whole pixels, cut the way the software renderer cuts the rectangles it
// makes of geometry (origin and size truncated; snapped corners cut exactly), so copies and
// geometry cover the same pixels.
SDL_Rect pixelRect(const Vec2 d[4]) {
    float x0 = std::min(d[0].x, d[1].x), x1 = std::max(d[0].x, d[1].x);
    float y0 = std::min(d[0].y, d[2].y), y1 = std::max(d[0].y, d[2].y);
    return {pixelEdge(x0), pixelEdge(y0), pixelEdge(x1 - x0), pixelEdge(y1 - y0)};
}

SDL_Color toSdl(Color4B c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    clips_.reserve(16);
    vertices_.reserve(4 * 1024);
    indices_.reserve(6 * 1024);
    clips_.push_back(Rect());
    wanted_.reserve(kWantedPerFrame);
    wantedBefore_.reserve(kWantedPerFrame);
    Texture2D::setDrawingRenderer(renderer);
}

SdlRenderer::~SdlRenderer() {
    for (Baked& baked : baked_) SDL_DestroyTexture(baked.texture);
    if (Texture2D::drawingRenderer() == renderer_) Texture2D::setDrawingRenderer(nullptr);
}

void SdlRenderer::render(Director& director, Color4B clearColor) {
    beginFrame(director.getWinSize(), clearColor);
    director.drawScene(*this);
    endFrame();
}

void SdlRenderer::beginFrame(Size winSize, Color4B clearColor) {
    drawCalls_ = quads_ = culled_ = bakes_ = 0;
    ++frame_;
    dropUnusedBakes();
    wanted_.swap(wantedBefore_);
    wanted_.clear();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    scale_ = winSize.width > 0 ? float(width) / winSize.width : 1.0f;
    outputHeight_ = float(height);
    clips_.clear();
    clips_.push_back(Rect(0, 0, float(width) / scale_, float(height) / scale_));
    SDL_RenderSetClipRect(renderer_, nullptr);
    blendMode_ = BlendMode::Alpha;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
    flush();
}

bool SdlRenderer::isCulled(const Vec2 corners[4]) const {
    const Rect& clip = clips_.back();
    if (clip.size.width <= 0 || clip.size.height <= 0) return true;
    Bounds b = boundsOf(corners);
    return b.x1 <= clip.minX() || b.x0 >= clip.maxX() || b.y1 <= clip.minY() || b.y0 >= clip.maxY();
}

bool SdlRenderer::toDeviceQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4],
                               Color4B color, DeviceQuad& q) {
    if (!texture || color.a == 0) return false;
    if (isCulled(corners)) {
        ++culled_;
        return false;
    }
    for (int i = 0; i < 4; ++i) q.d[i] = toDevice(corners[i]);
    q.upright = isUpright(q.d);
    if (q.upright) snapToPixels(q.d);
    // Texel u running along the device's y axis: the image is turned by 90°.
    q.transposed = q.upright && uv[0].x == uv[1].x;
    // The software renderer copies a flipped image several times slower than a plain one, so
    // a flipped upright quad draws unflipped from a mirrored copy of the texture.
    q.mirror = Texture2D::kUnmirrored;
    if (software_ && q.upright && !q.transposed) {
        if ((q.d[1].x - q.d[0].x) * (uv[1].x - uv[0].x) < 0) q.mirror |= Texture2D::kMirrorX;
        if ((q.d[0].y - q.d[2].y) * (uv[0].y - uv[2].y) < 0) q.mirror |= Texture2D::kMirrorY;
    }
    q.imageId = texture->getImageId();
    float width = float(texture->getPixelsWide()), height = float(texture->getPixelsHigh());
    PixelBox part = texture->isDeferred()
                        ? reachedBox(uv).intersection(
                              {0, 0, texture->getPixelsWide(), texture->getPixelsHigh()})
                        : PixelBox{};
    q.texture = part.empty() ? nullptr
                             : texture->devicePart(renderer_, part.x0, part.y0, part.x1 - part.x0,
                                                   part.y1 - part.y0, q.mirror, q.imageId);
    q.flippedWithoutCopy = false;
    Vec2 origin;
    if (q.texture) {
        // A part of a sheet not decoded yet: texels counted from its corner.
        origin = {float(part.x0), float(part.y0)};
        width = float(part.x1 - part.x0);
        height = float(part.y1 - part.y0);
    } else {
        // Decoding a sheet whole lets its parts go, and the batch may hold one.
        if (texture->isDeferred()) flush();
        q.texture = texture->deviceTexture(renderer_, q.mirror);
    }
    if (!q.texture && q.mirror != Texture2D::kUnmirrored) {
        // No mirrored copy can be made (the image went to the device ahead): the software
        // renderer makes a plain copy of flipped geometry, so it draws as a flipped copy.
        q.mirror = Texture2D::kUnmirrored;
        q.flippedWithoutCopy = true;
        q.texture = texture->deviceTexture(renderer_);
    }
    if (!q.texture) return false;
    for (int i = 0; i < 4; ++i) {
        Vec2 t = uv[i] - origin;
        q.texels[i] = {(q.mirror & Texture2D::kMirrorX) ? width - t.x : t.x,
                       (q.mirror & Texture2D::kMirrorY) ? height - t.y : t.y};
    }
    // The software renderer turns an upright quad back into texels as (int)(u * width), and
    // u * width often lands just short of the texel edge: the frame drawn one texel off, as a
    // stretched copy instead of a plain one. A hair past each edge keeps the texels exact; the
    // far edge of the texture stays at 1, as coordinates past it no longer make the same copy.
    float nudge = software_ ? kTexelNudge : 0.0f;
    float invW = 1.0f / width, invH = 1.0f / height;
    for (int i = 0; i < 4; ++i) {
        q.uv[i] = {std::min((q.texels[i].x + nudge) * invW, 1.0f),
                   std::min((q.texels[i].y + nudge) * invH, 1.0f)};
    }
    return true;
}

void SdlRenderer::drawTexturedQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4],
                                   Color4B color) {
    DeviceQuad q;
    if (!toDeviceQuad(texture, corners, uv, color, q)) return;
    ++quads_;
    if (!plainCopies_ && isStretched(q) && drawBaked(q, q.imageId, color, true)) {
        return;
    }
    drawDeviceQuad(q, color);
}

// Drawn at another size than its texels': the software renderer's slow, stretched copy.
bool SdlRenderer::isStretched(const DeviceQuad& q) const {
    if (!software_ || !q.upright || q.transposed) return false;
    return std::fabs(q.d[1].x - q.d[0].x) != std::fabs(q.texels[1].x - q.texels[0].x) ||
           std::fabs(q.d[0].y - q.d[2].y) != std::fabs(q.texels[0].y - q.texels[2].y);
}

void SdlRenderer::drawOpaqueQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4]) {
    DeviceQuad q;
    Color4B white{255, 255, 255, 255};
    if (!toDeviceQuad(texture, corners, uv, white, q)) return;
    ++quads_;
    if (!q.upright || q.flippedWithoutCopy || q.transposed) {
        drawDeviceQuad(q, white);
        return;
    }
    // Its own call without blending: a copy, where blending costs several times as much.
    flush();
    SDL_Color c = toSdl(white);
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {{q.d[i].x, q.d[i].y}, c, q.uv[i]};
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    SDL_SetTextureColorMod(q.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(q.texture, 255);
    SDL_SetTextureBlendMode(q.texture, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, q.texture, vertices, 4, indices, 6);
    SDL_SetTextureBlendMode(q.texture, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
}

void SdlRenderer::drawDeviceQuad(const DeviceQuad& q, Color4B color) {
    if (plainCopies_ && tryPlainCopy(q.texture, q.d, q.texels, color)) return;
    if (software_ && (!q.upright || q.flippedWithoutCopy) && tryTurnedCopy(q, color)) return;
    appendQuad(q.texture, q.d, q.uv, color, q.transposed);
}

// A turned rectangle of upright texels (scaled, flipped or not) as one rotated copy.
bool SdlRenderer::tryTurnedCopy(const DeviceQuad& q, Color4B color) {
    const Vec2* t = q.texels;
    bool uvUpright = t[0].x == t[2].x && t[1].x == t[3].x && t[0].y == t[1].y && t[2].y == t[3].y;
    Vec2 across = q.d[1] - q.d[0], up = q.d[2] - q.d[0];
    float width = across.length(), height = up.length();
    if (!uvUpright || width <= 0 || height <= 0) return false;
    // Right angles only: a sheared quad is no rotated copy.
    if (std::fabs(across.x * up.x + across.y * up.y) > 1e-3f * width * height) return false;
    // The directions in which texel u and v grow on the screen (device y down). The copy turns
    // its x axis onto u; v must then point a quarter turn clockwise of it, or the copy flips.
    Vec2 uDir = t[1].x > t[0].x ? across : across * -1.0f;
    Vec2 vDir = t[0].y > t[2].y ? up * -1.0f : up;
    bool flipped = uDir.x * vDir.y - uDir.y * vDir.x < 0;
    double angle = std::atan2(double(uDir.y), double(uDir.x)) * 180.0 / M_PI;
    Vec2 centre = (q.d[0] + q.d[3]) * 0.5f;
    SDL_Rect src{pixelEdge(std::min(t[0].x, t[1].x)), pixelEdge(std::min(t[0].y, t[2].y)),
                 pixelEdge(std::fabs(t[1].x - t[0].x)), pixelEdge(std::fabs(t[0].y - t[2].y))};
    SDL_FRect dst{centre.x - width / 2, centre.y - height / 2, width, height};
    flush();
    SDL_SetTextureColorMod(q.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(q.texture, color.a);
    SDL_SetTextureBlendMode(q.texture, sdlBlendMode());
    SDL_RenderCopyExF(renderer_, q.texture, &src, &dst, angle, nullptr,
                      flipped ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    ++drawCalls_;
    return true;
}

void SdlRenderer::drawStillQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4],
                                Color4B color) {
    DeviceQuad q;
    if (!toDeviceQuad(texture, corners, uv, color, q)) return;
    ++quads_;
    // A copy saves work where the quad is stretched or blended with its colour.
    bool plain = color == Color4B{255, 255, 255, 255} && !isStretched(q);
    if (plain || !drawBaked(q, q.imageId, color, false)) drawDeviceQuad(q, color);
}

bool SdlRenderer::drawBaked(const DeviceQuad& q, uint64_t imageId, Color4B color, bool moving) {
    bool bakeable = software_ && q.upright && !q.transposed;
    SDL_Texture* baked = bakeable ? bakedCopy(q, imageId, color, moving) : nullptr;
    if (!baked) return false;
    // Device corners in the renderer's order (bottom-left first) run top-down in the copy.
    SDL_FPoint uvs[4];
    for (int i = 0; i < 4; ++i) {
        uvs[i] = {q.d[i].x > std::min(q.d[0].x, q.d[1].x) ? 1.0f : 0.0f,
                  q.d[i].y > std::min(q.d[0].y, q.d[2].y) ? 1.0f : 0.0f};
    }
    appendQuad(baked, q.d, uvs, {255, 255, 255, 255}, false);
    return true;
}

bool SdlRenderer::BakeKey::operator==(const BakeKey& o) const {
    return imageId == o.imageId && mirror == o.mirror && width == o.width && height == o.height &&
           color == o.color && std::equal(uv, uv + 4, o.uv, [](SDL_FPoint a, SDL_FPoint b) {
               return a.x == b.x && a.y == b.y;
           });
}

// The copy of a quad at its pixel size, made when first drawn (a moving quad: when drawn in
// two frames running at the same size) and dropped once unused for a while. A few copies a
// frame at most: a quad whose size changes every frame is drawn as it is.
SDL_Texture* SdlRenderer::bakedCopy(const DeviceQuad& q, uint64_t imageId, Color4B color,
                                    bool moving) {
    BakeKey key{imageId,
                q.mirror,
                {},
                static_cast<int>(std::fabs(q.d[1].x - q.d[0].x)),
                static_cast<int>(std::fabs(q.d[0].y - q.d[2].y)),
                color};
    if (key.width <= 0 || key.height <= 0) return nullptr;
    std::copy(q.uv, q.uv + 4, key.uv);
    for (Baked& baked : baked_) {
        if (baked.key == key) {
            baked.lastUsed = frame_;
            return baked.texture;
        }
    }
    if (moving) {
        if (wanted_.size() < kWantedPerFrame) wanted_.push_back(key);
        if (std::find(wantedBefore_.begin(), wantedBefore_.end(), key) == wantedBefore_.end()) {
            return nullptr;
        }
    }
    if (bakes_ >= kBakesPerFrame) return nullptr;
    ++bakes_;
    SDL_Texture* texture = bake(q, key.width, key.height, color);
    if (!texture) return nullptr;
    baked_.push_back({key, texture, frame_});
    return texture;
}

// Draws the quad into a texture of its size, replacing what is there, exactly as it would be
// stretched onto the screen; drawn plainly, the copy then blends as the stretched quad would.
SDL_Texture* SdlRenderer::bake(const DeviceQuad& q, int width, int height, Color4B color) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) return nullptr;
    flush();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, texture);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    float left = std::min(q.d[0].x, q.d[1].x), top = std::min(q.d[0].y, q.d[2].y);
    SDL_Color c = toSdl(color);
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i] = {{q.d[i].x - left, q.d[i].y - top}, c, q.uv[i]};
    }
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    SDL_SetTextureBlendMode(q.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(q.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(q.texture, 255);
    if (q.flippedWithoutCopy) {
        // The renderer makes flipped geometry of an upright quad an unflipped copy: a flipped
        // copy, slow but made once, is what shows it right.
        bakeFlipped(q, width, height);
    } else {
        SDL_RenderGeometry(renderer_, q.texture, vertices, 4, indices, 6);
    }
    SDL_SetTextureBlendMode(q.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, previous);
    applyClip();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void SdlRenderer::bakeFlipped(const DeviceQuad& q, int width, int height) {
    const Vec2* t = q.texels;
    int flip = SDL_FLIP_NONE;
    if ((q.d[1].x - q.d[0].x) * (t[1].x - t[0].x) < 0) flip |= SDL_FLIP_HORIZONTAL;
    if ((q.d[0].y - q.d[2].y) * (t[0].y - t[2].y) < 0) flip |= SDL_FLIP_VERTICAL;
    SDL_Rect src{pixelEdge(std::min(t[0].x, t[1].x)), pixelEdge(std::min(t[0].y, t[2].y)),
                 pixelEdge(std::fabs(t[1].x - t[0].x)), pixelEdge(std::fabs(t[0].y - t[2].y))};
    SDL_Rect dst{0, 0, width, height};
    SDL_RenderCopyEx(renderer_, q.texture, &src, &dst, 0, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::dropUnusedBakes() {
    std::erase_if(baked_, [this](const Baked& baked) {
        if (frame_ - baked.lastUsed < kBakeKeptFrames) return false;
        SDL_DestroyTexture(baked.texture);
        return true;
    });
}

void SdlRenderer::snapToPixels(Vec2 d[4]) const {
    if (!software_) return;
    float x0 = std::round(d[0].x), x1 = std::round(d[1].x);
    float y0 = std::round(d[0].y), y1 = std::round(d[2].y);
    d[0] = {x0, y0};
    d[1] = {x1, y0};
    d[2] = {x0, y1};
    d[3] = {x1, y1};
}

// An upright, unflipped quad as one rectangle copy.
bool SdlRenderer::tryPlainCopy(SDL_Texture* texture, const Vec2 d[4], const Vec2 uv[4],
                               Color4B color) {
    bool upright = isUpright(d);
    bool uvUpright =
        uv[0].x == uv[2].x && uv[1].x == uv[3].x && uv[0].y == uv[1].y && uv[2].y == uv[3].y;
    if (!upright || !uvUpright) return false;
    // Device y grows downwards, like texel v: both orders agree unless the quad is flipped.
    if ((d[1].x - d[0].x) * (uv[1].x - uv[0].x) <= 0) return false;
    if ((d[0].y - d[2].y) * (uv[0].y - uv[2].y) <= 0) return false;
    flush();
    SDL_Rect src{pixelEdge(std::min(uv[0].x, uv[1].x)), pixelEdge(std::min(uv[0].y, uv[2].y)),
                 pixelEdge(std::fabs(uv[1].x - uv[0].x)), pixelEdge(std::fabs(uv[0].y - uv[2].y))};
    SDL_Rect dst = pixelRect(d);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_SetTextureBlendMode(texture, sdlBlendMode());
    SDL_RenderCopy(renderer_, texture, &src, &dst);
    ++drawCalls_;
    return true;
}

void SdlRenderer::drawSolidQuad(const Vec2 corners[4], Color4B color) {
    if (color.a == 0) return;
    if (isCulled(corners)) {
        ++culled_;
        return;
    }
    ++quads_;
    Vec2 d[4] = {toDevice(corners[0]), toDevice(corners[1]), toDevice(corners[2]),
                 toDevice(corners[3])};
    if (!isUpright(d)) {
        appendQuad(nullptr, d, nullptr, color, false);
        return;
    }
    snapToPixels(d);
    flush();
    SDL_Rect rect = pixelRect(d);
    bool opaque = color.a == 255 && blendMode_ == BlendMode::Alpha;
    SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : sdlBlendMode());
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &rect);
    ++drawCalls_;
}

void SdlRenderer::appendQuad(SDL_Texture* texture, const Vec2 d[4], const SDL_FPoint* uv,
                             Color4B color, bool transposed) {
    if (texture != batchTexture_) flush();
    batchTexture_ = texture;
    int base = static_cast<int>(vertices_.size());
    SDL_Color c = toSdl(color);
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({{d[i].x, d[i].y}, c, uv ? uv[i] : SDL_FPoint{0, 0}});
    }
    if (!transposed) {
        for (int offset : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + offset);
        return;
    }
    // The software renderer turns two triangles that make an upright rectangle into a copy,
    // which cannot turn the texture by 90°: a fan around the centre keeps them triangles.
    SDL_FPoint centreUv{(uv[0].x + uv[3].x) / 2, (uv[0].y + uv[3].y) / 2};
    vertices_.push_back({{(d[0].x + d[3].x) / 2, (d[0].y + d[3].y) / 2}, c, centreUv});
    for (int offset : {0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4}) indices_.push_back(base + offset);
}

void SdlRenderer::flush() {
    if (vertices_.empty()) return;
    if (batchTexture_) {
        SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(batchTexture_, 255);
        SDL_SetTextureBlendMode(batchTexture_, sdlBlendMode());
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlendMode());
    }
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                       static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::pushClip(const Rect& worldRect) {
    flush();
    clips_.push_back(clips_.back().intersection(worldRect));
    applyClip();
}

void SdlRenderer::popClip() {
    if (clips_.size() <= 1) return;
    flush();
    clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clips_.size() == 1) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& clip = clips_.back();
    int x0 = pixelEdge(clip.minX() * scale_), x1 = pixelEdge(clip.maxX() * scale_);
    int y0 = pixelEdge(outputHeight_ - clip.maxY() * scale_);
    int y1 = pixelEdge(outputHeight_ - clip.minY() * scale_);
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::setBlendMode(BlendMode mode) {
    if (mode == blendMode_) return;
    flush();
    blendMode_ = mode;
}

SDL_BlendMode SdlRenderer::sdlBlendMode() const {
    return blendMode_ == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace engine
