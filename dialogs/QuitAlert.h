#pragma once
#include "dialogs/GenericAlert.h"

namespace engine {
class MenuItemImage;
}

// Asks the player to confirm leaving the game. The quit picture ends the program; the button
// and a tap outside record the refusal and close.
class QuitAlert : public GenericAlert {
  public:
    static constexpr int kConfirmTag = 2;

    static QuitAlert* createQuitAlert();
    bool init() override;
    const char* typeName() const override { return "QuitAlert"; }

    void yesPressed();
    void closeAlert(engine::Ref* sender, int tag) override;

    engine::MenuItemImage* confirmButton = nullptr;
};
