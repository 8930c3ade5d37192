#pragma once
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Sprite;

// A frame sequence with one delay per frame, played by Animate.
class Animation : public Ref {
  public:
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops = 1);
    // Frames by name from the shared registry; unknown names are left out (one log line each).
    static Animation* createWithFrameNames(const std::vector<std::string>& names,
                                           float delayPerUnit, unsigned loops = 1);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    unsigned getLoops() const { return loops_; }
    float getDuration() const { return delayPerUnit_ * float(frames_.size() * loops_); }

  private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
};

// Shows an animation's frames on a sprite over its duration. The last frame stays when it
// ends; nothing is restored.
class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_.get(); }

  private:
    RefPtr<Animation> animation_;
    // The target as a sprite, looked up once at the start; null when it is none.
    Sprite* sprite_ = nullptr;
    size_t shown_ = 0;
};

}  // namespace engine
