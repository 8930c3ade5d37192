#pragma once
#include <cstddef>

#include "data/Progress.h"

namespace engine {
class Node;
}

class FishSprite;
class GameScene;

// The catch presentation and the payout: the catch comes out of the water and the catch dialog
// drops in; after the collect (whose command has paid already) the celebration or the plain
// ending; and the payout shown with its burst, its amount and the record line.
class Payout {
  public:
    explicit Payout(GameScene& screen);
    Payout(const Payout&) = delete;
    Payout& operator=(const Payout&) = delete;

    // The catch on the hook flies up the screen, the rod bear ends his cast, the catch dialog
    // offers the cast's coins once his animation is done.
    void presentCatch();
    // The bears cheer and the boat sails a lap while the payout shows; then the presentation
    // ends.
    void celebrate(const ProgressChange& paid);
    // The payout shows after half a second; then the presentation ends.
    void endPlainly(const ProgressChange& paid);
    // The payout: 0 from the celebration, 3 from the plain ending (one swell less), 1 offline
    // (no record line).
    void show(int type, const ProgressChange& paid);

  private:
    void bringUpCaught(FishSprite* fish, size_t index, size_t count, int& newShown);
    void addRecordLine(engine::Node* box, const ProgressChange& paid);

    GameScene& screen_;
};
