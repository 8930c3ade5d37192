/*
 * Keeps a tree of nodes, places them relative to their parents, and passes entering, leaving and
 * drawing down the tree. Inserting retains the child and, under a running parent, enters it at
 * once; detaching runs the exit hooks, optional cleanup and then the release. Geometry setters
 * mark a cached local transform dirty, and the space conversions rebuild it on demand while
 * walking up the parents. Child order is likewise sorted lazily, when drawing asks for it.
 * Actions, schedules and listeners live in the Director's services under the node's pointer, so
 * pause, resume and cleanup hand that pointer on.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {
// One counter serves all parents, so siblings' numbers may have gaps but still rise with each
// insertion or reorder.
unsigned nextOrderOfArrival() {
    static unsigned counter = 0;
    return ++counter;
}
}  // namespace

Node* Node::create() {
    return createAutoreleased<Node>();
}

Node::~Node() {
    for (Node* child : children_) {
        // Someone else may still hold the child, so its link to the dying parent is cleared before
        // the release.
        child->parent_ = nullptr;
        child->release();
    }
    // A node can outlive the Director; asking exists() first keeps the destructor from reaching
    // for an instance that is gone.
    if (Director::exists()) {
        Director* director = Director::getInstance();
        director->getActionManager().removeAllActionsFromTarget(this);
        director->getScheduler().unscheduleAllForTarget(this);
        director->getEventDispatcher().removeEventListenersForTarget(this);
    }
}

// ---- geometry ----

void Node::setPosition(Vec2 position) {
    if (position == position_) return;
    position_ = position;
    transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 anchor) {
    if (anchor == anchor_) return;
    anchor_ = anchor;
    transformDirty_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

// The anchor in points is a fraction of the size, so a resize moves the node's origin too: with
// anchor 0.5, growing from 100 to 200 wide shifts it from 50 to 100.
void Node::setContentSize(const Size& size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setScaleXY(float sx, float sy) {
    if (sx == scaleX_ && sy == scaleY_) return;
    scaleX_ = sx;
    scaleY_ = sy;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == ignoreAnchorForPosition_) return;
    ignoreAnchorForPosition_ = ignore;
    transformDirty_ = true;
}

// Multiplies up the tree in integers, rounding down: 128 under a parent of 128 gives 128 * 128 /
// 255 = 64. The walk ends at the first ancestor that does not cascade, because visit() hands 255
// down from there.
uint8_t Node::getDisplayedOpacity() const {
    unsigned opacity = opacity_;
    for (const Node* p = parent_; p && opacity > 0; p = p->parent_) {
        if (!p->cascadeOpacity_) break;
        opacity = opacity * p->opacity_ / 255;
    }
    return static_cast<uint8_t>(opacity);
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

// ---- tree ----

void Node::addChild(Node* child) {
    // The test only guards the read of the child's own z; a null still goes on to insertChild,
    // which logs it.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    // Set before the insertion, so that the onEnter hooks a running parent triggers already see
    // the tag.
    child->setTag(tag);
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->setName(name);
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    if (!child) {
        logLine("Node::addChild: null child ignored");
        return;
    }
    if (isSelfOrAncestor(child)) {
        // The tree would become a loop, and every later walk over it would never end.
        logf("Node::addChild: '%s' cannot be added to itself or to one of its own descendants",
             child->typeName());
        return;
    }
    if (child->parent_) {
        logf("Node::addChild: '%s' already has a parent; remove it first", child->typeName());
        return;
    }
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = z;
    child->orderOfArrival_ = nextOrderOfArrival();
    child->transformDirty_ = true;
    children_.push_back(child);
    childrenOrderDirty_ = true;
    // Under a running parent both enter hooks run here, back to back. Otherwise the child waits
    // for the parent's own onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

bool Node::isSelfOrAncestor(const Node* node) const {
    for (const Node* up = this; up; up = up->parent_) {
        if (up == node) return true;
    }
    return false;
}

// The index must be below the child count. The exit hooks and cleanup run while the parent link
// still stands, so they can use getParent() and world positions; the release comes last because it
// may destroy the child. Without cleanup, actions and schedules stay registered, paused by onExit,
// and go on when the node enters again.
void Node::detachChild(size_t index, bool cleanup) {
    Node* child = children_[index];
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Taking children from the back spares the erase from shifting the others.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node may be gone once the call returns; a
    // caller that still needs it must retain it first.
    if (parent_) parent_->removeChild(this, cleanup);
}

// With duplicate tags the first in the present order of children_ wins, and sortedChildren() can
// change that order.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

// Setting the z it already has does nothing, so the node keeps its place among equals. Without a
// parent the value is just stored, and addChild(child) uses it later.
void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    if (parent_) parent_->reorderChild(this, z);
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = z;
    // A fresh number puts the child after its equals even when z stays the same: with A and B at z
    // 0 and numbers 1 and 2, reordering A to 0 gives it 3 and draws it over B.
    child->orderOfArrival_ = nextOrderOfArrival();
    childrenOrderDirty_ = true;
}

const std::vector<Node*>& Node::sortedChildren() {
    if (childrenOrderDirty_) {
        // Sorts children_ in place, so getChildren() shows the new order as well. std::sort is not
        // stable, hence the tie-break on arrival.
        std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
            if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
            return a->orderOfArrival_ < b->orderOfArrival_;
        });
        childrenOrderDirty_ = false;
    }
    return children_;
}

// ---- spaces ----

AffineTransform Node::getNodeToParentTransform() const {
    if (!transformDirty_) return localTransform_;
    Vec2 anchor = getAnchorPointInPoints();
    // Adding the anchor here cancels the later subtraction at scale 1 without rotation. At
    // position 10 with a 50-point anchor, the corner lands on 10 + 50 - 50 = 10, where a normal
    // node's lands on -40.
    Vec2 origin = ignoreAnchorForPosition_ ? position_ + anchor : position_;
    float radians = degreesToRadians(rotation_);
    float c = std::cos(radians), s = std::sin(radians);
    // translate(origin) · rotate(clockwise) · scale · translate(-anchor)
    AffineTransform t;
    // A point maps to (a*x + c*y + tx, b*x + d*y + ty). At 90 degrees and scale 1, a is 0 and b is
    // -1, so (1, 0) turns to (0, -1): clockwise with y up.
    t.a = c * scaleX_;
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    localTransform_ = t;
    transformDirty_ = false;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first and the
    // root's last. The product is not cached; only the local transforms are.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    Rect local(0, 0, contentSize_.width, contentSize_.height);
    return getNodeToParentTransform().applyToRect(local);
}

// ---- lifecycle ----

void Node::onEnter() {
    // Set before the children enter, so that a child added by one of their hooks is entered by
    // insertChild, and actions started there are not registered as paused.
    running_ = true;
    // Copy of the pointers: an onEnter hook may add or remove siblings.
    std::vector<Node*> children(children_);
    // The extra references keep a sibling alive when another one's hook removes it mid-loop.
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        // Skips a child that a hook has removed, and one that a hook removed and added back, which
        // insertChild has already entered.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
    for (Node* child : children) child->release();
    // Starts whatever was registered while the node was not running, since runAction and the
    // schedule calls add it paused then.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> children(children_);
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
    for (Node* child : children) child->release();
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> children(children_);
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
    for (Node* child : children) child->release();
}

void Node::onExit() {
    pause();
    // Cleared before the children leave, so a child that an exit hook adds here is not entered.
    running_ = false;
    std::vector<Node*> children(children_);
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    for (Node* child : children) child->release();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    unscheduleUpdate();
    Director::getInstance()->getEventDispatcher().removeEventListenersForTarget(this);
    std::vector<Node*> children(children_);
    for (Node* child : children) child->retain();
    // Cleanup goes through the whole subtree, whether or not the nodes are running.
    for (Node* child : children) child->cleanup();
    for (Node* child : children) child->release();
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // The last argument asks for a paused start outside a running scene; resume() in onEnter sets
    // the action going.
    Director::getInstance()->getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::getInstance()->getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    Director::getInstance()->getActionManager().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager().getNumberOfRunningActionsInTarget(this);
}

// ---- scheduling ----

void Node::scheduleUpdate() {
    Director::getInstance()->getScheduler().scheduleUpdate(this, !running_);
}

void Node::unscheduleUpdate() {
    Director::getInstance()->getScheduler().unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    Director::getInstance()->getScheduler().schedule(this, std::move(callback), interval,
                                                     Scheduler::kRepeatForever, 0, key, !running_);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // Interval 0 and repeat count 0 leave the delay alone to decide when the single call comes.
    Director::getInstance()->getScheduler().schedule(this, std::move(callback), 0, 0, delay, key,
                                                     !running_);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler().isScheduled(this, key);
}

// Covers this node alone: its children carry on unless they are paused themselves. onExit reaches
// them by calling each child's own onExit.
void Node::pause() {
    Director* director = Director::getInstance();
    director->getScheduler().pauseTarget(this);
    director->getActionManager().pauseTarget(this);
    director->getEventDispatcher().pauseEventListenersForTarget(this);
}

void Node::resume() {
    Director* director = Director::getInstance();
    director->getScheduler().resumeTarget(this);
    director->getActionManager().resumeTarget(this);
    director->getEventDispatcher().resumeEventListenersForTarget(this);
}

// ---- drawing ----

DrawState Node::childDrawState(const DrawState& parent) const {
    DrawState state;
    state.transform = parent.transform * getNodeToParentTransform();
    state.opacity = static_cast<uint8_t>(unsigned(opacity_) * parent.opacity / 255);
    state.color = {static_cast<uint8_t>(unsigned(color_.r) * parent.color.r / 255),
                   static_cast<uint8_t>(unsigned(color_.g) * parent.color.g / 255),
                   static_cast<uint8_t>(unsigned(color_.b) * parent.color.b / 255)};
    return state;
}

void Node::visit(Renderer& renderer, const DrawState& parent) {
    if (!visible_) return;
    DrawState self = childDrawState(parent);
    // What the children multiply in: only what this node cascades.
    DrawState down = self;
    // 255 and white are the neutral factors in childDrawState, so children start afresh from them.
    // Colour does not cascade by default, so tinting a node normally leaves its children alone.
    if (!cascadeOpacity_) down.opacity = 255;
    if (!cascadeColor_) down.color = Color3B::white();
    const auto& children = sortedChildren();
    size_t i = 0;
    // Children with negative z go behind this node's own drawing, the rest over it: with z of -1,
    // 0 and 2 the order is -1, the node, 0, 2.
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i)
        children[i]->visit(renderer, down);
    draw(renderer, self);
    for (; i < children.size(); ++i) children[i]->visit(renderer, down);
}

}  // namespace engine
