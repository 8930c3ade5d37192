#pragma once
#include "engine/Ref.h"

namespace engine {

class Node;

// Action and scheduler time is summed in double and compared with this tolerance, far below a
// frame: neither 1/60 s nor most durations are exact in binary, and a duration of n frames
// must still end on frame n, not one frame late.
inline constexpr double kTimeTolerance = 1e-4;
inline bool timeReached(double now, double end) {
    return now + kTimeTolerance >= end;
}

// A timed change applied to a target node by the action manager. Time semantics: an action
// added during frame N first advances with frame N+1's dt, so a 1 s action at 60 frames per
// second ends on the 60th frame after it started; containers hand overshoot on to what follows,
// so repeated actions keep their phase.
class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    virtual bool isDone() const = 0;
    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies the state at progress t in [0, 1].
    virtual void update(float /*t*/) {}

    Node* getTarget() const { return target_; }
    // The node the action was run on, even after it stopped.
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* node) { originalTarget_ = node; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Bookkeeping of the action manager.
    bool removedFromManager_ = false;
    bool addedDuringUpdate_ = false;

  protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// Hands a freshly made action to the autorelease pool and returns it, typed.
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }

  protected:
    float duration_ = 0;
};

// An action spread over a duration; update() receives the eased-free progress.
class ActionInterval : public FiniteTimeAction {
  public:
    bool isDone() const override { return timeReached(elapsed_, duration_); }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }

  protected:
    bool initWithDuration(float duration);
    double elapsed_ = 0;
};

// An action that happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
  public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

  protected:
    bool done_ = false;
};

}  // namespace engine
