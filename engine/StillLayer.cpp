/*
 * Draws a layer by copying cached strips that hold its fill and still children, then visiting the
 * other children live. While doing so it notes the pixels each live child drew; where a later
 * still child should cover them, that area is rebuilt in drawing order before the children above
 * the last still are drawn. The strips survive from frame to frame, while the lists of stills,
 * movers and areas to rebuild are refilled on each composed visit.
 */
#include "engine/StillLayer.h"

#include <cmath>

namespace engine {
namespace {

// Device pixels a still child's drawing may reach beyond its bounding box (labels' outlines,
// rounding to pixels).
constexpr int kBoxMargin = 3;

// Rounds down for negative a too, given a positive b: floorDiv(-3, 256) is -1, where plain
// division gives 0.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

bool isTranslation(const AffineTransform& t) {
    return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1;
}

// A rectangle of the world on the screen, in the pixels it may touch.
PixelBox onScreen(const Rect& world, float scale, int height) {
    // World y runs up and pixel rows run down, so maxY gives the top row. At scale 2 and height
    // 1000, y from 10 to 50 becomes rows 900 to 980, and 897 to 983 with the margin.
    return {int(std::floor(world.minX() * scale)) - kBoxMargin,
            int(std::floor(float(height) - world.maxY() * scale)) - kBoxMargin,
            int(std::ceil(world.maxX() * scale)) + kBoxMargin,
            int(std::ceil(float(height) - world.minY() * scale)) + kBoxMargin};
}

}  // namespace

bool StillLayer::composable(const DrawState& self, const std::vector<Node*>& children) const {
    if (!isTranslation(self.transform) || self.opacity != 255) return false;
    // A strip starts with the fill, so a child with a negative z-order, which belongs beneath it,
    // rules strips out. The children are sorted, so testing the first is enough.
    return children.empty() || children.front()->getLocalZOrder() >= 0;
}

void StillLayer::visit(Renderer& renderer, const DrawState& parent) {
    if (!isVisible()) return;
    Pictures* pictures = renderer.pictures();
    DrawState self = childDrawState(parent);
    const auto& children = sortedChildren();
    if (!pictures || !composable(self, children)) {
        LayerColor::visit(renderer, parent);
        return;
    }
    size_t lastStill = children.size(), stillCount = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]->isStill()) {
            lastStill = i;
            ++stillCount;
        }
    }
    float scale = pictures->pixelScale();
    // The count notices a still child added or removed. One that moves, changes its look or is
    // exchanged for another leaves it equal, and needs dropStrips().
    if (pictures != madeBy_ || scale != madeAtScale_ || stillCount != madeWithStills_) {
        strips_.clear();
        madeBy_ = pictures;
        madeAtScale_ = scale;
        madeWithStills_ = stillCount;
    }
    DrawState down = self;
    if (!isCascadeOpacityEnabled()) down.opacity = 255;
    if (!isCascadeColorEnabled()) down.color = Color3B::white();
    // The strips sit on whole pixels; stills composed again go where the strips put them.
    int height = pictures->outputHeight();
    // At scale 2 a tx of 10.3 is 20.6 pixels, rounded to 21, so snapped.tx is 10.5. Moving
    // children keep the unrounded position in down.
    int left = int(std::round(self.transform.tx * scale));
    int bottom = int(std::round(self.transform.ty * scale));
    DrawState snapped = down;
    snapped.transform.tx = float(left) / scale;
    snapped.transform.ty = float(bottom) / scale;

    Rect visible = renderer.visibleRect();
    PixelBox shown = onScreen(visible, scale, height);
    const Size& size = getContentSize();
    int stripCount = int(std::ceil(size.height * scale / kStripRows));
    // Strips count upward from the layer's bottom. With height 1000, bottom -300 and shown rows -3
    // to 1003, lowest is 297 / 256 = 1 and highest is 1303 / 256 = 5, capped at the last strip.
    // Off the screen, lowest exceeds highest and nothing is copied.
    int lowest = std::max(0, floorDiv(height - bottom - shown.y1, kStripRows));
    int highest = std::min(stripCount - 1, floorDiv(height - bottom - shown.y0, kStripRows));
    // The top strip is a full 256 rows even if the content ends inside it; the clip keeps the
    // surplus off the screen.
    PixelBox content{left, height - bottom - int(std::ceil(size.height * scale)),
                     left + int(std::ceil(size.width * scale)), height - bottom};
    pictures->pushPixelClip(content);
    for (int k = highest; k >= lowest; --k) {
        if (Picture* picture = strip(*pictures, renderer, k, self, down, children)) {
            pictures->copyPicture(picture, left, height - bottom - (k + 1) * kStripRows);
        }
    }
    renderer.popClip();
    // Two strips beyond each end are kept, so scrolling back a little composes nothing anew.
    dropStripsOutside(lowest - 2, highest + 2);

    stills_.clear();
    movers_.clear();
    again_.clear();
    if (lastStill < children.size()) {
        for (size_t i = 0; i <= lastStill; ++i) {
            if (!children[i]->isStill() || !children[i]->isVisible()) continue;
            Rect box = snapped.transform.applyToRect(children[i]->getBoundingBox());
            if (box.intersects(visible)) stills_.push_back({i, onScreen(box, scale, height)});
        }
    }
    pictures->takeDrawnBox();
    for (size_t i = 0; i < children.size(); ++i) {
        Node* child = children[i];
        // This must come before the first child above the last still: the rebuild paints the fill
        // again and would wipe out anything drawn above it. If no child follows, the call after
        // the loop does it.
        if (i == lastStill + 1) recompose(renderer, *pictures, children, self, down, snapped);
        if (child->isStill()) continue;
        child->visit(renderer, down);
        if (lastStill >= children.size() || i > lastStill) continue;
        PixelBox drawn = pictures->takeDrawnBox();
        if (drawn.empty()) continue;
        movers_.push_back({i, drawn});
        // One covering still is enough to have the mover's whole visible box rebuilt, so the
        // search stops there.
        for (const Placed& still : stills_) {
            if (still.child > i && still.box.intersects(drawn)) {
                again_.push_back(drawn.intersection(shown));
                break;
            }
        }
    }
    if (lastStill + 1 >= children.size()) {
        recompose(renderer, *pictures, children, self, down, snapped);
    }
}

