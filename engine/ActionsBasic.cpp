// Moves, scales, turns, fades and delays.
#include <cmath>

#include "engine/Actions.h"
#include "engine/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    auto* action = new MoveBy();
    action->init(duration, delta);
    return autoreleased(action);
}

bool MoveBy::init(float duration, Vec2 delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

// start_ and previous_ begin equal, so the first update sees no outside movement. Both are taken
// anew at each start, which lets the same action run again from wherever the node stands then.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    Vec2 current = target_->getPosition();
    // Whatever moved the node since the last update is added to the start, so other movement adds
    // to this one and is not overwritten. With delta 100 from 0, t = 0.5 writes 50; if the node is
    // then pushed to 60, start_ becomes 10 and t = 0.6 writes 70.
    start_ += current - previous_;
    Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

MoveTo* MoveTo::create(float duration, Vec2 end) {
    auto* action = new MoveTo();
    action->initTo(duration, end);
    return autoreleased(action);
}

bool MoveTo::initTo(float duration, Vec2 end) {
    end_ = end;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The distance depends on where the node stands at the start, not at creation, so it can only
    // be worked out here.
    delta_ = end_ - target->getPosition();
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    auto* action = new ScaleTo();
    action->init(duration, sx, sy);
    return autoreleased(action);
}

bool ScaleTo::init(float duration, float sx, float sy) {
    // The arguments are stored both as end scale and as factors, because relative_ is not set yet
    // at this point; startWithTarget decides which meaning holds.
    endX_ = factorX_ = sx;
    endY_ = factorY_ = sy;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // The factors stay untouched while the end is worked out anew at each start. A factor of 2 on
    // a scale of 1.5 ends at 3, and a second run ends at 6.
    if (relative_) {
        endX_ = startX_ * factorX_;
        endY_ = startY_ * factorY_;
    }
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleXY(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float duration, float fx, float fy) {
    auto* action = new ScaleBy();
    action->init(duration, fx, fy);
    action->relative_ = true;
    return autoreleased(action);
}

RotateBy* RotateBy::create(float duration, float delta) {
    auto* action = new RotateBy();
    action->init(duration, delta);
    return autoreleased(action);
}

bool RotateBy::init(float duration, float delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // The angle is written from start_ alone, so unlike MoveBy, a rotation set by other code
    // during the run is overwritten at the next update.
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    // The zero delta only holds the place until startWithTarget knows the starting angle.
    action->init(duration, 0);
    action->end_ = degrees;
    return autoreleased(action);
}

// Takes the shorter way round. std::fmod keeps the sign of the difference, so diff lies between
// -360 and 360 and one correction is enough. From 350 to 10 the difference is -340, which becomes
// 20, and the node ends at 370, the same direction as 10. A half turn of exactly 180 keeps its
// sign.
void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    float diff = std::fmod(end_ - start_, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    delta_ = diff;
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    action->init(duration, opacity);
    return autoreleased(action);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // Working in float lets the difference be negative when fading down. Rounding to nearest keeps
    // the end exact and halves go up: from 255 to 0 at t = 0.5 the value 127.5 gives 128.
    float value = from_ + (static_cast<float>(to_) - from_) * t;
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    // Only the end is fixed. The fade begins at the node's opacity at the start, so a node that is
    // already opaque shows no change.
    action->init(duration, 255);
    return autoreleased(action);
}

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->init(duration, 0);
    return autoreleased(action);
}

// Holds nothing but a duration. In a Sequence that is enough to hold back the later children,
// whose starts are sums of the durations before them.
DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    return autoreleased(action);
}

}  // namespace engine
