#pragma once
#include <functional>
#include <vector>

#include "data/CatchRules.h"
#include "engine/Math.h"

namespace engine {
class DrawNode;
class Label;
class Node;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class FishSprite;
class GameScene;
class WaterBackground;

// The water column and the cast: the population in the water, the hook with its line and depth
// readout, the values of the cast in progress (the catches the line can still take, the coins
// caught, whether the collect celebrates), the water's three journeys, the catch test and the
// swinging of the catch. What a catch does to the cast is the game data's (CatchRules); the cast
// applies it and shows it.
class Cast {
  public:
    explicit Cast(GameScene& screen);
    Cast(const Cast&) = delete;
    Cast& operator=(const Cast&) = delete;

    // The water column at the bottom of the screen, its top edge at the top of a tall screen.
    void buildWater();
    // The line and the hook with its depth readout, hidden until a cast launches it.
    void buildHook();

    // The values of the cast in progress.
    CastState& values() { return values_; }
    const CastState& values() const { return values_; }
    // A new cast: nothing caught yet, the line's whole strength free.
    void begin(int32_t strength);

    // Replaces the whole population of the water; takes what still hangs on the hook off it.
    void populate();
    void clearHook();
    // The water goes down to the line's depth, then `bottom` runs.
    void descend(float length, std::function<void()> bottom);
    // The hook leaves the rod tip of the bear and sinks to its working height.
    void launchHook(engine::SkeletonAnimation* rodBear);
    // The water rises slowly back to the surface, then `top` runs.
    void ascend(float length, std::function<void()> top);
    // The catch is pulled out fast (`out` runs at the surface), then the boat comes into view.
    void pullUp(std::function<void()> out);
    // The rod tip's x when the hook left it.
    float rodTipX() const { return rodTip_.x; }

    // Every frame of a cast: the line trails the hook (faster while landing), the depth reads.
    void drawLine(float dt, bool landing);
    void showDepth();
    // The catch test: every object the hook touches while the line has room is caught.
    void catchTouched();
    // The catch swings on the line, or spins while landing.
    void swingCatch(float dt, bool landing);
    void steer(float dx);
    void hideHook();
    void fadeDepth(bool in);

    WaterBackground* water() const { return water_; }
    engine::Sprite* hook() const { return hook_; }
    float restY() const { return restY_; }

  private:
    void catchObject(FishSprite* fish, engine::Vec2 hookInWater);
    void presentCaught(FishSprite* fish, const CatchResult& caught, engine::Vec2 position,
                       engine::Vec2 hookInWater);
    void hangOnHook(FishSprite* fish, engine::Vec2 position, engine::Vec2 hookInWater);
    void explodeBomb(FishSprite* fish, engine::Vec2 position);
    void flyToWordHunt(FishSprite* fish, engine::Vec2 position);
    void flyToMega(FishSprite* fish, engine::Vec2 position, int delta);
    void showValueLabel(int value, bool first, engine::Vec2 position);
    void dropHookedFish();

    GameScene& screen_;
    WaterBackground* water_ = nullptr;
    engine::Sprite* hook_ = nullptr;
    engine::DrawNode* line_ = nullptr;
    engine::Label* depthLabel_ = nullptr;
    CastState values_;
    engine::Vec2 lineTop_;              // the line's upper end; its y is the screen's top
    engine::Vec2 rodTip_;               // where the hook left the rod
    float restY_ = 0;                   // the water at rest: surface and boat in view
    std::vector<FishSprite*> scratch_;  // reused every frame by the catch test
};
