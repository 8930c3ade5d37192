/*
 * Builds scenes of the director's window size and slides a new scene in from the right over the
 * old one. onEnter() takes the outgoing scene from the director, turns touches off and starts the
 * move; when that ends, finish() turns touches on and reports to the director. The transition
 * holds a reference to both scenes until it is destroyed.
 */
#include "engine/Scene.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace engine {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

TransitionMoveInR* TransitionMoveInR::create(float duration, Scene* scene) {
    auto* transition = new TransitionMoveInR();
    if (!transition->init(duration, scene)) {
        transition->release();
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool TransitionMoveInR::init(float duration, Scene* scene) {
    if (!scene || !Scene::init()) return false;
    duration_ = duration;
    in_ = scene;
    in_->retain();
    return true;
}

TransitionMoveInR::~TransitionMoveInR() {
    if (in_) in_->release();
    if (out_) out_->release();
}

void TransitionMoveInR::onEnter() {
    Scene::onEnter();
    Director* director = Director::getInstance();
    out_ = director->transitionOutScene();
    if (out_) out_->retain();
    director->getEventDispatcher().setTouchEnabled(false);
    if (out_) out_->onExitTransitionDidStart();
    // Starts one full window width to the right: at width 640, x runs from 640 to 0.
    in_->setPosition(director->getWinSize().width, 0);
    in_->onEnter();
    in_->runAction(Sequence::create(
        {MoveTo::create(duration_, {0, 0}), CallFunc::create([this] { finish(); })}));
}

void TransitionMoveInR::finish() {
    in_->setPosition(0, 0);
    Director::getInstance()->getEventDispatcher().setTouchEnabled(true);
    Director::getInstance()->finishTransition(this);
}

void TransitionMoveInR::onExit() {
    Scene::onExit();
    // Covers a transition that is left before finish() has run; touches would otherwise stay off.
    Director::getInstance()->getEventDispatcher().setTouchEnabled(true);
}

void TransitionMoveInR::visit(Renderer& renderer, const DrawState& parent) {
    // Outgoing scene first, so the incoming one is drawn over it.
    if (out_) out_->visit(renderer, parent);
    in_->visit(renderer, parent);
}

}  // namespace engine
