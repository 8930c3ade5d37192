// Sequences, spawns, repeats and easing: actions that drive other actions.
#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Node.h"

namespace engine {

namespace {
// Ends every create here: when init failed, the reference held since new is dropped and the caller
// gets null instead of a half-built action.
template <class T>
T* autoreleasedOrNull(T* action, bool ok) {
    if (!ok) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

// Null entries are skipped, so callers may pass lists with gaps. Each retain is paired with one
// release in releaseAll, which the owner's destructor calls.
std::vector<FiniteTimeAction*> retainAll(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        kept.push_back(action);
    }
    return kept;
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* action : actions) action->release();
    actions.clear();
}

// Local progress of a child that starts at `start` and lasts `duration`, at time `now`.
float localProgress(double now, double start, double duration) {
    // The end is tested before the division, so a child whose end counts as reached gets exactly 1
    // and its owner can rely on that to finish it. Otherwise a child of 2 seconds starting at 1
    // has progress 0.25 at time 1.5.
    if (timeReached(now, start + duration)) return 1.0f;
    if (duration <= 0) return 0.0f;
    return static_cast<float>(std::clamp((now - start) / duration, 0.0, 1.0));
}
}  // namespace

// ---- Sequence ----

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* action = new Sequence();
    return autoreleasedOrNull(action, action->init(actions));
}

// starts_ runs parallel to actions_ and holds the time at which each child begins: durations 1, 0
// and 2 give starts 0, 1 and 1 and a total of 3. It is filled from the list already cleared of
// nulls, so the indices match. The sum is kept in double to limit rounding over long lists.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = retainAll(actions);
    double total = 0;
    for (FiniteTimeAction* action : actions_) {
        starts_.push_back(total);
        total += action->getDuration();
    }
    return initWithDuration(static_cast<float>(total));
}

Sequence::~Sequence() {
    releaseAll(actions_);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No child is started here. Each one starts in update when its turn comes, so it reads the
    // position, scale or opacity that the children before it left behind.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // At most one child is running: those before current_ were stopped in update, and those after
    // it have not started.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    double now = double(t) * duration_;
    // Hold ourselves: a call-back may remove the target and with it this action.
    RefPtr<Sequence> self(this);
    // One call may finish several children, so a long frame skips none. With durations 1, 0 and 2,
    // a jump to time 1.5 completes the first, starts and completes the second, then starts the
    // third at progress 0.25. target_ is tested again on each pass because a child's update may
    // clear it.
    while (current_ < actions_.size() && target_) {
        FiniteTimeAction* child = actions_[current_];
        double start = starts_[current_];
        // At t = 1 the start time no longer counts, so rounding in the multiplication above cannot
        // leave the last children unplayed.
        if (!timeReached(now, start) && t < 1.0f) break;
        if (!currentStarted_) {
            child->startWithTarget(target_);
            currentStarted_ = true;
        }
        double end = start + child->getDuration();
        if (t >= 1.0f || timeReached(now, end)) {
            // The child gets its final value even when no frame fell exactly on its end, and only
            // then is it stopped.
            child->update(1.0f);
            child->stop();
            currentStarted_ = false;
            ++current_;
            continue;
        }
        child->update(localProgress(now, start, child->getDuration()));
        break;
    }
}

// ---- Spawn ----

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* action = new Spawn();
    return autoreleasedOrNull(action, action->init(actions));
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = retainAll(actions);
    float longest = 0;
    // The longest child sets the duration; with no children it is 0.
    for (FiniteTimeAction* action : actions_) longest = std::max(longest, action->getDuration());
    finished_.assign(actions_.size(), false);
    return initWithDuration(longest);
}

Spawn::~Spawn() {
    releaseAll(actions_);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Clearing the flags lets the spawn be played again, for example inside a Repeat.
    std::fill(finished_.begin(), finished_.end(), false);
    for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Children that ended early were already stopped in update and must not be stopped a
        // second time.
        if (!finished_[i]) actions_[i]->stop();
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    double now = double(t) * duration_;
    RefPtr<Spawn> self(this);
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        // Each child runs on its own duration: with children of 1 and 2 seconds, time 1.5 gives
        // the first 1 and the second 0.75. At t = 1 all the rest are forced to their end, whatever
        // rounding did to now.
        float local = t >= 1.0f ? 1.0f : localProgress(now, 0, actions_[i]->getDuration());
        actions_[i]->update(local);
        if (local >= 1.0f) {
            // Marked before the child is stopped, so if that leads to Spawn::stop, this child is
            // passed over.
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
}

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times) {
    auto* action = new Repeat();
    return autoreleasedOrNull(action, action->init(inner, times));
}

