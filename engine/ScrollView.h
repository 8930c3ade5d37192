#pragma once
#include <string>

#include "engine/Events.h"
#include "engine/Node.h"

namespace engine {

// A vertical scroll view: a clipped window (its content size) onto an inner container that can
// be taller. A drag moves the container; after release it glides on and slows down, and when it
// was pulled past an end it eases back. A thin bar at the right edge shows where the window is
// while scrolling. All motion advances in update(dt), so it follows the director's frame time.
//
// Content goes into the inner container: addChild, removeChild, removeAllChildren and the child
// queries of this class act on it (reach the view's own node through Node's versions).
// Menus inside keep working: a tap on an item activates it, a drag scrolls and cancels the tap.
class ScrollView : public Node {
  public:
    static ScrollView* create();  // the window size
    static ScrollView* create(const Size& viewSize);
    bool init() override;
    const char* typeName() const override { return "ScrollView"; }

    // The view size; the content keeps its top edge where it was.
    void setContentSize(const Size& size) override;

    Node* getInnerContainer() const { return container_; }
    // Keeps the content's top edge where it was, within the scrolling range.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return container_->getContentSize(); }
    // The container's lower-left corner in the view: y runs from view height - inner height
    // (top of the content showing) up to 0 (bottom showing). A content shorter than the view
    // sits at the top.
    Vec2 getInnerContainerPosition() const { return container_->getPosition(); }
    void setInnerContainerPosition(Vec2 position);
    void jumpToTop();
    void jumpToBottom();
    bool isScrolling() const;

    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }

    // For content that handles touches itself: the nearest scroll view above a node, whether a
    // screen point is inside the visible window, and whether a touch has become a drag.
    static ScrollView* enclosing(const Node* node);
    bool containsWorldPoint(Vec2 worldPoint) const;
    bool isDragTouch(const Touch& touch) const;

    void addChild(Node* child) { container_->addChild(child); }
    void addChild(Node* child, int z) { container_->addChild(child, z); }
    void addChild(Node* child, int z, int tag) { container_->addChild(child, z, tag); }
    void addChild(Node* child, int z, const std::string& name) {
        container_->addChild(child, z, name);
    }
    void removeChild(Node* child, bool cleanup = true) { container_->removeChild(child, cleanup); }
    void removeAllChildren(bool cleanup = true) { container_->removeAllChildren(cleanup); }
    const std::vector<Node*>& getChildren() const { return container_->getChildren(); }
    size_t getChildrenCount() const { return container_->getChildrenCount(); }
    Node* getChildByTag(int tag) const { return container_->getChildByTag(tag); }
    Node* getChildByName(const std::string& name) const { return container_->getChildByName(name); }

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const DrawState& parent) override;
    void describe(PropertyList& out) const override;

  private:
    float lowestY() const;   // top of the content showing
    float highestY() const;  // bottom showing
    float localY(Vec2 worldPoint) const;
    void dragBy(float dy);
    void scrollByWheel(float notches);
    void drawScrollBar(Renderer& renderer, const DrawState& self) const;

    Node* container_ = nullptr;
    bool bounce_ = true;
    bool touchEnabled_ = true;
    bool scrollBar_ = true;
    bool touching_ = false;
    bool dragging_ = false;
    float draggedSinceUpdate_ = 0;
    float velocity_ = 0;  // container units per second, y up
    float barOpacity_ = 0;
    float idleTime_ = 0;
};

}  // namespace engine
