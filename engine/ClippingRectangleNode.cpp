/*
 * Draws the node through the ordinary visit, placed between pushing and popping a clip rectangle
 * so that children fall inside it.
 */
#include "engine/ClippingRectangleNode.h"

namespace engine {

ClippingRectangleNode* ClippingRectangleNode::create() {
    return createAutoreleased<ClippingRectangleNode>();
}

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
    ClippingRectangleNode* node = create();
    node->setClippingRegion(clippingRegion);
    return node;
}

void ClippingRectangleNode::visit(Renderer& renderer, const DrawState& parent) {
    if (!isVisible() || !enabled_) {
        Node::visit(renderer, parent);
        return;
    }
    // Each push here has its pop below; a hidden or disabled node returned earlier and pushed
    // nothing.
    renderer.pushClip(childDrawState(parent).transform.applyToRect(region_));
    Node::visit(renderer, parent);
    renderer.popClip();
}

}  // namespace engine
