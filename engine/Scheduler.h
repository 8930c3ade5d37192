#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// Per-frame updates and timed callbacks, each tied to a target node. Entries removed while the
// scheduler runs are only marked and swept afterwards; entries added while it runs start on the
// next frame. Pausing a target holds its entries without losing their progress.
class Scheduler {
  public:
    static constexpr unsigned kRepeatForever = ~0u;

    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);
    // Calls back every `interval` seconds (every frame for 0) after a first `delay`, 1 + repeat
    // times (kRepeatForever: until unscheduled). Scheduling an existing key replaces it.
    void schedule(Node* target, std::function<void(float)> callback, float interval,
                  unsigned repeat, float delay, const std::string& key, bool paused);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAllForTarget(Node* target);
    void unscheduleAll();
    bool isScheduled(const Node* target, const std::string& key) const;
    bool isUpdateScheduled(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

  private:
    struct UpdateEntry {
        Node* target;
        bool paused;
        bool dead;
        bool fresh;
    };
    struct Timer {
        Node* target;
        std::string key;
        std::shared_ptr<std::function<void(float)>> callback;
        double interval;
        double delay;
        double elapsed;
        unsigned repeat;
        unsigned fired;
        bool paused;
        bool dead;
        bool fresh;
    };
    void sweep();

    std::vector<UpdateEntry> updates_;
    std::vector<Timer> timers_;
    bool running_ = false;
    bool needsSweep_ = false;
};

}  // namespace engine
