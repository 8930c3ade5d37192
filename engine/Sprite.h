#pragma once
#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace engine {

// A textured rectangle showing one sprite frame (a sheet region or a whole image). Its content
// size is the frame's untrimmed size. A sprite whose frame or image is missing stays empty: it
// draws nothing, but keeps its place in the tree.
class Sprite : public Node {
  public:
    static Sprite* create();
    static Sprite* create(const std::string& imageFile);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    const char* typeName() const override { return "Sprite"; }

    // Looks the name up in the shared registry; an unknown name empties the sprite.
    void setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // The frame's name or the image file it shows; empty for an empty sprite.
    const std::string& getSpriteFrameName() const { return frameName_; }
    // Shows the whole texture.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void draw(Renderer& renderer, const DrawState& self) override;
    void describe(PropertyList& out) const override;

  private:
    void updateQuad();
    void drawInBands(Renderer& renderer, const Vec2 corners[4]);

    RefPtr<SpriteFrame> frame_;
    std::string frameName_;
    bool flippedX_ = false, flippedY_ = false;
    // Node-space corners and texel coordinates, in the renderer's corner order.
    Vec2 corners_[4];
    Vec2 uv_[4];
};

}  // namespace engine
