/*
 * Scrolls an inner container vertically by changing its y position between lowestY() and
 * highestY(). Touch moves shift it at once through dragBy(), which also adds up the distance;
 * update() turns that sum into a speed while the finger is down and, after release, uses the speed
 * to glide, ease back from an end and fade the bar. The wheel and the jump methods set the
 * position directly and clear the speed. visit() clips the content to the view and draws the bar
 * on top.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"

namespace engine {
namespace {

// A touch becomes a drag once it has moved this far vertically (design units).
constexpr float kDragThreshold = 10;
// Gliding after release slows by this rate (1/s) and stops below kStopSpeed (units/s).
constexpr float kFriction = 2.5f;
constexpr float kStopSpeed = 10;
// Past an end: a drag moves the content at this fraction of the finger; the glide dies fast
// and the content eases back at kReturnRate (1/s), snapping home within kSnap units.
constexpr float kOverscrollDrag = 0.5f;
constexpr float kOverscrollDamping = 20;
constexpr float kReturnRate = 12;
constexpr float kSnap = 0.5f;
constexpr float kWheelStep = 80;  // design units per notch of the mouse wheel
// Scroll bar: width, margin from the right edge, shortest length; shown while moving, then
// held for a moment and faded.
constexpr float kBarWidth = 6, kBarMargin = 3, kBarMinLength = 30;
// The bar is gone 0.8 s after the last movement: 0.5 held, then 0.3 fading.
constexpr float kBarHold = 0.5f, kBarFade = 0.3f;
constexpr Color4B kBarColor{96, 96, 96, 180};

}  // namespace

ScrollView* ScrollView::create() {
    return create(Director::getInstance()->getWinSize());
}

ScrollView* ScrollView::create(const Size& viewSize) {
    ScrollView* view = createAutoreleased<ScrollView>();
    if (view) view->setContentSize(viewSize);
    return view;
}

bool ScrollView::init() {
    container_ = Node::create();
    // Node's version is needed here: this class's own addChild would put the container into
    // itself.
    Node::addChild(container_);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        if (!touchEnabled_ || !isVisibleInTree() || !containsWorldPoint(touch->getLocation()))
            return false;
        touching_ = true;
        dragging_ = false;
        draggedSinceUpdate_ = 0;
        // Touching the view stops a running glide.
        velocity_ = 0;
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        if (!touching_) return;
        // Once set, dragging_ stays on until release, even if the finger returns to its start. The
        // distance covered before that is not made up, as dragBy() gets just the latest step.
        if (!dragging_ && isDragTouch(*touch)) dragging_ = true;
        if (dragging_) dragBy(localY(touch->getLocation()) - localY(touch->getPreviousLocation()));
    };
    auto release = [this](Touch*, Event*) {
        // A tap leaves the content where it is; a drag glides on with its last speed.
        if (!dragging_ || std::abs(velocity_) < kStopSpeed) velocity_ = 0;
        touching_ = dragging_ = false;
    };
    listener->onTouchEnded = release;
    listener->onTouchCancelled = release;
    EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    events.addEventListenerWithSceneGraphPriority(listener, this);
    auto* wheel = EventListenerMouse::create();
    wheel->onScroll = [this](Vec2 location, float scrollY, Event* event) {
        if (!touchEnabled_ || touching_ || !isVisibleInTree() || !containsWorldPoint(location))
            return;
        scrollByWheel(scrollY);
        // The event is used up even when the content already sits at an end and does not move.
        event->stopPropagation();
    };
    events.addEventListenerWithSceneGraphPriority(wheel, this);
    return true;
}

// Turning the wheel away from the user brings the content above into view; the wheel never
// pulls past an end.
void ScrollView::scrollByWheel(float notches) {
    // With a view of 400 and content of 1000, y runs from -600 to 0; one notch takes -300 to -380,
    // closer to the top.
    velocity_ = 0;
    container_->setPositionY(
        std::clamp(container_->getPositionY() - notches * kWheelStep, lowestY(), highestY()));
    barOpacity_ = 1;
    idleTime_ = 0;
}

void ScrollView::setContentSize(const Size& size) {
    // Until init() has made the container there is no content to keep in place.
    if (!container_) {
        Node::setContentSize(size);
        return;
    }
    // The distance from the view's top edge down to the container's origin. View 400 and y -600
    // give 1000; shrinking the view to 300 gives y -700, again the top of the content. The new
    // size must be set before the clamp, as lowestY() reads it.
    float top = getContentSize().height - container_->getPositionY();
    Node::setContentSize(size);
    container_->setPositionY(std::clamp(size.height - top, lowestY(), highestY()));
}

void ScrollView::setInnerContainerSize(const Size& size) {
    float top = container_->getPositionY() + container_->getContentSize().height;
    container_->setContentSize(size);
    container_->setPositionY(std::clamp(top - size.height, lowestY(), highestY()));
}

// Not clamped: a position past an end is brought back by update() once no touch is held, eased
// with bounce and at once without.
void ScrollView::setInnerContainerPosition(Vec2 position) {
    container_->setPosition(position);
}

void ScrollView::jumpToTop() {
    velocity_ = 0;
    container_->setPositionY(lowestY());
}

void ScrollView::jumpToBottom() {
    velocity_ = 0;
    container_->setPositionY(highestY());
}

float ScrollView::lowestY() const {
    return getContentSize().height - container_->getContentSize().height;
}

// For content shorter than the view lowestY() is positive, such as 300 for 100 in 400. Both limits
// are then equal, which pins the content to the top and keeps lo <= hi, as std::clamp requires.
float ScrollView::highestY() const {
    return std::max(lowestY(), 0.0f);
}

bool ScrollView::isScrolling() const {
    float y = container_->getPositionY();
    return dragging_ || velocity_ != 0 || y < lowestY() || y > highestY();
}

// The search starts at the parent, so passing a scroll view finds the one around it, not itself.
ScrollView* ScrollView::enclosing(const Node* node) {
    for (Node* p = node ? node->getParent() : nullptr; p; p = p->getParent()) {
        if (auto* view = dynamic_cast<ScrollView*>(p)) return view;
    }
    return nullptr;
}

bool ScrollView::containsWorldPoint(Vec2 worldPoint) const {
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

bool ScrollView::isDragTouch(const Touch& touch) const {
    return touchEnabled_ && std::abs(localY(touch.getLocation()) -
                                     localY(touch.getStartLocation())) > kDragThreshold;
}

float ScrollView::localY(Vec2 worldPoint) const {
    return convertToNodeSpace(worldPoint).y;
}

void ScrollView::dragBy(float dy) {
    float y = container_->getPositionY();
    float lo = lowestY(), hi = highestY();
    // Only movement further out is damped; pulling back towards the range follows the finger
    // fully. When both limits are equal, a drag from rest is outward in either direction.
    bool outward = (y <= lo && dy < 0) || (y >= hi && dy > 0);
    if (outward) {
        if (!bounce_) return;
        dy *= kOverscrollDrag;
    }
    float next = y + dy;
    if (!bounce_) next = std::clamp(next, lo, hi);
    container_->setPositionY(next);
    // Counts what the content really moved, after damping and clamping, so the release speed is
    // the content's and not the finger's.
    draggedSinceUpdate_ += next - y;
}

void ScrollView::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    // dt is a divisor below.
    if (dt <= 0) return;
    float y = container_->getPositionY();
    float lo = lowestY(), hi = highestY();
    // Six still frames take a speed of 600 down to 9.4, below kStopSpeed, so lifting the finger
    // then gives no glide.
    if (touching_) {
        // The release speed: recent frames weigh most, so a finger that stopped before
        // lifting leaves little glide.
        velocity_ = 0.5f * velocity_ + 0.5f * (draggedSinceUpdate_ / dt);
        draggedSinceUpdate_ = 0;
    } else {
        y += velocity_ * dt;
        float bound = std::clamp(y, lo, hi);
        if (bound != y && !bounce_) {
            y = bound;
            velocity_ = 0;
        } else if (bound != y) {
            // The excess shrinks exponentially, so the easing hardly depends on the frame rate: at
            // dt 1/60 it keeps exp(-0.2), about 82%, and 40 units become about 33. It would never
            // quite reach zero, hence the snap below.
            velocity_ *= std::exp(-kOverscrollDamping * dt);
            y = bound + (y - bound) * std::exp(-kReturnRate * dt);
            if (std::abs(y - bound) < kSnap && std::abs(velocity_) < kStopSpeed) {
                y = bound;
                velocity_ = 0;
            }
        } else {
            velocity_ *= std::exp(-kFriction * dt);
            if (std::abs(velocity_) < kStopSpeed) velocity_ = 0;
        }
        container_->setPositionY(y);
    }
    if (isScrolling()) {
        barOpacity_ = 1;
        idleTime_ = 0;
    } else {
        idleTime_ += dt;
        // The current opacity is the upper limit, so a bar that was never shown stays hidden. At
        // 0.65 s idle the value is 1 - 0.15 / 0.3 = 0.5.
        barOpacity_ = std::clamp(1 - (idleTime_ - kBarHold) / kBarFade, 0.0f, barOpacity_);
    }
}

void ScrollView::visit(Renderer& renderer, const DrawState& parent) {
    if (!isVisible()) return;
    DrawState self = childDrawState(parent);
    const Size& size = getContentSize();
    renderer.pushClip(self.transform.applyToRect(Rect(0, 0, size.width, size.height)));
    Node::visit(renderer, parent);
    if (scrollBar_) drawScrollBar(renderer, self);
    renderer.popClip();
}

void ScrollView::drawScrollBar(Renderer& renderer, const DrawState& self) const {
    const Size& view = getContentSize();
    float inner = container_->getContentSize().height;
    // Content taller than the view also makes hi - lo positive, so the division below is sound.
    if (barOpacity_ <= 0 || inner <= view.height || view.height <= 0) return;
    // The bar takes the share of the view that the view takes of the content: 400 of 1000 gives
    // 160.
    float length = std::max(kBarMinLength, view.height * view.height / inner);
    float lo = lowestY(), hi = highestY();
    // 0 at the top of the content and 1 at the bottom, clamped so the bar stays in its track
    // during overscroll. With length 160 in a view of 400, y0 runs from 240 down to 0.
    float shown = std::clamp((container_->getPositionY() - lo) / (hi - lo), 0.0f, 1.0f);
    float y0 = (view.height - length) * (1 - shown);
    float x1 = view.width - kBarMargin, x0 = x1 - kBarWidth;
    const AffineTransform& t = self.transform;
    Vec2 corners[4] = {t.apply({x0, y0}), t.apply({x1, y0}), t.apply({x0, y0 + length}),
                       t.apply({x1, y0 + length})};
    auto alpha = static_cast<uint8_t>(kBarColor.a * barOpacity_ * self.opacity / 255);
    renderer.drawSolidQuad(corners, {kBarColor.r, kBarColor.g, kBarColor.b, alpha});
}

void ScrollView::describe(PropertyList& out) const {
    out.emplace_back("innerHeight", double(container_->getContentSize().height));
    out.emplace_back("scrollY", double(container_->getPositionY()));
}

}  // namespace engine
