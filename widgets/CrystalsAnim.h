#pragma once
#include <string>

#include "engine/Layer.h"

namespace engine {
class Label;
class Menu;
}  // namespace engine

// A short full-screen celebration of coins: the message grows and pulses while bubbles burst
// out of the screen centre, for 30 ticks of 0.1 s. It swallows every tap while it shows; a tap
// ends it at once. It never changes the coins: whoever shows it has credited them already.
class CrystalsAnim : public engine::Layer {
  public:
    static constexpr int kTicks = 30;
    static constexpr float kTickSeconds = 0.1f;

    static CrystalsAnim* createCrystalsAnim(const std::string& text, int amount, bool credit);
    bool init(const std::string& text, int amount, bool credit);
    const char* typeName() const override { return "CrystalsAnim"; }
    void describe(engine::PropertyList& out) const override;

    void animTimer(float dt);
    void closeAnim();

    int burstCenter[2] = {0, 0};
    int ticksLeft = 0;
    engine::Label* burstLabel = nullptr;
    engine::Menu* burstMenu = nullptr;
    bool burstActive = false;

  private:
    // Only the factory's init builds a whole coin burst; the engine's bare init stays hidden.
    using engine::Layer::init;

    void launchBubble();

    int amount_ = 0;
    bool credit_ = false;
};
