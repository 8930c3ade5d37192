/*
 * Keeps the stack of scenes, decides which one runs and drives a frame of the game. Requests to
 * push, replace or pop change the stack at once but only record the scene to show in next_;
 * mainLoop() applies it after the tasks, actions and schedules have run. The stack, next_,
 * running_ and transitionOut_ hold separate references, so a scene dropped by one stays alive
 * while another needs it. A transition runs like a scene and hands over to its incoming scene
 * through finishTransition().
 */
#include "engine/Director.h"

#include "engine/Clock.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TaskQueue.h"

namespace engine {

namespace {
// Kept outside the object so that exists() can be asked without creating the director.
bool g_exists = false;
}

Director* Director::getInstance() {
    static Director director;
    return &director;
}

bool Director::exists() {
    return g_exists;
}

Director::Director() {
    g_exists = true;
}

Director::~Director() {
    // The flag falls only after the scenes are gone, so exists() still answers true while they are
    // torn down.
    reset();
    g_exists = false;
}

// ---- display ----

void Director::setFrameSize(Size pixels) {
    frameSize_ = pixels;
    updateWinSize();
}

void Director::setDesignResolutionSize(float width, float height) {
    designSize_ = {width, height};
    updateWinSize();
}

void Director::updateWinSize() {
    if (frameSize_.width <= 0 || frameSize_.height <= 0) {
        winSize_ = designSize_;
        return;
    }
    // A 640 by 1136 design on a 1280 by 2560 frame gives 640 by 1280: the width is kept and the
    // height is stretched to the frame's aspect.
    winSize_ = {designSize_.width, designSize_.width * frameSize_.height / frameSize_.width};
}

float Director::getContentScale() const {
    return winSize_.width > 0 ? frameSize_.width / winSize_.width : 1.0f;
}

void Director::setSafeAreaInsets(float top, float bottom, float left, float right) {
    insets_[0] = top;
    insets_[1] = bottom;
    insets_[2] = left;
    insets_[3] = right;
}

Rect Director::getSafeAreaRect() const {
    float scale = getContentScale();
    float top = insets_[0] / scale, bottom = insets_[1] / scale;
    float left = insets_[2] / scale, right = insets_[3] / scale;
    return Rect(left, bottom, winSize_.width - left - right, winSize_.height - top - bottom);
}

// ---- scenes ----

void Director::setNextScene(Scene* scene, bool cleanupPrevious) {
    // Retained before the old request is released, since both may be the same scene. The last
    // request in a frame wins.
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
    cleanupPrevious_ = cleanupPrevious;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (!stack_.empty()) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    scene->retain();
    stack_.push_back(scene);
    // No cleanup: the covered scene stays on the stack and can be entered again.
    setNextScene(scene, false);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) {
        pushScene(scene);
        return;
    }
    scene->retain();
    stack_.back()->release();
    stack_.back() = scene;
    setNextScene(scene, true);
}

void Director::popScene() {
    if (stack_.empty()) return;
    stack_.back()->release();
    stack_.pop_back();
    if (stack_.empty()) {
        end();
        return;
    }
    setNextScene(stack_.back(), true);
}

void Director::popToRootScene() {
    if (stack_.size() <= 1) return;
    while (stack_.size() > 1) {
        stack_.back()->release();
        stack_.pop_back();
    }
    setNextScene(stack_.back(), true);
}

void Director::applyNextScene() {
    Scene* next = next_;
    next_ = nullptr;
    // A push and a pop within one frame can lead back to the running scene; only the extra
    // reference is dropped and no enter or exit calls are made.
    if (next == running_) {
        next->release();
        return;
    }
    bool nextIsTransition = dynamic_cast<TransitionMoveInR*>(next) != nullptr;
    Scene* previous = running_;
    if (previous) {
        if (nextIsTransition && !dynamic_cast<TransitionMoveInR*>(previous)) {
            // The transition ends the previous scene when it is done.
            if (transitionOut_) transitionOut_->release();
            transitionOut_ = previous;
            transitionOut_->retain();
            // Saved separately because a later request may overwrite cleanupPrevious_ before the
            // transition finishes.
            transitionCleanup_ = cleanupPrevious_;
        } else {
            previous->onExitTransitionDidStart();
            previous->onExit();
            if (cleanupPrevious_) previous->cleanup();
        }
    }
    running_ = next;  // takes over the reference held by next_
    if (previous) previous->release();
    running_->onEnter();
    if (!nextIsTransition) running_->onEnterTransitionDidFinish();
}

void Director::finishTransition(TransitionMoveInR* transition) {
    if (running_ != transition) return;
    Scene* in = transition->getInScene();
    if (Scene* out = transitionOut_) {
        transitionOut_ = nullptr;
        out->onExit();
        if (transitionCleanup_) out->cleanup();
        out->release();
    }
    // The stack still holds the transition; its slot passes to the incoming scene, with the
    // references exchanged to match.
    for (Scene*& slot : stack_) {
        if (slot == transition) {
            in->retain();
            slot = in;
            transition->release();
        }
    }
    // The transition is still on the call stack: let it live to the end of the frame.
    transition->onExit();
    transition->cleanup();
    transition->autorelease();
    in->retain();
    running_ = in;
    in->onEnterTransitionDidFinish();
}

// ---- loop ----

void Director::mainLoop(float dt) {
    // Advanced first, so tasks, actions and schedules of this frame read the new time.
    if (Clock::shared().isVirtual()) Clock::shared().advance(dt);
    mainThreadQueue().drain();
    if (!paused_) {
        actionManager_.update(dt);
        scheduler_.update(dt);
    }
    // Applied even when paused, and after the updates, so no scene is swapped while they run.
    if (next_) applyNextScene();
    ++totalFrames_;
    AutoreleasePool::drain();
}

void Director::drawScene(Renderer& renderer) {
    if (running_) running_->visit(renderer, DrawState{});
}

void Director::reset() {
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    if (transitionOut_) {
        transitionOut_->onExit();
        transitionOut_->cleanup();
        transitionOut_->release();
        transitionOut_ = nullptr;
    }
    if (running_) {
        running_->onExit();
        running_->cleanup();
        running_->release();
        running_ = nullptr;
    }
    for (Scene* scene : stack_) {
        scene->cleanup();
        scene->release();
    }
    stack_.clear();
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    eventDispatcher_.removeAllEventListeners();
    AutoreleasePool::drain();
    ended_ = false;
    paused_ = false;
    animating_ = true;
    totalFrames_ = 0;
}

}  // namespace engine
