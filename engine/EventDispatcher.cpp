/*
 * Routes input and named events to listeners tied to nodes. Touch starts, keys and scrolls are
 * offered in scene order, rebuilt for each dispatch from the running scene's draw order, while
 * later touch phases go straight to the listeners that claimed the touch. Removal only marks a
 * listener while a dispatch is under way; the outermost dispatch sweeps the marked ones out when
 * it ends. The dispatcher holds one reference for each entry in its list, and dispatches add a
 * temporary one around callbacks.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

// The new listener is left to the autorelease pool; registering it adds the dispatcher's own
// reference, which keeps it past the end of the frame.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

EventListenerMouse* EventListenerMouse::create() {
    auto* listener = new EventListenerMouse();
    listener->autorelease();
    return listener;
}

EventListenerCustom* EventListenerCustom::create(const std::string& name,
                                                 std::function<void(EventCustom*)> callback) {
    auto* listener = new EventListenerCustom();
    listener->name_ = name;
    listener->callback = std::move(callback);
    listener->autorelease();
    return listener;
}

EventDispatcher::~EventDispatcher() {
    for (EventListener* listener : listeners_) listener->release();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    listener->retain();
    listener->owner_ = node;
    listener->removed_ = false;
    // A listener added to a node that is not running yet starts paused and stays silent until
    // resumeEventListenersForTarget() is called for that node.
    listener->paused_ = !node->isRunning();
    listeners_.push_back(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& name, std::function<void(EventCustom*)> callback, Node* node) {
    auto* listener = EventListenerCustom::create(name, std::move(callback));
    addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

// The entry is marked instead of erased because a dispatch further up the call stack may be
// walking the list; erasing would shift the indexes it uses. With no dispatch running, the sweep
// follows at once.
void EventDispatcher::removeEventListener(EventListener* listener) {
    for (EventListener* l : listeners_) {
        if (l == listener) {
            l->removed_ = true;
            needsSweep_ = true;
        }
    }
    if (dispatching_ == 0) sweep();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    for (EventListener* l : listeners_) {
        if (l->owner_ == node && !l->removed_) {
            l->removed_ = true;
            needsSweep_ = true;
        }
    }
    if (dispatching_ == 0) sweep();
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* l : listeners_) l->removed_ = true;
    needsSweep_ = true;
    if (dispatching_ == 0) sweep();
}

void EventDispatcher::pauseEventListenersForTarget(const Node* node) {
    for (EventListener* l : listeners_) {
        if (l->owner_ == node) l->paused_ = true;
    }
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node) {
    for (EventListener* l : listeners_) {
        if (l->owner_ == node) l->paused_ = false;
    }
}

bool EventDispatcher::isActive(const EventListener* l) const {
    // The node must be running as well as the listener unpaused, so resuming a listener alone does
    // not wake it on a node outside the running scene.
    return !l->removed_ && !l->paused_ && l->isEnabled() && l->owner_ && l->owner_->isRunning();
}

namespace {
// Appends nodes in the order they are drawn; hidden subtrees are skipped when asked.
void collectDrawOrder(Node* node, bool visibleOnly, std::vector<Node*>& out) {
    if (visibleOnly && !node->isVisible()) return;
    const auto& children = node->sortedChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectDrawOrder(children[i], visibleOnly, out);
    }
    out.push_back(node);
    for (; i < children.size(); ++i) collectDrawOrder(children[i], visibleOnly, out);
}
}  // namespace

void EventDispatcher::orderByScene(std::vector<EventListener*>& out, EventListener::Type type) {
    out.clear();
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    visitOrder_.clear();
    // What cannot be seen cannot be touched or scrolled; keys reach hidden screens too.
    bool pointer = type == EventListener::Type::Touch || type == EventListener::Type::Mouse;
    collectDrawOrder(scene, pointer, visitOrder_);
    // Maps each node to its place in the draw order. A listener whose node is not in the map,
    // being outside the scene or in a skipped subtree, is left out below.
    std::unordered_map<const Node*, size_t> order;
    order.reserve(visitOrder_.size());
    for (size_t i = 0; i < visitOrder_.size(); ++i) order[visitOrder_[i]] = i;
    for (EventListener* l : listeners_) {
        if (l->getType() == type && isActive(l) && order.count(l->owner_)) out.push_back(l);
    }
    // Front-most (drawn last) first; a node's own listeners keep their registration order.
    std::stable_sort(out.begin(), out.end(), [&](EventListener* a, EventListener* b) {
        // A larger place means drawn later: a button at 7 is asked before the panel at 3 beneath
        // it.
        return order[a->owner_] > order[b->owner_];
    });
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 location) {
    if (phase == TouchPhase::Began) {
        // Touch enabling is checked only here, so a touch already down is still followed to its
        // end after touches are disabled.
        if (!touchEnabled_ || touchDown_) return;
        touchDown_ = true;
        touchId_ = id;
        touch_.begin(id, location);
    } else {
        if (!touchDown_ || id != touchId_) return;
        touch_.moveTo(location);
    }
    ++dispatching_;
    Event event;
    if (phase == TouchPhase::Began) {
        orderByScene(scratch_, EventListener::Type::Touch);
        // The whole list is retained before the first callback, since a callback may remove
        // listeners that are still waiting their turn.
        for (EventListener* l : scratch_) l->retain();
        for (EventListener* l : scratch_) {
            auto* touch = static_cast<EventListenerTouchOneByOne*>(l);
            touch->claimed_ = false;
            if (l->removed_ || !touch->onTouchBegan) continue;
            // Returning true claims the touch, and only claimants hear its later phases. A
            // claimant that swallows touches ends the search, so listeners behind it are not
            // asked; one that does not lets the search go on.
            if (touch->onTouchBegan(&touch_, &event)) {
                touch->claimed_ = true;
                if (touch->isSwallowTouches()) break;
            }
            if (event.isStopped()) break;
        }
        for (EventListener* l : scratch_) l->release();
    } else {
        // Walked by index because a callback may add listeners and move the vector's storage.
        // Pausing and visibility are not checked again, so a claimant hears the end of its touch
        // even if its node was hidden midway.
        for (size_t i = 0; i < listeners_.size(); ++i) {
            if (listeners_[i]->getType() != EventListener::Type::Touch) continue;
            auto* touch = static_cast<EventListenerTouchOneByOne*>(listeners_[i]);
            if (!touch->claimed_ || touch->removed_) continue;
            touch->retain();
            auto& callback = phase == TouchPhase::Moved   ? touch->onTouchMoved
                             : phase == TouchPhase::Ended ? touch->onTouchEnded
                                                          : touch->onTouchCancelled;
            if (callback) callback(&touch_, &event);
            if (phase != TouchPhase::Moved) touch->claimed_ = false;
            touch->release();
        }
        // Cleared after the callbacks, so a new touch begun from inside one of them is ignored.
        if (phase != TouchPhase::Moved) touchDown_ = false;
    }
    // A dispatch started from a callback leaves the count above zero; only the outermost one may
    // erase entries.
    if (--dispatching_ == 0 && needsSweep_) sweep();
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    ++dispatching_;
    // A local list, so a callback that sends another key does not overwrite the order being walked
    // here.
    std::vector<EventListener*> ordered;
    orderByScene(ordered, EventListener::Type::Keyboard);
    for (EventListener* l : ordered) l->retain();
    Event event;
    for (EventListener* l : ordered) {
        auto* keyboard = static_cast<EventListenerKeyboard*>(l);
        // An earlier callback may have removed this listener; the reference taken above keeps it
        // valid to look at.
        if (l->removed_) continue;
        auto& callback = pressed ? keyboard->onKeyPressed : keyboard->onKeyReleased;
        if (callback) callback(key, &event);
        if (event.isStopped()) break;
    }
    for (EventListener* l : ordered) l->release();
    if (--dispatching_ == 0 && needsSweep_) sweep();
}

void EventDispatcher::dispatchScroll(Vec2 location, float scrollY) {
    ++dispatching_;
    std::vector<EventListener*> ordered;
    // Unlike keys, scrolls skip hidden subtrees.
    orderByScene(ordered, EventListener::Type::Mouse);
    for (EventListener* l : ordered) l->retain();
    Event event;
    for (EventListener* l : ordered) {
        auto* mouse = static_cast<EventListenerMouse*>(l);
        if (l->removed_) continue;
        if (mouse->onScroll) mouse->onScroll(location, scrollY, &event);
        if (event.isStopped()) break;
    }
    for (EventListener* l : ordered) l->release();
    if (--dispatching_ == 0 && needsSweep_) sweep();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, const std::string& data) {
    ++dispatching_;
    EventCustom event(name, data);
    // Index loop: a listener may register others (they hear the next notification).
    size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
        EventListener* l = listeners_[i];
        // Named events ignore scene order and visibility: active listeners hear them in the order
        // they were registered.
        if (l->getType() != EventListener::Type::Custom || !isActive(l)) continue;
        auto* custom = static_cast<EventListenerCustom*>(l);
        if (custom->getEventName() != name || !custom->callback) continue;
        // Keeps the listener, and the callback stored in it, alive while that callback runs.
        custom->retain();
        custom->callback(&event);
        custom->release();
        if (event.isStopped()) break;
    }
    if (--dispatching_ == 0 && needsSweep_) sweep();
}

void EventDispatcher::sweep() {
    needsSweep_ = false;
    std::vector<EventListener*> removed;
    std::erase_if(listeners_, [&](EventListener* l) {
        if (!l->removed_) return false;
        removed.push_back(l);
        return true;
    });
    // Released only after the list is whole again, because a release may destroy a listener along
    // with what its callback captured, and that can call back into the dispatcher. The owner is
    // cleared for listeners that someone else still holds.
    for (EventListener* l : removed) {
        l->owner_ = nullptr;
        l->release();
    }
}

}  // namespace engine
