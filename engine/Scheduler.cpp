/*
 * Keeps two lists, per-frame updates and timers, and runs both from update(dt): first the updates,
 * then the timers that are due. While running_ is set, removal just marks an entry dead and a new
 * entry is marked fresh to sit out the current pass; sweep() then erases the dead ones. Targets
 * are held as raw pointers and called directly, so they must be unscheduled before they are
 * destroyed.
 */
#include "engine/Scheduler.h"

#include "engine/Action.h"
#include "engine/Node.h"

#include <algorithm>
#include <memory>

namespace engine {

// A live entry makes this a no-op, and its paused state stays as it is whatever `paused` says. A
// dead one doesn't count, so a target removed during a pass can be added again in the same pass.
void Scheduler::scheduleUpdate(Node* target, bool paused) {
    for (auto& entry : updates_) {
        if (entry.target == target && !entry.dead) return;
    }
    updates_.push_back({target, paused, false, running_});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& entry : updates_) {
        if (entry.target == target) entry.dead = true;
    }
    needsSweep_ = true;
    if (!running_) sweep();
}

void Scheduler::schedule(Node* target, std::function<void(float)> callback, float interval,
                         unsigned repeat, float delay, const std::string& key, bool paused) {
    // The replaced timer's progress is lost: the new one starts with elapsed and fired at 0.
    unschedule(target, key);
    timers_.push_back({target, key,
                       std::make_shared<std::function<void(float)>>(std::move(callback)),
                       std::max(0.0, double(interval)), std::max(0.0, double(delay)), 0.0, repeat,
                       0, paused, false, running_});
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    bool found = false;
    for (auto& timer : timers_) {
        if (timer.target == target && timer.key == key && !timer.dead) {
            timer.dead = true;
            found = true;
        }
    }
    if (!found) return;
    needsSweep_ = true;
    if (!running_) sweep();
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    for (auto& timer : timers_) {
        if (timer.target == target) timer.dead = true;
    }
    for (auto& entry : updates_) {
        if (entry.target == target) entry.dead = true;
    }
    needsSweep_ = true;
    if (!running_) sweep();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_) timer.dead = true;
    for (auto& entry : updates_) entry.dead = true;
    needsSweep_ = true;
    if (!running_) sweep();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return t.target == target && t.key == key && !t.dead;
    });
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return std::any_of(updates_.begin(), updates_.end(),
                       [&](const UpdateEntry& e) { return e.target == target && !e.dead; });
}

void Scheduler::pauseTarget(Node* target) {
    for (auto& timer : timers_) {
        if (timer.target == target) timer.paused = true;
    }
    for (auto& entry : updates_) {
        if (entry.target == target) entry.paused = true;
    }
}

void Scheduler::resumeTarget(Node* target) {
    for (auto& timer : timers_) {
        if (timer.target == target) timer.paused = false;
    }
    for (auto& entry : updates_) {
        if (entry.target == target) entry.paused = false;
    }
}

void Scheduler::update(float dt) {
    running_ = true;
    // Index loops: callbacks may append entries, which reallocates the vectors.
    for (size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].dead || updates_[i].paused || updates_[i].fresh) continue;
        updates_[i].target->update(dt);
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& timer = timers_[i];
        if (timer.dead || timer.paused || timer.fresh) continue;
        timer.elapsed += dt;
        // The delay replaces the first interval rather than adding to it: delay 3 and interval 1
        // fire at 3, 4 and 5 seconds.
        double due = (timer.fired == 0 && timer.delay > 0) ? timer.delay : timer.interval;
        if (!timeReached(timer.elapsed, due)) continue;
        // Taken before the carry-over changes timer.elapsed. With interval 0.5 and 0.6 elapsed,
        // the callback gets 0.6 and 0.1 is carried; after a 5-second frame the carry is capped at
        // 0.5, so one extra call follows, not nine.
        float elapsed = static_cast<float>(timer.elapsed);
        // Keep the phase: carry the overshoot (or the shortfall within tolerance) into the next
        // period.
        timer.elapsed = timer.interval > 0 ? std::min(timer.elapsed - due, timer.interval) : 0.0;
        ++timer.fired;
        // repeat counts the calls after the first: 0 ends the timer at its first call, 2 at its
        // third.
        bool last = timer.repeat != kRepeatForever && timer.fired > timer.repeat;
        if (last) {
            // Marked before the callback runs, since an append in there can reallocate timers_ and
            // leave `timer` dangling.
            timer.dead = true;
            needsSweep_ = true;
        }
        // Hold a reference: the callback may unschedule itself or append timers.
        std::shared_ptr<std::function<void(float)>> callback = timer.callback;
        (*callback)(elapsed);
    }
    running_ = false;
    for (auto& entry : updates_) entry.fresh = false;
    for (auto& timer : timers_) timer.fresh = false;
    if (needsSweep_) sweep();
}

// Erasing shifts the indices update() walks by, so this runs only with running_ false.
void Scheduler::sweep() {
    std::erase_if(updates_, [](const UpdateEntry& e) { return e.dead; });
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    needsSweep_ = false;
}

}  // namespace engine
