/*
 * Adds a confirming picture button to the common frame, whose own button serves as the refusal.
 * Confirming ends the program directly, without the closing slide; the frame's button, a tap
 * outside and the back key all end in closeAlert.
 */
#include "dialogs/QuitAlert.h"

#include <string>

#include "data/LocalizedString.h"
#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "engine/Director.h"
#include "engine/Menu.h"

QuitAlert* QuitAlert::createQuitAlert() {
    return engine::createAutoreleased<QuitAlert>();
}

bool QuitAlert::init() {
    if (!Layer::init() || !initGenericAlert(LocalizedString("0105", "QUIT"),
                                            LocalizedString("0106", "Do you really want to quit?"),
                                            LocalizedString("0102", "Cancel")))
        return false;
    confirmButton = engine::MenuItemImage::createWithSpriteFrameNames(
        "button_quit.png", "button_quit.png", "", [this](engine::Ref*) { yesPressed(); });
    // Checked before use; the frame's setup has to come earlier because it creates buttonMenu and
    // the box.
    if (!confirmButton) return false;
    confirmButton->setTag(kConfirmTag);
    engine::Size box = boxSize();
    confirmButton->setPosition(box.width / 2, box.height / 2 - 40);
    buttonMenu->addChild(confirmButton);
    return true;
}

void QuitAlert::yesPressed() {
    if (Utils::sharedUtils()->clickDelayer()) engine::Director::getInstance()->end();
}

void QuitAlert::closeAlert(engine::Ref*, int) {
    // A refused or repeated close returns here, so the refusal is reported once per dialog.
    if (!startClose()) return;
    Utils::sharedUtils()->sendFlurry("QuitRefuse",
                                     {{"plays", std::to_string(readKey(keys::numPlays))}});
}
