#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace engine {

// A named region of a texture. rect is the trimmed image in texels (origin top-left) at its
// upright size; a rotated frame is stored turned 90° clockwise, so it covers rect.size.height ×
// rect.size.width texels there. offset moves the trimmed image from the centre of the
// untrimmed original (y up), whose size is originalSize.
class SpriteFrame : public Ref {
  public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                               Size originalSize);
    // The whole texture as one frame.
    static SpriteFrame* createWithTexture(Texture2D* texture);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    const std::string& getName() const { return name_; }

    // The rows of rect (texels from its top) in which every texel is fully opaque, found when
    // the sheet is read: drawn without blending, they cost a copy instead of a blend.
    void findOpaqueRows();
    int getOpaqueTop() const { return opaqueTop_; }
    int getOpaqueBottom() const { return opaqueBottom_; }
    bool hasOpaqueRows() const { return opaqueBottom_ > opaqueTop_; }
    void setName(std::string name) { name_ = std::move(name); }

  private:
    SpriteFrame() = default;

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
    int opaqueTop_ = 0, opaqueBottom_ = 0;
};

}  // namespace engine
