/*
 * Declares the concrete actions, which are nested to build an animation: leaves change a node,
 * while containers and wrappers drive other actions. The manager steps only the outermost one; its
 * step turns time into progress, and update() passes that inward. Starting has to come before
 * updating, because the leaves take their starting values from the node at that moment. Interval
 * actions spread over time, instant ones act in a single step.
 */
#pragma once
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/Math.h"

namespace engine {

// ---- Interval actions ----

// Moves by a delta. Concurrent moves on one node add up, and a position set from outside while
// the move runs is kept (the move continues from there).
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    bool init(float duration, Vec2 delta);
    Vec2 delta_;
    Vec2 start_;
    // The position last written, so that a change made by others between two updates can be told
    // from the action's own.
    Vec2 previous_;
};

class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, Vec2 end);
    // The delta depends on where the node is at the start: from (0, 960) to (0, 0) it is (0,
    // -960). The update is MoveBy's, so a concurrent move on the node also shifts where this one
    // lands.
    void startWithTarget(Node* target) override;

  private:
    bool initTo(float duration, Vec2 end);
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
  public:
    // Scales both axes alike.
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    bool init(float duration, float sx, float sy);
    float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1;
    float factorX_ = 1, factorY_ = 1;
    // Selects scaling by the factors instead of to the end values. ScaleBy adds only its create
    // functions, so its behaviour has to live here: a factor of 2 on a node at 1.5 ends at 3.
    bool relative_ = false;
};

class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float factor) {
        return create(duration, factor, factor);
    }
    static ScaleBy* create(float duration, float fx, float fy);
};

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    bool init(float duration, float delta);
    float delta_ = 0, start_ = 0;
};

// Turns to an angle the short way round.
class RotateTo : public RotateBy {
  public:
    static RotateTo* create(float duration, float degrees);
    // The short way is known only once the node's angle is: from 350 to 10 degrees it is +20, not
    // -340.
    void startWithTarget(Node* target) override;

  private:
    float end_ = 0;
};

class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    bool init(float duration, uint8_t opacity);
    uint8_t to_ = 255, from_ = 255;
};

// Adds no start or update of its own, so it fades from the opacity the node has at the start,
// which need not be 0.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
};

class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
};

// Has no update of its own and changes nothing on the node; in a Sequence it just takes up time.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
};

// Runs its actions one after another.
class Sequence : public ActionInterval {
  public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // The children arrive autoreleased, so the sequence holds its own references and gives them up
    // here.
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    bool init(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> actions_;
    // Where each child begins: after children of 1 s and 0.3 s, a third would begin at 1.3 s.
    std::vector<double> starts_;
    size_t current_ = 0;
    // Tells a child whose turn has come from one already started. Starting late matters: a MoveTo
    // has to measure from where the child before it left the node.
    bool currentStarted_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    bool init(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> actions_;
    // One flag per child, since the shorter ones end early: beside a 3 s action, a 1 s action is
    // finished at a third of the progress.
    std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    bool init(FiniteTimeAction* action, unsigned times);
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 1;
    // Rounds already finished. For a 0.5 s action run 4 times, progress 0.6 is 1.2 s, so two
    // rounds are complete and the third is under way.
    unsigned completed_ = 0;
};

// Restarts its action whenever it ends, carrying the overshoot into the next round.
class RepeatForever : public Action {
  public:
    // Takes an interval action because the overshoot is its elapsed time beyond its duration. With
    // a 1.3 s round, reaching 1.31 s hands 0.01 s on.
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    // The manager never ends it, so it runs until it is removed. Not being a FiniteTimeAction, it
    // cannot be put into a Sequence or Spawn.
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

  private:
    bool init(ActionInterval* action);
    ActionInterval* inner_ = nullptr;
};

// ---- Easing ----

enum class Easing {
    // In starts slowly, Out ends slowly, and InOut does both, passing 0.5 at half time.
    SineIn,
    SineOut,
    SineInOut,
    ExponentialIn,
    ExponentialOut,
    QuinticIn,
    QuinticOut
};
// The eased progress; exactly 0 at 0 and 1 at 1.
float ease(Easing easing, float t);

class EaseAction : public ActionInterval {
  public:
    static EaseAction* create(Easing easing, ActionInterval* action);
    ~EaseAction() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // Receives the linear progress from the base's step and hands the eased value to the inner
    // action's update, so the inner action's own clock is not used.
    void update(float t) override;

  private:
    bool init(Easing easing, ActionInterval* action);
    Easing easing_ = Easing::SineOut;
    ActionInterval* inner_ = nullptr;
};

// These helpers return interval actions, so the result fits wherever the plain action did, as in
// the alert's sway.
inline EaseAction* EaseSineIn(ActionInterval* a) {
    return EaseAction::create(Easing::SineIn, a);
}
inline EaseAction* EaseSineOut(ActionInterval* a) {
    return EaseAction::create(Easing::SineOut, a);
}
inline EaseAction* EaseSineInOut(ActionInterval* a) {
    return EaseAction::create(Easing::SineInOut, a);
}
inline EaseAction* EaseExponentialIn(ActionInterval* a) {
    return EaseAction::create(Easing::ExponentialIn, a);
}
inline EaseAction* EaseExponentialOut(ActionInterval* a) {
    return EaseAction::create(Easing::ExponentialOut, a);
}
inline EaseAction* EaseQuinticIn(ActionInterval* a) {
    return EaseAction::create(Easing::QuinticIn, a);
}
inline EaseAction* EaseQuinticOut(ActionInterval* a) {
    return EaseAction::create(Easing::QuinticOut, a);
}

// ---- Instant actions ----

class Place : public ActionInstant {
  public:
    static Place* create(Vec2 position);
    void update(float t) override;

  private:
    Vec2 position_;
};

class Show : public ActionInstant {
  public:
    static Show* create();
    void update(float t) override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    void update(float t) override;
};

// Removes the target from its parent (and cleans it up).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create();
    // The parent's reference to the node may end here; the manager's own keeps the node alive
    // until the sweep after the frame.
    void update(float t) override;
};

class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> callback);
    void update(float t) override;

  private:
    // A pointer captured in the function is not retained by it, so the object has to outlive the
    // action.
    std::function<void()> callback_;
};

// Passes the target to the function, so one call-back can serve several nodes without capturing
// them.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(std::function<void(Node*)> callback);
    void update(float t) override;

  private:
    std::function<void(Node*)> callback_;
};

}  // namespace engine
