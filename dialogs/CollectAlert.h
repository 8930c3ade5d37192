#pragma once
#include "dialogs/GenericAlert.h"

// Hands out coins: the catch of a cast, the offline earnings, or the word hunt (the letters
// found so far, and the prize once the word is complete). With a rewarded video ready it also
// offers "COLLECT x5". The owner binds the buttons and the outside area to its own handler and
// tags the dialog with its kind.
class CollectAlert : public GenericAlert {
  public:
    static constexpr int kVideoTag = 2;

    static CollectAlert* createCollectAlert(int amount, float delay, bool wordHunt);
    bool init(int amount, float delay, bool wordHunt);
    const char* typeName() const override { return "CollectAlert"; }
    void describe(engine::PropertyList& out) const override;

    // Closes, and makes the main items inert, so no later tap reaches the owner; a close the
    // tap guard refuses leaves them as they were.
    void closeAlert(engine::Ref* sender, int tag) override;

    engine::Sprite* coinIcon = nullptr;
    engine::Label* amountLabel = nullptr;
    GameButton* videoButton = nullptr;

  private:
    // Only the factory's init builds a whole dialog; the engine's bare init stays hidden.
    using engine::Layer::init;

    bool addVideoButton();
    void addDice();
    bool addAmount(int amount);
    // Moves the content for a video offer; the coin's pulse peak.
    float offerVideo(bool wordHunt);

    int amount_ = 0;
    bool wordHunt_ = false;
};
