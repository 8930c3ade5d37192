#pragma once
#include "engine/Sprite.h"
#include "engine/StillLayer.h"

// The three vertical journeys of the water column during a cast.
enum class WaterMove : int {
    Descent = -1,  // down to the line's depth
    Ascent = 0,    // slowly back up while catching
    PullUp = 1,    // fast out of the water with the catch
};

// The tall scrolling water column of the fishing screen, and the game's depth model: the screen
// never moves the hook vertically, it moves this layer, and everything in the water moves with it.
class WaterBackground : public engine::StillLayer {
  public:
    static constexpr float kUnitsPerMeter = 48.0f;  // 15 m of depth take 720 units

    static WaterBackground* createWaterBackground(int place, float maxMeters);
    const char* typeName() const override { return "WaterBackground"; }

    // The depth shown when the layer stands at y; never more than maxMeters.
    float getMeters(float y) const;
    // The layer position that shows the depth; never positive.
    float getY(float meters) const;
    // Seconds for x meters of line in that journey (1 for a value outside the three).
    static float getSpeed(WaterMove move, float x);

    // A new rising bubble between the heights low and high (not yet added).
    engine::Sprite* randomBubble(int low, int high);
    // Wraps a bubble that left the column at the top or a side.
    void checkBubble(engine::Sprite* bubble);

    float maxMeters = 500;
    int32_t place = 1;
    float surfaceY = 0;

    using StillLayer::init;
    bool init(int place, float maxMeters);

  private:
    void addTiles(const char* prefix, const char* topPrefix, int middleCount, float& height);
    void addDepthMarkers();
};
