// Every tap of the fishing screen's buttons and of its dialogs ends here, by tag: the upgrades,
// the collects, the word hunt, the pushed screens and the quit dialog; and the rewarded video's
// answer.
#include <map>
#include <string>

#include "data/CollectRules.h"
#include "data/GameState.h"
#include "data/UpgradeRules.h"
#include "data/Utils.h"
#include "dialogs/CollectAlert.h"
#include "dialogs/QuitAlert.h"
#include "engine/Actions.h"
#include "game/Boat.h"
#include "game/Cast.h"
#include "game/Dialogs.h"
#include "game/GameScene.h"
#include "game/Jingles.h"
#include "game/ZOrders.h"
#include "host/Ads.h"
#include "widgets/GameButton.h"

using namespace engine;
using tags::RewardDialog;

namespace {
using Params = std::map<std::string, std::string>;

constexpr float kUpgradeDrop = -400, kUpgradeDropSeconds = 0.3f;

Params analyticsParams(Utils& utils) {
    return {
        {"coins", std::to_string(utils.coins)},
        {"plays", std::to_string(GameState::shared().progress().numPlays)},
        {"length", std::to_string(utils.getStepVal(kLengthUpgrade, 0, 0))},
        {"size", std::to_string(utils.getStepVal(kStrengthUpgrade, 0, 0))},
        {"offline", std::to_string(utils.getStepVal(kOfflineUpgrade, 0, 0))},
    };
}
}  // namespace

void GameScene::menuPressed(Ref* sender, int tag) {
    Utils* utils = Utils::sharedUtils();
    if (!utils->clickDelayer()) return;
    Params params = analyticsParams(*utils);
    auto openScreen = [&](const char* event, void (GameScene::*open)()) {
        utils->playSound("sfx_menu_open.mp3");
        utils->sendFlurry(event, params);
        (this->*open)();
    };
    switch (tag) {
        case tags::menu::lengthUpgrade:
        case tags::menu::strengthUpgrade:
        case tags::menu::offlineUpgrade:
            buyUpgrade(sender, tag - tags::menu::lengthUpgrade + kLengthUpgrade, params);
            break;
        case tags::menu::collect:
            collect();
            break;
        case tags::menu::collectWithVideo:
            watchRewardedVideo();
            break;
        case tags::menu::closeDialog:
            closeRewardDialog();
            break;
        case tags::menu::help:
            openScreen("PauseHelp", &GameScene::openHelp);
            break;
        case tags::menu::coinBox:
            if (state_ == kReady) openScreen("CrystalsEnter", &GameScene::openShop);
            break;
        case tags::menu::wordHunt:
            openWordHunt();
            break;
        case tags::menu::options:
            openScreen("SettingsEnter", &GameScene::openOptions);
            break;
        case tags::menu::quit:
            utils->sendFlurry("QuitEnter", params);
            utils->playSound("sfx_menu_open.mp3");
            if (QuitAlert* quit = QuitAlert::createQuitAlert())
                addChild(quit, zorder::screen::quitDialog);
            Ads::shared().showInterstitial();
            break;
        default:
            break;
    }
}

void GameScene::buyUpgrade(Ref* sender, int kind, Params& params) {
    Utils* utils = Utils::sharedUtils();
    params["upgrade"] = std::to_string(kind);
    params["value"] = std::to_string(utils->nextStepCost(kind));
    const char* event = "UpgradeSuccess";
    UpgradeVerdict verdict = UpgradeVerdict::Allowed;
    GameState::shared().upgrade(kind, utils->lowresMinutes(), &verdict);
    switch (verdict) {
        case UpgradeVerdict::MaxReached:
            utils->playSound("sfx_malus.mp3");
            showMessage("0176", "Not Allowed!", "0177", "No more upgrades available!");
            event = "UpgradeMax";
            break;
        case UpgradeVerdict::NotEnoughCoins:
            utils->playSound("sfx_malus.mp3");
            showMessage("0136", "Not enough Coins!", "0137",
                        "You need more coins to buy this item.");
            event = "UpgradeFailed";
            break;
        case UpgradeVerdict::Allowed:
            showUpgrade(sender, kind);
            break;
    }
    utils->sendFlurry(event, params);
}

