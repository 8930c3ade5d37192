#pragma once
#include <string>
#include <vector>

#include "engine/Events.h"

namespace engine {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Delivers touches, keys and named notifications to the listeners of running nodes. Touch and
// key listeners are asked front-most first, in the order the scene is drawn, back to front
// reversed. Listeners added or removed during a dispatch take effect after it.
class EventDispatcher {
  public:
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    EventListenerCustom* addCustomEventListener(const std::string& name,
                                                std::function<void(EventCustom*)> callback,
                                                Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(const Node* node);
    void resumeEventListenersForTarget(const Node* node);

    // Locations in design units, origin bottom-left. One touch at a time: a touch that begins
    // while another is down cancels nothing and is ignored.
    void dispatchTouch(TouchPhase phase, int id, Vec2 location);
    void dispatchKey(KeyCode key, bool pressed);
    // A turn of the mouse wheel over a point, front-most listener first.
    void dispatchScroll(Vec2 location, float scrollY);
    void dispatchCustomEvent(const std::string& name, const std::string& data = "");
    bool isTouchDown() const { return touchDown_; }

    // Touches are ignored while a scene transition runs.
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }

  private:
    bool isActive(const EventListener* listener) const;
    void orderByScene(std::vector<EventListener*>& listeners, EventListener::Type type);
    void sweep();

    std::vector<EventListener*> listeners_;
    std::vector<EventListener*> scratch_;
    std::vector<Node*> visitOrder_;
    int dispatching_ = 0;
    bool needsSweep_ = false;
    bool touchDown_ = false;
    bool touchEnabled_ = true;
    int touchId_ = 0;
    Touch touch_;
};

}  // namespace engine
