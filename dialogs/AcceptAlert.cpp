/*
 * Builds the dialog that asks the player to accept the terms and the privacy policy, and records
 * the answer. init() fills the generic alert, enlarges its text area, adds two buttons that open
 * the documents, and routes both the main button and the shade to acceptAlert(). Opening a
 * document leaves the dialog up; only acceptAlert() closes it.
 */
#include "dialogs/AcceptAlert.h"

#include "data/LocalizedString.h"
#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "host/WrapperX.h"
#include "widgets/GameButton.h"

namespace {

// The documents' addresses are texts of the language files.
void openDocument(const char* addressId) {
    Utils* utils = Utils::sharedUtils();
    // A tap refused by the delayer does nothing: no sound, no page.
    if (!utils->clickDelayer()) return;
    utils->playSound("sfx_push_button.mp3");
    WrapperX::sharedWrapperX()->openUrl(LocalizedString(addressId));
}

}  // namespace

AcceptAlert* AcceptAlert::createAcceptAlert() {
    return engine::createAutoreleased<AcceptAlert>();
}

bool AcceptAlert::init() {
    if (!Layer::init() ||
        !initGenericAlert("",
                          LocalizedString("0107",
                                          "By using this app, you agree to Morvane's Terms of "
                                          "Use and Privacy Policy."),
                          LocalizedString("0108", "Accept")))
        return false;
    useTheTitlesRoom();
    engine::Size box = boxSize();
    termsButton =
        addDocumentButton(LocalizedString("0310", "Terms of Use"), box.height / 2 - 20, kTermsTag);
    policyButton = addDocumentButton(LocalizedString("0308", "Privacy Policy"), box.height / 2 - 75,
                                     kPolicyTag);
    if (!termsButton || !policyButton) return false;
    termsButton->setCallback([this](engine::Ref*) { gotoTerms(); });
    policyButton->setCallback([this](engine::Ref*) { gotoPolicy(); });
    // The shade accepts just as the button does, since acceptAlert() ignores the tag it is given.
    shadeItem->setCallback([this](engine::Ref*) { acceptAlert(kOutsideTag); });
    okButton->setCallback([this](engine::Ref*) { acceptAlert(kButtonTag); });
    return true;
}

// The dialog has no title: its text, the longest of the game's dialogs, reaches up into the
// title's room and is set a little smaller, five lines of it fitting the box.
void AcceptAlert::useTheTitlesRoom() {
    // Measured before the text moves, as afterwards the difference would be zero. With the title
    // at y 300 and the text at 220 the gain is 80, so a 150-high text area becomes 230 high and
    // sits at 300.
    const float gain = alertTitle->getPositionY() - alertText->getPositionY();
    const engine::Size box = alertText->getDimensions();
    alertText->setDimensions(box.width, box.height + gain);
    alertText->setFontSize(kTextSize);
    alertText->setPositionY(alertTitle->getPositionY());
}

// Returns null if the button cannot be made, which makes init() fail. `y` is in the box's units;
// the two callers place their buttons 55 apart.
GameButton* AcceptAlert::addDocumentButton(const char* caption, float y, int tag) {
    GameButton* button = GameButton::createGameButton(GameButton::kYellow, caption, 35, "");
    if (!button) return nullptr;
    button->setTag(tag);
    button->setPosition(boxSize().width / 2, y);
    button->setScale(0.8f);
    buttonMenu->addChild(button);
    return button;
}

void AcceptAlert::gotoTerms() {
    openDocument("0311");
}

void AcceptAlert::gotoPolicy() {
    openDocument("0309");
}

void AcceptAlert::acceptAlert(int) {
    // When the close does not start, nothing is recorded. Otherwise the acceptance is written and
    // flushed before push registration is requested.
    if (!startClose()) return;
    writeKey(keys::accept, 1);
    flushKeys();
    WrapperX::sharedWrapperX()->registerForPushNotifications();
}