bool Repeat::init(FiniteTimeAction* inner, unsigned times) {
    // A null inner action makes create return null. The other methods use inner_ without a test
    // and rely on this; only the destructor allows for null.
    if (!inner) return false;
    inner_ = inner;
    inner_->retain();
    // Zero rounds count as one, which also makes sure that the first round begun in
    // startWithTarget is one that update will finish.
    times_ = std::max(1u, times);
    return initWithDuration(inner->getDuration() * static_cast<float>(times_));
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    // After the last round update has already stopped the inner action, and completed_ equals
    // times_.
    if (completed_ < times_) inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    RefPtr<Repeat> self(this);
    double d = inner_->getDuration();
    double now = double(t) * duration_;
    // The number of rounds that should be over by now. For 3 rounds of 2 seconds, t = 0.75 is time
    // 4.5, so 2 are due and the third stands at 0.25. The tolerance keeps a round from ending a
    // frame late through rounding. A zero-length inner action has all its rounds due at once,
    // which also avoids dividing by zero.
    unsigned due =
        t >= 1.0f || d <= 0
            ? times_
            : std::min(times_, static_cast<unsigned>(std::floor((now + kTimeTolerance) / d)));
    // Rounds missed in a long frame are played one by one, each with its final update, so
    // call-backs and relative moves inside them are not lost.
    while (completed_ < due && target_) {
        inner_->update(1.0f);
        inner_->stop();
        // The inner action restarts only when another round follows, so it is left stopped after
        // the last one.
        if (++completed_ < times_ && target_) inner_->startWithTarget(target_);
    }
    if (completed_ < times_ && target_) inner_->update(localProgress(now, completed_ * d, d));
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(ActionInterval* inner) {
    auto* action = new RepeatForever();
    return autoreleasedOrNull(action, action->init(inner));
}

bool RepeatForever::init(ActionInterval* inner) {
    if (!inner) return false;
    inner_ = inner;
    inner_->retain();
    return true;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

// Starts as a plain Action, since it has no duration of its own; the work is done in step, where
// the inner action keeps its own time.
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (!originalTarget_) originalTarget_ = target;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    // The inner step may run a call-back that removes the target, and this action must outlive the
    // rest of the call.
    RefPtr<RepeatForever> self(this);
    inner_->step(dt);
    if (!inner_->isDone() || !target_) return;
    double d = inner_->getDuration();
    double overshoot = std::max(0.0, inner_->getElapsed() - d);
    // Whole rounds that fit into the overshoot are dropped, not played: with a 1 second inner
    // action at 2.25 elapsed, the next round begins at 0.25. Repeat, in contrast, plays each
    // missed round.
    if (d > 0) overshoot = std::fmod(overshoot, d);
    inner_->stop();
    // Stopping the inner action may also have cleared the target, so it is tested again before the
    // restart.
    if (!target_) return;
    inner_->startWithTarget(target_);
    // A zero-length round restarts once per frame; otherwise keep the phase.
    if (d > 0 && overshoot > 0) inner_->step(static_cast<float>(overshoot));
}

// ---- Easing ----

float ease(Easing easing, float t) {
    // The ends are returned exactly, because the exponential curves miss them: ExponentialIn would
    // give about 0.001 at 0, and ExponentialOut about 0.999 at 1. An eased action therefore still
    // lands on its final value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (easing) {
        case Easing::SineIn:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Easing::SineOut:
            return std::sin(t * kPi * 0.5f);
        case Easing::SineInOut:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Easing::ExponentialIn:
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Easing::ExponentialOut:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Easing::QuinticIn:
            return t * t * t * t * t;
        case Easing::QuinticOut: {
            // u runs from -1 to 0, which mirrors QuinticIn: t = 0.5 gives u = -0.5 and a result of
            // about 0.969.
            float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
    }
    return t;
}

EaseAction* EaseAction::create(Easing easing, ActionInterval* inner) {
    auto* action = new EaseAction();
    return autoreleasedOrNull(action, action->init(easing, inner));
}

bool EaseAction::init(Easing easing, ActionInterval* inner) {
    if (!inner) return false;
    easing_ = easing;
    inner_ = inner;
    inner_->retain();
    // Easing bends the progress, not the length, so the duration is taken over unchanged.
    return initWithDuration(inner->getDuration());
}

EaseAction::~EaseAction() {
    if (inner_) inner_->release();
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void EaseAction::update(float t) {
    // The inner action is driven through update alone and is never stepped here, so its own clock
    // plays no part.
    inner_->update(ease(easing_, t));
}

}  // namespace engine
