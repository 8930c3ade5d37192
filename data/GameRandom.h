#pragma once
#include "data/RandomInts.h"
#include "data/Utils.h"

// The game's own random source (Utils::randVal) for the rules that take a RandomInts.
class GameRandom : public RandomInts {
  public:
    int draw(int low, int high) override { return Utils::sharedUtils()->randVal(low, high); }
};
