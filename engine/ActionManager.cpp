/*
 * Keeps one heap-allocated element per target, in a list for the frame loop and in a map for
 * lookup. An action is added and retained, stepped by update(), flagged when it ends or is
 * removed, and finally dropped and released by sweep(). Flagging leaves the vectors' order alone,
 * so indices stay good while update() walks them; outside update() the removing calls sweep at
 * once.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    // The target is retained once per element, not per action, and sweep() releases it once. The
    // paused argument counts only here: later actions on the same target follow the element's
    // present state.
    if (!element) {
        element = new Element();
        element->target = target;
        element->paused = paused;
        target->retain();
        elements_.push_back(element);
        byTarget_[target] = element;
    }
    action->retain();
    // Resetting the flag lets an action that was removed earlier run again.
    action->removedFromManager_ = false;
    // update() skips an action with this flag, so one started by a call-back waits for the next
    // frame instead of using up this frame's dt.
    action->addedDuringUpdate_ = updating_;
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Element& element, size_t index) {
    Action* action = element.actions[index];
    if (action->removedFromManager_) return;
    action->removedFromManager_ = true;
    needsSweep_ = true;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (Element* element : elements_) {
        auto it = std::find(element->actions.begin(), element->actions.end(), action);
        if (it != element->actions.end()) {
            markRemoved(*element, static_cast<size_t>(it - element->actions.begin()));
            break;
        }
    }
    if (!updating_) sweep();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        // Skipping flagged actions lets repeated calls within one frame take duplicates one by
        // one: with two actions of the same tag, the second call flags the second.
        if (action->getTag() == tag && !action->removedFromManager_) {
            markRemoved(*element, i);
            break;
        }
    }
    if (!updating_) sweep();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i]->getTag() == tag) markRemoved(*element, i);
    }
    if (!updating_) sweep();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) markRemoved(*element, i);
    if (!updating_) sweep();
}

void ActionManager::removeAllActions() {
    for (Element* element : elements_) {
        for (size_t i = 0; i < element->actions.size(); ++i) markRemoved(*element, i);
    }
    if (!updating_) sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element) return nullptr;
    for (Action* action : element->actions) {
        // A removed action can stay in the vector until the sweep, so it has to be passed over
        // here.
        if (action->getTag() == tag && !action->removedFromManager_) return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                             [](Action* a) { return !a->removedFromManager_; }));
}

void ActionManager::pauseTarget(const Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Index loops: actions started by call-backs append to these vectors.
    for (size_t e = 0; e < elements_.size(); ++e) {
        // The vector may reallocate when a call-back adds a target, but the element itself stays
        // where it is.
        Element* element = elements_[e];
        // Read once per target: a call-back that pauses its own target still lets that target's
        // remaining actions step in this frame.
        if (element->paused) continue;
        for (size_t i = 0; i < element->actions.size(); ++i) {
            Action* action = element->actions[i];
            if (action->removedFromManager_ || action->addedDuringUpdate_) continue;
            action->step(dt);
            // An action whose step removed it is already flagged and gets no stop() here.
            if (!action->removedFromManager_ && action->isDone()) {
                action->stop();
                action->removedFromManager_ = true;
                needsSweep_ = true;
            }
        }
    }
    updating_ = false;
    // Paused targets are included, so actions added to them are ready when they resume.
    for (Element* element : elements_) {
        for (Action* action : element->actions) action->addedDuringUpdate_ = false;
    }
    if (needsSweep_) sweep();
}

void ActionManager::sweep() {
    needsSweep_ = false;
    // Releasing may destroy targets whose destructors come back here; collect first.
    std::vector<Action*> released;
    std::vector<Node*> releasedTargets;
    for (Element* element : elements_) {
        auto& actions = element->actions;
        for (Action* action : actions) {
            if (action->removedFromManager_) released.push_back(action);
        }
        // Flagged actions leave the vectors before anything is released, so a nested sweep cannot
        // find and release them a second time.
        std::erase_if(actions, [](Action* a) { return a->removedFromManager_; });
    }
    // A target without actions loses its element, and its paused state with it; the next addAction
    // starts a new one.
    std::erase_if(elements_, [&](Element* element) {
        if (!element->actions.empty()) return false;
        byTarget_.erase(element->target);
        releasedTargets.push_back(element->target);
        delete element;
        return true;
    });
    // Actions go first: they hold plain pointers to their targets, which the manager's reference
    // keeps alive until the second loop.
    for (Action* action : released) action->release();
    for (Node* target : releasedTargets) target->release();
}

}  // namespace engine
