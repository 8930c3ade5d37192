#pragma once
#include "dialogs/GenericAlert.h"

// Shown until the player accepts the terms of use and the privacy policy: two buttons open the
// documents and leave the dialog open; "Accept", or a tap outside, stores the acceptance and
// hands over to the host's consent step.
class AcceptAlert : public GenericAlert {
  public:
    static constexpr int kTermsTag = 2;
    static constexpr int kPolicyTag = 3;
    static constexpr float kTextSize = 26;

    static AcceptAlert* createAcceptAlert();
    bool init() override;
    const char* typeName() const override { return "AcceptAlert"; }

    void gotoTerms();
    void gotoPolicy();
    void acceptAlert(int tag);
    // The terms cannot be refused: the key is taken and does nothing.
    void backKeyReleased() override {}

    GameButton* termsButton = nullptr;
    GameButton* policyButton = nullptr;

  private:
    void useTheTitlesRoom();
    GameButton* addDocumentButton(const char* caption, float y, int tag);
};
