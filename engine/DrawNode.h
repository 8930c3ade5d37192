#pragma once
#include <vector>

#include "engine/Node.h"

namespace engine {

// Lines and rectangles in node space, kept until cleared and drawn every frame in the order
// they were added. Colours are multiplied by the node's displayed colour and opacity.
class DrawNode : public Node {
  public:
    // lineWidth in design units, for the lines that follow.
    static DrawNode* create(float lineWidth = 1);
    const char* typeName() const override { return "DrawNode"; }

    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }

    void drawLine(Vec2 from, Vec2 to, const Color4F& color);
    // The rectangle between two opposite corners, outlined with the line width.
    void drawRect(Vec2 origin, Vec2 destination, const Color4F& color);
    void drawSolidRect(Vec2 origin, Vec2 destination, const Color4F& color);
    void clear();

    void draw(Renderer& renderer, const DrawState& self) override;

  private:
    struct Line {
        Vec2 from, to;
        float width;
        Color4B color;
    };
    struct Fill {
        Vec2 origin, destination;
        Color4B color;
    };
    // What to draw, in the order it was added: lines and fills refer into their lists.
    struct Shape {
        bool isLine;
        size_t index;
    };

    float lineWidth_ = 1;
    std::vector<Line> lines_;
    std::vector<Fill> fills_;
    std::vector<Shape> shapes_;
};

}  // namespace engine
