#pragma once

// A source of uniform integers in [low, high], both included: the game's own draws, or a
// generator of a tool's own.
class RandomInts {
  public:
    virtual ~RandomInts() = default;
    virtual int draw(int low, int high) = 0;
};
