#pragma once
#include "engine/Sprite.h"

namespace engine {
class ClippingRectangleNode;
class LayerColor;
}  // namespace engine

// The animated backdrop of the menu screens: a black fill, a picture covering the screen, and by
// kind rising bubbles, a turning wheel, hanging ropes and the mirrored title band at the top.
// The owner adds it as its screen's bottom-most child.
class BackgroundAnim : public engine::Sprite {
  public:
    enum Kind { kHelp = 5, kGallery = 6, kMap = 7, kOptions = 8, kShop = 9 };

    // Null for a kind that is not one of the screens'.
    static BackgroundAnim* createBackgroundAnim(int kind);
    bool init(int kind);
    const char* typeName() const override { return "BackgroundAnim"; }
    void describe(engine::PropertyList& out) const override;

    // One bubble rising from below the bottom edge; each bubble launches the next as it leaves
    // the top, so their number stays what it was at creation.
    void randomBubble();
    size_t bubbleCount() const;

    engine::LayerColor* colorLayer = nullptr;
    engine::ClippingRectangleNode* clipNode = nullptr;
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* titleSprite = nullptr;  // the lower copy of the title band
    int kind = 0;

  private:
    // Only the factory's init builds a whole background; the engine's bare init stays hidden.
    using engine::Sprite::init;

    void addPicture(const char* frame);
    void addWheel();
    void addRopes(float left, float right);
    void addTitleBand(const char* frame, float baseLine);
};
