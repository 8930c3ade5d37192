#pragma once
#include "engine/Ref.h"

namespace engine {
class Node;
}

// The fishing screen's jingles: a win or a Mega run plays its piece once, and the place's music
// takes over 7 s after it began. The hand-over keeps the clock, also while a menu covers the
// screen and holds the screen's own actions.
class Jingles {
  public:
    Jingles();
    ~Jingles();
    Jingles(const Jingles&) = delete;
    Jingles& operator=(const Jingles&) = delete;

    // Plays the piece now; the place's music follows 7 s later. A piece begun meanwhile
    // replaces it, and its own hand-over replaces the one pending.
    void play(const char* file);
    // The place's music at once, with no hand-over pending.
    void placeMusicNow();

  private:
    // The hand-over's timer belongs to a node outside the screen's tree, which nothing pauses;
    // it goes with the screen.
    engine::RefPtr<engine::Node> clock_;
};