// The step is bought: the sound, the line's new strength, and the pair refreshed.
void GameScene::showUpgrade(Ref* sender, int kind) {
    Utils* utils = Utils::sharedUtils();
    utils->playSound("sfx_new.mp3");
    cast_->values().capacity = utils->getStepVal(kStrengthUpgrade, 0, 0);
    if (auto* button = dynamic_cast<GameButton*>(sender)) {
        // The bought button drops away; the refreshed pair then rises from below.
        button->stopAllActions();
        button->runAction(Sequence::create({MoveBy::create(kUpgradeDropSeconds, {0, kUpgradeDrop}),
                                            CallFunc::create([this, kind] { updateGui(kind); })}));
    } else {
        updateGui(0);
    }
}

void GameScene::collect() {
    Utils* utils = Utils::sharedUtils();
    if (!openRewardDialog()) {
        utils->DebugFile("collect with no reward dialog open: ignored");
        return;
    }
    // The dialog's own close asks the tap guard again; it must pass.
    utils->lastClickTime = 0;
    const int roll = celebrating() ? 0 : utils->randVal(0, kJingleRollMax);
    const Dialogs::Closed closed = dialogs_->closeReward();
    // The coins are paid now; what follows only shows the payout, so no tap, cast or dialog in
    // the meantime can lose it.
    GameState& progress = GameState::shared();
    const int32_t multiplier = closed.video ? kVideoMultiplier : 1;
    int32_t& offer = cast_->values().amount;
    switch (closed.kind) {
        case RewardDialog::Catch:
            paid_ = progress.payCatch(offer, multiplier);
            offer = paid_.credit;
            fishingAnim(catchIsCelebrated(roll, offer) ? 2 : 3);
            break;
        case RewardDialog::Word:
            paid_ = progress.payWordPrize(multiplier);
            if (!paid_.applied) utils->DebugFile("word prize with no complete word: nothing paid");
            offer = paid_.credit;
            fishingAnim(3);
            break;
        default:
            paid_ = progress.collectOffline(offer, multiplier, utils->lowresMinutes());
            offer = paid_.credit;
            collectOffline();
            break;
    }
    if (jinglePlays(roll)) playWinJingle();
}

// The offline earnings are shown paid while the bear on the boat's right end does his dance and
// the boat sails back.
void GameScene::collectOffline() {
    changeState(kCollectingOffline);
    explodeAnim(1);
    boat_->danceOffline([this] { changeState(kReady); });
}

void GameScene::closeRewardDialog() {
    if (!openRewardDialog()) return;
    Utils::sharedUtils()->lastClickTime = 0;
    dialogs_->closeReward();
}

void GameScene::watchRewardedVideo() {
    CollectAlert* dialog = openRewardDialog();
    if (!dialog) return;
    // One dialog starts at most one video.
    if (dialog->videoButton) dialog->videoButton->setVisible(false);
    // The dialog stays open during the video, because onRewardResult needs it to pay out. When no
    // video can be shown, the button stays hidden.
    if (!Ads::shared().showRewardedVideo(this))
        Utils::sharedUtils()->DebugFile("aaa no rewarded video to show");
}

void GameScene::openWordHunt() {
    const Progress& progress = GameState::shared().progress();
    if (progress.foundWord.empty()) return;
    showCollectDialog(wordHuntOffer(progress.completedWord), 0, RewardDialog::Word);
}

void GameScene::playWinJingle() {
    jingles_->play("music_win.mp3");
}

// A video that paid out collects five times the offer at once, with the jingle; one that did
// not leaves the dialog without its video button. An answer that finds no dialog open (it came
// too late) changes nothing.
void GameScene::onRewardResult(bool rewarded) {
    CollectAlert* dialog = openRewardDialog();
    if (!dialog) {
        Utils::sharedUtils()->DebugFile("aaa rewarded video answer with no dialog open: ignored");
        return;
    }
    if (!rewarded) {
        if (dialog->videoButton) dialog->videoButton->setVisible(false);
        return;
    }
    // The collect pays the video's multiple of the offer.
    dialogs_->videoPaid();
    cast_->values().celebrate = true;
    // The host's answer is no tap: however soon after the video's tap it comes, it collects.
    Utils::sharedUtils()->lastClickTime = 0;
    menuPressed(nullptr, tags::menu::collect);
}
