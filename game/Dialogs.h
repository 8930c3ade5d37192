#pragma once
#include "dialogs/CollectAlert.h"
#include "engine/Ref.h"
#include "game/Tags.h"

class GameScene;

// The dialogs the fishing screen opens: the reward dialog (at most one at a time) with its items
// bound to the screen's handler by its kind, short messages, and the terms dialog.
class Dialogs {
  public:
    explicit Dialogs(GameScene& screen);
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;

    // The reward dialog offering `amount`, dropping in after `delay` seconds.
    void showReward(int amount, float delay, tags::RewardDialog kind);
    // The reward dialog now open, or null.
    CollectAlert* openReward() const;
    // What a closed reward dialog was for, and whether a rewarded video paid out for it (its
    // collect then pays the video's multiple).
    struct Closed {
        tags::RewardDialog kind = tags::RewardDialog::Catch;
        bool video = false;
    };
    // Closes the open reward dialog, if any.
    Closed closeReward();
    // A rewarded video paid out for the open dialog.
    void videoPaid() { videoPaid_ = true; }

    void showMessage(const char* titleId, const char* title, const char* textId, const char* text);
    void showTerms();

  private:
    GameScene& screen_;
    // Kept while open, so a late answer never reaches a dialog that is gone.
    engine::RefPtr<CollectAlert> reward_;
    bool videoPaid_ = false;
};
