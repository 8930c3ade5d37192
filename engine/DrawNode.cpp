/*
 * Records lines and solid rectangles in node space and replays them on each draw, with the node's
 * current transform and tint. The two kinds live in separate lists, and shapes_ holds the order
 * across both, so the three lists must grow and be cleared together.
 */
#include "engine/DrawNode.h"

namespace engine {
namespace {

// Widened before multiplying so the product does not overflow a byte; the division rounds down:
// 200 under a tint of 128 gives 25600 / 255 = 100.
Color4B tinted(Color4B c, const DrawState& self) {
    return {
        uint8_t(unsigned(c.r) * self.color.r / 255), uint8_t(unsigned(c.g) * self.color.g / 255),
        uint8_t(unsigned(c.b) * self.color.b / 255), uint8_t(unsigned(c.a) * self.opacity / 255)};
}

}  // namespace

DrawNode* DrawNode::create(float lineWidth) {
    auto* node = createAutoreleased<DrawNode>();
    node->lineWidth_ = lineWidth;
    return node;
}

void DrawNode::drawLine(Vec2 from, Vec2 to, const Color4F& color) {
    // The size before the push is the index the new line will get.
    shapes_.push_back({true, lines_.size()});
    lines_.push_back({from, to, lineWidth_, color.toColor4B()});
}

void DrawNode::drawRect(Vec2 origin, Vec2 destination, const Color4F& color) {
    Vec2 a = origin, b{destination.x, origin.y}, c = destination, d{origin.x, destination.y};
    drawLine(a, b, color);
    drawLine(b, c, color);
    drawLine(c, d, color);
    drawLine(d, a, color);
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, const Color4F& color) {
    shapes_.push_back({false, fills_.size()});
    fills_.push_back({origin, destination, color.toColor4B()});
}

void DrawNode::clear() {
    lines_.clear();
    fills_.clear();
    shapes_.clear();
}

void DrawNode::draw(Renderer& renderer, const DrawState& self) {
    if (self.opacity == 0) return;
    const AffineTransform& t = self.transform;
    for (const Shape& shape : shapes_) {
        if (shape.isLine) {
            const Line& line = lines_[shape.index];
            renderer.drawLine(t.apply(line.from), t.apply(line.to), line.width,
                              tinted(line.color, self));
        } else {
            const Fill& fill = fills_[shape.index];
            Vec2 o = fill.origin, e = fill.destination;
            // The corners go row by row, not round the outline: origin, along x, along y, then
            // opposite.
            Vec2 corners[4] = {t.apply(o), t.apply({e.x, o.y}), t.apply({o.x, e.y}), t.apply(e)};
            renderer.drawSolidQuad(corners, tinted(fill.color, self));
        }
    }
}

}  // namespace engine
