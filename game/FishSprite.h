#pragma once
#include <string>

#include "data/Population.h"
#include "engine/Sprite.h"

// Everything that can be hooked: fish, treasures, rubbish, bombs and letter dice. It swims back
// and forth across the water column along the path its table row's move style gives.
class FishSprite : public engine::Sprite {
  public:
    // Draws its swim from the game's random source.
    static FishSprite* createFish(int id, engine::Vec2 position, int direction, bool background,
                                  char letter);
    // Swims with the draws the population made for it.
    static FishSprite* createFish(const Placement& placement, engine::Vec2 position);
    const char* typeName() const override { return "FishSprite"; }

    void initFish(int id, engine::Vec2 position, int direction, bool background, char letter);
    void initFish(const Placement& placement, engine::Vec2 position);
    void startAnim();
    void setHooked(bool value) { hooked = value; }
    void describe(engine::PropertyList& out) const override;

    bool hooked = false;
    bool uncatchable = false;
    int32_t fishId = 0;
    char letter = 0;
    int32_t direction = 1;
    int32_t catchesBefore = 0;
    float swimTime = 0;

  private:
    // The frame name pattern with one number left to fill (none for a die).
    std::string framePattern_;
    int32_t spanPercent_ = 0;
};
