/*
 * Creates texture regions for sprites and finds which of their rows can be drawn without blending.
 * create leaves the opaque range empty; findOpaqueRows fills it from the texture's surface and
 * needs the rect and texture already set. Sprite draws in bands only when that range is not empty.
 */
#include "engine/SpriteFrame.h"

#include <SDL.h>

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    frame->autorelease();
    return frame;
}

namespace {

// Frames smaller than this are not worth drawing in parts.
constexpr int kOpaqueMinimumRows = 64, kOpaqueMinimumWidth = 64;

// Expects 32-bit pixels with alpha in the top byte and a range the caller has checked. pitch
// counts bytes, so the row is found on a byte pointer before x is added in pixels.
bool rowIsOpaque(const SDL_Surface* image, int x, int y, int width) {
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(image->pixels) +
                                                  y * image->pitch) +
                x;
    for (int i = 0; i < width; ++i) {
        if ((row[i] >> 24) != 0xFF) return false;
    }
    return true;
}

}  // namespace

// The longest run of opaque rows; upright frames only (a turned one is stored sideways).
void SpriteFrame::findOpaqueRows() {
    opaqueTop_ = opaqueBottom_ = 0;
    SDL_Surface* image = texture_ ? texture_->getSurface() : nullptr;
    int x = int(rect_.origin.x), y = int(rect_.origin.y);
    int width = int(rect_.size.width), height = int(rect_.size.height);
    if (!image || rotated_ || width < kOpaqueMinimumWidth || height < kOpaqueMinimumRows) return;
    if (x < 0 || y < 0 || x + width > image->w || y + height > image->h) return;
    int runStart = 0;
    // The extra step at row == height closes a run that reaches the bottom. With rows 50 to 179 of
    // 200 opaque, row 180 ends the run and stores 50 and 180, the bottom being exclusive. Of
    // equally long runs the first stays.
    for (int row = 0; row <= height; ++row) {
        if (row < height && rowIsOpaque(image, x, y + row, width)) continue;
        if (row - runStart > opaqueBottom_ - opaqueTop_) {
            opaqueTop_ = runStart;
            opaqueBottom_ = row;
        }
        runStart = row + 1;
    }
    if (opaqueBottom_ - opaqueTop_ < kOpaqueMinimumRows) opaqueTop_ = opaqueBottom_ = 0;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    Size size = texture ? texture->getContentSize() : Size();
    SpriteFrame* frame = create(texture, Rect(0, 0, size.width, size.height), false, Vec2(), size);
    if (texture) frame->setName(texture->getPath());
    return frame;
}

}  // namespace engine