// The strip's picture, composed now if there is none: the fill, then every still child in
// order, with the strip's bottom row at y 0.
Picture* StillLayer::strip(Pictures& pictures, Renderer& renderer, int index, const DrawState& self,
                           const DrawState& down, const std::vector<Node*>& children) {
    for (Strip& strip : strips_) {
        if (strip.index == index) return strip.picture.get();
    }
    float scale = pictures.pixelScale();
    std::unique_ptr<Picture> picture =
        pictures.createPicture(int(std::ceil(getContentSize().width * scale)), kStripRows);
    if (!picture) return nullptr;
    pictures.beginPicture(picture.get());
    AffineTransform toStrip;
    // Moves the layer down by the rows of the strips below: index 2 at scale 2 gives -512 / 2 =
    // -256 units.
    toStrip.ty = -float(index * kStripRows) / scale;
    DrawState fill = self;
    fill.transform = toStrip;
    LayerColor::draw(renderer, fill);
    DrawState inStrip = down;
    inStrip.transform = toStrip;
    for (Node* child : children) {
        if (child->isStill()) child->visit(renderer, inStrip);
    }
    pictures.endPicture();
    strips_.push_back({index, std::move(picture)});
    return strips_.back().picture.get();
}

// The pixels where a child drawn before a still one overlaps it: the fill and every child up to
// the last still one drawn again there, in order.
void StillLayer::recompose(Renderer& renderer, Pictures& pictures,
                           const std::vector<Node*>& children, const DrawState& self,
                           const DrawState& down, const DrawState& snapped) {
    DrawState fill = self;
    fill.transform = snapped.transform;
    for (const PixelBox& box : again_) {
        if (box.empty()) continue;
        pictures.pushPixelClip(box);
        LayerColor::draw(renderer, fill);
        auto still = stills_.begin();
        auto mover = movers_.begin();
        // Merges two lists that are each in child order: stills 1 and 4 with movers 0 and 2 are
        // drawn as 0, 1, 2, 4. A mover may thus be visited more than once in a frame.
        while (still != stills_.end() || mover != movers_.end()) {
            bool stillFirst =
                mover == movers_.end() || (still != stills_.end() && still->child < mover->child);
            const Placed& next = stillFirst ? *still++ : *mover++;
            if (!next.box.intersects(box)) continue;
            children[next.child]->visit(renderer, stillFirst ? snapped : down);
        }
        renderer.popClip();
    }
    pictures.takeDrawnBox();
    again_.clear();
}

void StillLayer::dropStripsOutside(int low, int high) {
    std::erase_if(strips_, [low, high](const Strip& strip) {
        return strip.index < low || strip.index > high;
    });
}

}  // namespace engine
