#pragma once
#include "engine/Node.h"

namespace engine {

// Draws its children only inside a rectangle given in its own space. Clips nest: inside another
// clipping node only the overlap of both rectangles shows. A rotated node clips to the bounds
// of its turned rectangle.
class ClippingRectangleNode : public Node {
  public:
    static ClippingRectangleNode* create();
    static ClippingRectangleNode* create(const Rect& clippingRegion);
    const char* typeName() const override { return "ClippingRectangleNode"; }

    void setClippingRegion(const Rect& region) { region_ = region; }
    const Rect& getClippingRegion() const { return region_; }
    void setClippingEnabled(bool enabled) { enabled_ = enabled; }
    bool isClippingEnabled() const { return enabled_; }

    void visit(Renderer& renderer, const DrawState& parent) override;

  private:
    Rect region_;
    bool enabled_ = true;
};

}  // namespace engine
