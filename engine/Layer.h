#pragma once
#include "engine/Node.h"

namespace engine {

// A screen-sized node placed by its lower-left corner; its anchor only centres scaling.
class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;
    const char* typeName() const override { return "Layer"; }
};

// A layer filled with one colour (fully transparent ones just group and clip children).
class LayerColor : public Layer {
  public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override { return initWithColor({0, 0, 0, 0}); }
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);
    const char* typeName() const override { return "LayerColor"; }
    void draw(Renderer& renderer, const DrawState& self) override;
    void describe(PropertyList& out) const override;
};

}  // namespace engine
