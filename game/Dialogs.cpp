// The dialogs the fishing screen opens: the reward dialog bound to the screen's handler by its
// kind, short messages and the terms dialog.
#include "game/Dialogs.h"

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

Dialogs::Dialogs(GameScene& screen) : screen_(screen) {}

void Dialogs::showReward(int amount, float delay, RewardDialog kind) {
    CollectAlert* dialog =
        CollectAlert::createCollectAlert(amount, delay, kind == RewardDialog::Word);
    if (!dialog) return;
    videoPaid_ = false;
    const RewardBindings bindings = bindingsFor(kind, amount);
    auto bind = [this](MenuItem* item, int tag) {
        if (!item) return;
        // The item carries the handler's tag, so a tree dump shows what a tap on it does.
        item->setTag(tag);
        item->setCallback([this, tag](Ref* sender) { screen_.menuPressed(sender, tag); });
    };
    bind(dialog->okButton, bindings.button);
    bind(dialog->shadeItem, bindings.outside);
    bind(dialog->videoButton, tags::menu::collectWithVideo);
    dialog->setTag(static_cast<int>(kind));
    screen_.addChild(dialog, zorder::screen::rewardDialog);
    reward_ = dialog;
}

CollectAlert* Dialogs::openReward() const {
    return reward_ && reward_->getParent() == &screen_ ? reward_.get() : nullptr;
}

Dialogs::Closed Dialogs::closeReward() {
    Closed closed;
    closed.video = videoPaid_;
    videoPaid_ = false;
    CollectAlert* dialog = openReward();
    if (dialog) {
        closed.kind = static_cast<RewardDialog>(dialog->getTag());
        dialog->closeAlert(nullptr, 0);
    }
    reward_ = nullptr;
    return closed;
}

void Dialogs::showMessage(const char* titleId, const char* title, const char* textId,
                          const char* text) {
    if (GenericAlert* alert = GenericAlert::createGenericAlert(LocalizedString(titleId, title),
                                                               LocalizedString(textId, text),
                                                               LocalizedString("0138", "OK")))
        screen_.addChild(alert, zorder::screen::message);
}

void Dialogs::showTerms() {
    if (AcceptAlert* terms = AcceptAlert::createAcceptAlert())
        screen_.addChild(terms, zorder::screen::termsDialog);
}
