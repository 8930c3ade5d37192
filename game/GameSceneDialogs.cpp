// The dialogs the fishing screen opens: the reward dialog bound to the screen's handler by its
// kind, short messages and the terms dialog.
#include "data/LocalizedString.h"
#include "dialogs/AcceptAlert.h"
#include "dialogs/CollectAlert.h"
#include "engine/Menu.h"
#include "game/GameScene.h"
#include "game/ZOrders.h"
#include "widgets/GameButton.h"

using namespace engine;
using tags::RewardDialog;

namespace {
// Which handler tag each of the dialog's items asks for.
struct RewardBindings {
    int button;
    int outside;
};

RewardBindings bindingsFor(RewardDialog kind, int amount) {
    switch (kind) {
        case RewardDialog::Catch:
            return {tags::menu::collect, tags::menu::collect};
        case RewardDialog::Offline:
            return {tags::menu::collect, tags::menu::closeDialog};
        case RewardDialog::Word:
            break;
    }
    // The word hunt pays only a complete word; before, its button just closes.
    return {amount > 0 ? tags::menu::collect : tags::menu::closeDialog, tags::menu::closeDialog};
}
}  // namespace

void GameScene::showCollectDialog(int amount, float delay, RewardDialog kind) {
    CollectAlert* dialog =
        CollectAlert::createCollectAlert(amount, delay, kind == RewardDialog::Word);
    if (!dialog) return;
    videoPaid_ = false;
    const RewardBindings bindings = bindingsFor(kind, amount);
    auto bind = [this](MenuItem* item, int tag) {
        if (!item) return;
        // The item carries the handler's tag, so a tree dump shows what a tap on it does.
        item->setTag(tag);
        item->setCallback([this, tag](Ref* sender) { menuPressed(sender, tag); });
    };
    bind(dialog->okButton, bindings.button);
    bind(dialog->shadeItem, bindings.outside);
    bind(dialog->videoButton, tags::menu::collectWithVideo);
    dialog->setTag(static_cast<int>(kind));
    addChild(dialog, zorder::screen::rewardDialog);
    collectAlert = dialog;
}

CollectAlert* GameScene::openRewardDialog() const {
    return collectAlert && collectAlert->getParent() == this ? collectAlert.get() : nullptr;
}

void GameScene::showMessage(const char* titleId, const char* title, const char* textId,
                            const char* text) {
    if (GenericAlert* alert = GenericAlert::createGenericAlert(LocalizedString(titleId, title),
                                                               LocalizedString(textId, text),
                                                               LocalizedString("0138", "OK")))
        addChild(alert, zorder::screen::message);
}

void GameScene::showTermsDialog() {
    if (AcceptAlert* terms = AcceptAlert::createAcceptAlert())
        addChild(terms, zorder::screen::termsDialog);
}
