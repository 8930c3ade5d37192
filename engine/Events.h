#pragma once
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Node;

class Touch {
  public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // Set by the event dispatcher.
    void begin(int id, Vec2 location) {
        id_ = id;
        location_ = previous_ = start_ = location;
    }
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

  private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

class Event {
  public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

  private:
    bool stopped_ = false;
};

class EventCustom : public Event {
  public:
    EventCustom(std::string name, std::string data)
        : name_(std::move(name)), data_(std::move(data)) {}
    const std::string& getEventName() const { return name_; }
    // The notification's text payload.
    const std::string& getUserData() const { return data_; }

  private:
    std::string name_;
    std::string data_;
};

enum class KeyCode { Unknown, Back, Escape, Enter, Space, Left, Right, Up, Down, F12 };

// A listener belongs to one node: it hears events only while that node is running and not
// paused, and it is removed when the node is cleaned up or destroyed.
class EventListener : public Ref {
  public:
    enum class Type { Touch, Keyboard, Mouse, Custom };
    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getOwner() const { return owner_; }

    // Bookkeeping of the event dispatcher.
    Node* owner_ = nullptr;
    bool paused_ = false;
    bool removed_ = false;

  protected:
    explicit EventListener(Type type) : type_(type) {}

  private:
    Type type_;
    bool enabled_ = true;
};

// One touch at a time: a listener that returns true from onTouchBegan claims the touch and
// then hears its moves and its end; a swallowing claimer hides the touch from listeners behind.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    bool claimed_ = false;

  private:
    EventListenerTouchOneByOne() : EventListener(Type::Touch) {}
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

  private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

// The mouse wheel of a desktop window: a turn of scrollY notches (positive away from the user)
// with the pointer at `location` (design units).
class EventListenerMouse : public EventListener {
  public:
    static EventListenerMouse* create();
    std::function<void(Vec2 location, float scrollY, Event*)> onScroll;

  private:
    EventListenerMouse() : EventListener(Type::Mouse) {}
};

class EventListenerCustom : public EventListener {
  public:
    static EventListenerCustom* create(const std::string& name,
                                       std::function<void(EventCustom*)> callback);
    const std::string& getEventName() const { return name_; }
    std::function<void(EventCustom*)> callback;

  private:
    EventListenerCustom() : EventListener(Type::Custom) {}
    std::string name_;
};

}  // namespace engine
