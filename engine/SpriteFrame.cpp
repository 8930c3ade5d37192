#include "engine/SpriteFrame.h"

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

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    Size size = texture ? texture->getContentSize() : Size();
    SpriteFrame* frame = create(texture, Rect(0, 0, size.width, size.height), false, Vec2(), size);
    if (texture) frame->setName(texture->getPath());
    return frame;
}

}  // namespace engine
