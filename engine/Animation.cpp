/*
 * Builds frame lists and plays them on a sprite by turning progress into a frame index. Animation
 * holds the frames, delay and loop count; Animate takes its duration from them at creation and
 * picks the frame in each update. The sprite is touched only when the index changes.
 */
#include "engine/Animation.h"

#include <algorithm>

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace engine {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
    auto* animation = new Animation();
    for (SpriteFrame* frame : frames) {
        // Dropped frames also shorten the animation, since its duration counts only the frames
        // kept.
        if (frame) animation->frames_.emplace_back(frame);
    }
    animation->delayPerUnit_ = std::max(0.0f, delayPerUnit);
    animation->loops_ = std::max(1u, loops);
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithFrameNames(const std::vector<std::string>& names,
                                           float delayPerUnit, unsigned loops) {
    std::vector<SpriteFrame*> frames;
    for (const std::string& name : names) {
        frames.push_back(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
    }
    return createWithSpriteFrames(frames, delayPerUnit, loops);
}

Animate* Animate::create(Animation* animation) {
    auto* action = new Animate();
    action->animation_ = animation;
    action->initWithDuration(animation ? animation->getDuration() : 0);
    action->autorelease();
    return action;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    // No index equals SIZE_MAX, so the update below always sets the first frame at once, even on a
    // second run.
    shown_ = SIZE_MAX;
    update(0);
}

void Animate::update(float t) {
    if (!sprite_ || !target_ || !animation_ || animation_->getFrames().empty()) return;
    const auto& frames = animation_->getFrames();
    // With 4 frames and 2 loops there are 8 steps: t = 0.625 is step 5, which shows frame 1. At t
    // = 1 step 8 is held to 7, so the last frame stays.
    size_t steps = frames.size() * animation_->getLoops();
    // A hair over the product, so a frame due exactly at a frame boundary is not a frame late.
    size_t step = std::min(static_cast<size_t>(t * float(steps) + 1e-4f), steps - 1);
    size_t index = step % frames.size();
    if (index == shown_) return;
    shown_ = index;
    sprite_->setSpriteFrame(frames[index].get());
}

}  // namespace engine
