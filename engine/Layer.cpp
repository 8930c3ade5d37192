/*
 * Builds layers that take the window's size unless given another, and a variant that fills its
 * rectangle with one colour. The fill is kept as the node's own colour and opacity, so
 * initialisation writes it there and drawing takes both from the DrawState it is handed. The
 * factories return autoreleased objects, or null when initialisation fails.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    Layer::init();
    // The opacity is the fill's alpha: a transparent colour layer still shows its children.
    setCascadeOpacityEnabled(false);
    // Has to follow Layer::init, which sets the window's size and would overwrite these
    // dimensions.
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const DrawState& self) {
    if (self.opacity == 0) return;
    const Size& size = getContentSize();
    // Corners go row by row, not around the edge. Each is transformed on its own, so a rotated
    // layer keeps its shape.
    Vec2 corners[4] = {self.transform.apply({0, 0}), self.transform.apply({size.width, 0}),
                       self.transform.apply({0, size.height}),
                       self.transform.apply({size.width, size.height})};
    renderer.drawSolidQuad(corners, {self.color.r, self.color.g, self.color.b, self.opacity});
}

void LayerColor::describe(PropertyList& out) const {
    const Color3B& c = getColor();
    out.emplace_back("color",
                     std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
}

}  // namespace engine
