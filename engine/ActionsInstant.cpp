// Actions that happen at once.
#include "engine/Actions.h"
#include "engine/Node.h"

namespace engine {

Place* Place::create(Vec2 position) {
    auto* action = new Place();
    action->position_ = position;
    return autoreleased(action);
}

// Progress is ignored here and in the other actions of this kind: a single update does the whole
// job, and a second one would do it again.
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

Show* Show::create() {
    return autoreleased(new Show());
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create() {
    return autoreleased(new RemoveSelf());
}

void RemoveSelf::update(float) {
    // Removal may end this node's actions, this one included, so nothing of the action is touched
    // after the call.
    if (target_) target_->removeFromParentAndCleanup(true);
}

CallFunc* CallFunc::create(std::function<void()> callback) {
    auto* action = new CallFunc();
    action->callback_ = std::move(callback);
    return autoreleased(action);
}

void CallFunc::update(float) {
    // An empty std::function throws when called, hence the test. The target is not needed, so the
    // call-back runs even without one.
    if (callback_) callback_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
    auto* action = new CallFuncN();
    action->callback_ = std::move(callback);
    return autoreleased(action);
}

void CallFuncN::update(float) {
    // The node is handed over at run time, so one call-back can serve several nodes.
    if (callback_ && target_) callback_(target_);
}

}  // namespace engine
