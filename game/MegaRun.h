#pragma once

namespace engine {
class Layer;
class Sprite;
}  // namespace engine

class Jingles;

// Mega Fish mode on the screen: a run lasts five seconds from its start, while two decorations
// slide in and out at the screen's edges.
class MegaRun {
  public:
    // Builds the two decorations just outside the screen's sides, hidden.
    MegaRun(engine::Layer& screen, Jingles& jingles);
    MegaRun(const MegaRun&) = delete;
    MegaRun& operator=(const MegaRun&) = delete;

    // The run's end (the clock's seconds), or 0 while none runs.
    double endTime() const { return endTime_; }
    // A run begins at `now`: its music, and the decorations sliding back and forth.
    void start(double now);
    // The run's end is forgotten; it ends at once.
    void stop() { endTime_ = 0; }
    // The decorations slide out and hide.
    void hideDecorations();

    engine::Sprite* left() const { return left_; }
    engine::Sprite* right() const { return right_; }

  private:
    engine::Layer& screen_;
    Jingles& jingles_;
    engine::Sprite* left_ = nullptr;
    engine::Sprite* right_ = nullptr;
    double endTime_ = 0;
};
