#pragma once
#include <memory>
#include <vector>

#include "engine/Layer.h"
#include "engine/Renderer.h"

namespace engine {

// An opaque colour layer whose fill and still children (Node::setStill) a backend with
// pictures composes once into horizontal strips at the device's pixel size; a frame copies the
// strips it shows and draws the other children over them. A child that is drawn before a
// still one and overlaps it (a bubble behind a wall) has the pixels it touches composed again
// in the drawing order, so the frame looks as if every child were drawn as it comes. The
// strips follow the layer in whole pixels. Other backends, and a layer that is scaled, turned
// or translucent, draw every child as it comes.
class StillLayer : public LayerColor {
  public:
    const char* typeName() const override { return "StillLayer"; }
    void visit(Renderer& renderer, const DrawState& parent) override;
    // The still children changed: their strips are composed anew when next shown.
    void dropStrips() { strips_.clear(); }
    // Strips held now (for tests and benchmarks).
    size_t stripCount() const { return strips_.size(); }

    // Device pixel rows in one strip.
    static constexpr int kStripRows = 256;

  private:
    struct Strip {
        int index;
        std::unique_ptr<Picture> picture;
    };
    struct Placed {
        size_t child;
        PixelBox box;
    };
    bool composable(const DrawState& self, const std::vector<Node*>& children) const;
    Picture* strip(Pictures& pictures, Renderer& renderer, int index, const DrawState& self,
                   const DrawState& down, const std::vector<Node*>& children);
    void recompose(Renderer& renderer, Pictures& pictures, const std::vector<Node*>& children,
                   const DrawState& self, const DrawState& down, const DrawState& snapped);
    void dropStripsOutside(int low, int high);

    std::vector<Strip> strips_;
    Pictures* madeBy_ = nullptr;
    float madeAtScale_ = 0;
    size_t madeWithStills_ = 0;
    // This frame's stills on the screen, the children drawn before the last still, and the
    // pixels to compose again; by position among the children.
    std::vector<Placed> stills_, movers_;
    std::vector<PixelBox> again_;
};

}  // namespace engine
