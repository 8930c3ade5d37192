#pragma once
#include <vector>

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/Math.h"
#include "engine/Scheduler.h"

namespace engine {

class Renderer;
class Scene;
class TransitionMoveInR;

// The frame loop and the scene stack. One per process, reached through getInstance(); every
// node service (actions, schedules, events) lives here.
class Director {
  public:
    static Director* getInstance();
    static bool exists();

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    EventDispatcher& getEventDispatcher() { return eventDispatcher_; }

    // Display. The design width always fills the frame; the visible height follows its aspect.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const { return designSize_; }
    Size getWinSize() const { return winSize_; }
    Size getVisibleSize() const { return winSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    // Device pixels per design unit.
    float getContentScale() const;
    // Insets of the safe area in device pixels (top, bottom, left, right).
    void setSafeAreaInsets(float top, float bottom, float left, float right);
    // The safe area in design units, origin bottom-left.
    Rect getSafeAreaRect() const;
    void setScreenDensity(float dpi) { dpi_ = dpi; }
    float getScreenDensity() const { return dpi_; }

    // Scenes. Changes take effect at the end of the current frame.
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }
    size_t getSceneCount() const { return stack_.size(); }
    // For transitions: the scene they move away from, and their hand-over when done.
    Scene* transitionOutScene() const { return transitionOut_; }
    void finishTransition(TransitionMoveInR* transition);
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }

    // One frame: main-thread tasks, actions, schedules, the pending scene change, then the
    // autorelease pool. With a virtual clock the frame also advances the wall clock by dt.
    void mainLoop(float dt);
    void drawScene(Renderer& renderer);
    unsigned getTotalFrames() const { return totalFrames_; }

    // Background and foreground: a paused director runs no actions or schedules.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    // Ends every scene and stops everything (program end, tests).
    void reset();

  private:
    Director();
    ~Director();
    void setNextScene(Scene* scene, bool cleanupPrevious);
    void applyNextScene();
    void updateWinSize();

    // Services first: they outlive the scenes, whose nodes unregister from them on destruction.
    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;

    Size frameSize_{640, 1136};
    Size designSize_{640, 1136};
    Size winSize_{640, 1136};
    float insets_[4] = {0, 0, 0, 0};
    float dpi_ = 320;

    std::vector<Scene*> stack_;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    bool cleanupPrevious_ = false;
    Scene* transitionOut_ = nullptr;
    bool transitionCleanup_ = false;

    bool ended_ = false;
    bool paused_ = false;
    bool animating_ = true;
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60.0;
    unsigned totalFrames_ = 0;
};

}  // namespace engine
