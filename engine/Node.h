#pragma once
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"

namespace engine {

class Action;

// Extra facts a node reports in tree dumps (a sprite's frame, a label's text, a screen's state).
using PropertyValue = std::variant<double, std::string, bool>;
using PropertyList = std::vector<std::pair<std::string, PropertyValue>>;

// The scene-graph node. A parent retains its children; everything else points at nodes without
// owning them, and every service that keeps a node pointer (actions, schedules, listeners)
// forgets it when the node is cleaned up or destroyed.
class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    Node() = default;
    static Node* create();
    virtual bool init() { return true; }
    virtual const char* typeName() const { return "Node"; }

    // Geometry. Rotation is in degrees, clockwise, like the rest of the engine's API.
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale) { setScaleXY(scale, scale); }
    void setScaleX(float sx) { setScaleXY(sx, scaleY_); }
    void setScaleY(float sy) { setScaleXY(scaleX_, sy); }
    void setScaleXY(float sx, float sy);
    // The uniform scale; meaningful when x and y scales agree.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // Layers are placed by their lower-left corner; the anchor then only centres scaling.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    // Appearance. Opacity cascades to children unless a node turns cascading off.
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // A still node promises that its place in its parent, its size and its look stay as they
    // are (the parent may move): a renderer may draw it from a copy made once, and a StillLayer
    // composes it into its pictures.
    void setStill(bool still) { still_ = still; }
    bool isStill() const { return still_; }
    // Opacity after multiplying in the ancestors that cascade.
    uint8_t getDisplayedOpacity() const;
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;

    // Identity.
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }

    // Tree.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void reorderChild(Node* child, int localZOrder);
    // Children in drawing order: by z, then by order of arrival among equals.
    const std::vector<Node*>& sortedChildren();

    // Spaces. "World" is the screen in design units, origin bottom-left.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    // The node's rectangle in its parent's space.
    Rect getBoundingBox() const;

    // Lifecycle. onEnter runs when the node (or an ancestor) joins the running scene, onExit
    // when it leaves; cleanup stops its actions, schedules and listeners for good.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Per-frame update and timed callbacks.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Pauses or resumes this node's actions, schedules and event listeners.
    void pause();
    void resume();

    // Drawing.
    virtual void visit(Renderer& renderer, const DrawState& parent);
    virtual void draw(Renderer& /*renderer*/, const DrawState& /*self*/) {}

    // Facts for tree dumps beyond the common geometry.
    virtual void describe(PropertyList& /*out*/) const {}

  protected:
    ~Node() override;

    // This node's world transform and displayed opacity and colour, given its parent's.
    DrawState childDrawState(const DrawState& parent) const;
    void markTransformDirty() { transformDirty_ = true; }

  private:
    // This node or one above it.
    bool isSelfOrAncestor(const Node* node) const;
    void insertChild(Node* child, int z);
    void detachChild(size_t index, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchorForPosition_ = false;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = true;
    Color3B color_;
    bool cascadeColor_ = false;
    bool visible_ = true;
    bool still_ = false;
    int tag_ = kInvalidTag;
    std::string name_;
    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool childrenOrderDirty_ = false;
    bool running_ = false;
    mutable bool transformDirty_ = true;
    mutable AffineTransform localTransform_;
};

}  // namespace engine
