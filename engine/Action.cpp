/*
 * Keeps the clocks of timed and instant actions: starting resets them, and each step turns the
 * time into a progress for update().
 */
#include "engine/Action.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (!originalTarget_) originalTarget_ = target;
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // Testing isDone() first gives a zero duration progress 1 instead of a division by zero.
    double t = isDone() ? 1.0 : elapsed_ / duration_;
    update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (!originalTarget_) originalTarget_ = target;
    done_ = false;
}

void ActionInstant::step(float /*dt*/) {
    done_ = true;
    update(1.0f);
}

}  // namespace engine
