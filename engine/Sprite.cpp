/*
 * Keeps a sprite's picture as four node-space corners and four texel coordinates, rebuilt when the
 * frame or a flip changes, so that drawing only has to transform the corners. Textures and frame
 * names both end in the setter that takes a frame, which stores the frame, its name and the
 * content size before rebuilding the quad. Drawing then picks bands with an unblended middle, a
 * still quad or an ordinary textured quad.
 */
#include "engine/Sprite.h"

#include <utility>

#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

Sprite* withAnchorCentred(Sprite* sprite) {
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->autorelease();
    return sprite;
}

}  // namespace

Sprite* Sprite::create() {
    return withAnchorCentred(new Sprite());
}

Sprite* Sprite::create(const std::string& imageFile) {
    auto* sprite = new Sprite();
    Texture2D* texture = TextureCache::getInstance()->addImage(imageFile);
    // The texture goes in first: setTexture ends in setSpriteFrame, which overwrites frameName_,
    // so the image name has to be written afterwards.
    if (texture) sprite->setTexture(texture);
    // An empty sprite still says what it should have shown, for dumps.
    sprite->frameName_ = imageFile;
    return withAnchorCentred(sprite);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* sprite = new Sprite();
    sprite->setTexture(texture);
    return withAnchorCentred(sprite);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    sprite->setSpriteFrame(frame);
    return withAnchorCentred(sprite);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto* sprite = new Sprite();
    sprite->setSpriteFrame(frameName);
    return withAnchorCentred(sprite);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
    // Written last, since the overload clears the name for a null frame and leaves it alone for an
    // unchanged one. A name that was not found thus still shows in describe().
    frameName_ = frameName;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == frame_.get()) return;
    frame_ = frame;
    // Assigned in place: a frame animation changes frames in the steady loop, and a
    // conditional expression would copy the name into a temporary first.
    if (frame)
        frameName_ = frame->getName();
    else
        frameName_.clear();
    // For a null frame updateQuad() returns at once and the old corners stay behind; draw() tests
    // frame_ before using them.
    setContentSize(frame ? frame->getOriginalSize() : Size());
    updateQuad();
}

void Sprite::setTexture(Texture2D* texture) {
    setSpriteFrame(texture ? SpriteFrame::createWithTexture(texture) : nullptr);
}

void Sprite::setFlippedX(bool flipped) {
    if (flipped == flippedX_) return;
    flippedX_ = flipped;
    updateQuad();
}

void Sprite::setFlippedY(bool flipped) {
    if (flipped == flippedY_) return;
    flippedY_ = flipped;
    updateQuad();
}

void Sprite::updateQuad() {
    if (!frame_) return;
    const Rect& rect = frame_->getRect();
    const Size& original = frame_->getOriginalSize();
    float w = rect.size.width, h = rect.size.height;
    // The trimmed image sits at the centre of the original, moved by the frame's offset.
    float x0 = (original.width - w) / 2 + frame_->getOffset().x;
    float y0 = (original.height - h) / 2 + frame_->getOffset().y;
    // Mirrors about the centre of the untrimmed size, not of the trimmed image. With original
    // width 100, trimmed width 60 and offset 10, x0 is 20 + 10 = 30, and flipped it is 100 - (30 +
    // 60) = 10.
    if (flippedX_) x0 = original.width - (x0 + w);
    if (flippedY_) y0 = original.height - (y0 + h);
    // Bottom left, bottom right, top left, top right, with y up; texel v grows downward, so an
    // upright frame's bottom corners take the larger v.
    corners_[0] = {x0, y0};
    corners_[1] = {x0 + w, y0};
    corners_[2] = {x0, y0 + h};
    corners_[3] = {x0 + w, y0 + h};

    float u = rect.origin.x, v = rect.origin.y;
    if (frame_->isRotated()) {
        // Stored turned clockwise: the upright bottom edge runs down the stored left edge.
        uv_[0] = {u, v};
        // A 60 × 40 image stored at (200, 100) covers 40 × 60 texels there: its bottom edge runs
        // from (200, 100) to (200, 160), its top edge from (240, 100) to (240, 160).
        uv_[1] = {u, v + w};
        uv_[2] = {u + h, v};
        uv_[3] = {u + h, v + w};
    } else {
        uv_[0] = {u, v + h};
        uv_[1] = {u + w, v + h};
        uv_[2] = {u, v};
        uv_[3] = {u + w, v};
    }
    if (flippedX_) {
        std::swap(uv_[0], uv_[1]);
        std::swap(uv_[2], uv_[3]);
    }
    if (flippedY_) {
        std::swap(uv_[0], uv_[2]);
        std::swap(uv_[1], uv_[3]);
    }
}

void Sprite::draw(Renderer& renderer, const DrawState& self) {
    if (!frame_ || !frame_->getTexture() || self.opacity == 0) return;
    const AffineTransform& t = self.transform;
    Vec2 corners[4] = {t.apply(corners_[0]), t.apply(corners_[1]), t.apply(corners_[2]),
                       t.apply(corners_[3])};
    Color4B color{self.color.r, self.color.g, self.color.b, self.opacity};
    // The opaque band is copied without tint or blending, so a colour, an opacity below 255 or
    // another blend mode rules the bands out.
    bool plainWhite =
        color == Color4B{255, 255, 255, 255} && renderer.blendMode() == BlendMode::Alpha;
    if (plainWhite && frame_->hasOpaqueRows()) {
        drawInBands(renderer, corners);
    } else if (isStill()) {
        renderer.drawStillQuad(frame_->getTexture(), corners, uv_, color);
    } else {
        renderer.drawTexturedQuad(frame_->getTexture(), corners, uv_, color);
    }
}

// The frame's rows as three bands, the opaque middle one copied without blending.
void Sprite::drawInBands(Renderer& renderer, const Vec2 corners[4]) {
    Texture2D* texture = frame_->getTexture();
    const float height = frame_->getRect().size.height, v = frame_->getRect().origin.y;
    // Corners 0 and 2, 1 and 3 share a side; the pair whose texels lie higher is the top.
    bool zeroIsTop = uv_[0].y < uv_[2].y;
    auto piece = [&](float fromRow, float toRow, Vec2 out[4], Vec2 uv[4]) {
        for (int i = 0; i < 4; ++i) {
            bool top = (i < 2) == zeroIsTop;
            int topCorner = top ? i : i ^ 2, bottomCorner = top ? i ^ 2 : i;
            float row = top ? fromRow : toRow;
            // With height 100 and opaque rows 10 to 80, the middle band of an unflipped sprite has
            // corner 0 at 0.8 of the way from corner 2 to corner 0, on texel row v + 80.
            // Neighbouring bands compute their common edge from the same row, so they meet
            // exactly.
            float f = row / height;
            out[i] = corners[topCorner] + (corners[bottomCorner] - corners[topCorner]) * f;
            uv[i] = {uv_[i].x, v + row};
        }
    };
    const float bands[4] = {0, float(frame_->getOpaqueTop()), float(frame_->getOpaqueBottom()),
                            height};
    for (int b = 0; b < 3; ++b) {
        // A band is empty when the opaque rows begin at the frame's top or reach its bottom.
        if (bands[b + 1] <= bands[b]) continue;
        Vec2 part[4], uv[4];
        piece(bands[b], bands[b + 1], part, uv);
        if (b == 1) {
            renderer.drawOpaqueQuad(texture, part, uv);
        } else {
            renderer.drawTexturedQuad(texture, part, uv, {255, 255, 255, 255});
        }
    }
}

void Sprite::describe(PropertyList& out) const {
    out.emplace_back("frame", frameName_);
}

}  // namespace engine
