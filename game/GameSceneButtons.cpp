// Every tap of the fishing screen's buttons and of its dialogs ends here, by tag: the upgrades,
// the collects, the word hunt, the pushed screens and the quit dialog; and the rewarded video's
// answer.
#include <map>
#include <string>

#include "data/CollectRules.h"
#include "data/PersistedKeys.h"
#include "data/UpgradeRules.h"
#include "data/Utils.h"
#include "dialogs/CollectAlert.h"
#include "dialogs/QuitAlert.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/SkeletonAnimation.h"
#include "game/GameScene.h"
#include "game/ZOrders.h"
#include "host/Ads.h"
#include "widgets/GameButton.h"

using namespace engine;
using tags::RewardDialog;

namespace {
using Params = std::map<std::string, std::string>;

constexpr float kUpgradeDrop = -400, kUpgradeDropSeconds = 0.3f;
constexpr float kLevelMusicAfter = 7;

Params analyticsParams(Utils& utils) {
    return {
        {"coins", std::to_string(utils.coins)},
        {"plays", std::to_string(readKey(keys::numPlays))},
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
            if (state == kReady) openScreen("CrystalsEnter", &GameScene::openShop);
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
    const int price = utils->nextStepCost(kind);
    params["upgrade"] = std::to_string(kind);
    params["value"] = std::to_string(price);
    const char* event = "UpgradeSuccess";
    switch (upgradeVerdict(utils->getCurStep(kind), utils->coins, price)) {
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
            performUpgrade(sender, kind, price);
            break;
    }
    utils->sendFlurry(event, params);
}

void GameScene::performUpgrade(Ref* sender, int kind, int price) {
    Utils* utils = Utils::sharedUtils();
    utils->playSound("sfx_new.mp3");
    // What was earned offline so far is kept at the old rate.
    if (kind == kOfflineUpgrade) bankOfflineEarnings(*utils);
    utils->coins -= price;
    writeKey(keys::coins, utils->coins);
    flushKeys();
    utils->getStepVal(kind, 1, 1);
    fishCapacity = utils->getStepVal(kStrengthUpgrade, 0, 0);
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
    CollectAlert* dialog = openRewardDialog();
    if (!dialog) {
        utils->DebugFile("collect with no reward dialog open: ignored");
        return;
    }
    // The dialog's own close asks the tap guard again; it must pass.
    utils->lastClickTime = 0;
    const int roll = celebrate ? 0 : utils->randVal(0, kJingleRollMax);
    const auto kind = static_cast<RewardDialog>(dialog->getTag());
    dialog->closeAlert(nullptr, 0);
    collectAlert = nullptr;
    switch (kind) {
        case RewardDialog::Catch:
            fishingAnim(catchIsCelebrated(roll, collectAmount) ? 2 : 3);
            break;
        case RewardDialog::Word:
            utils->completeWord();
            fishingAnim(3);
            break;
        default:
            collectOffline();
            break;
    }
    if (jinglePlays(roll)) playWinJingle();
}

// The offline earnings are paid while the bear on the boat's right end does his dance and the
// boat sails back; a new offline period starts now.
void GameScene::collectOffline() {
    restartOfflinePeriod(*Utils::sharedUtils());
    changeState(kCollectingOffline);
    explodeAnim(1);
    const float dance = getAnimDuration(quillanSkel, "offline");
    if (quillanSkel) quillanSkel->setAnimation(0, "offline", false);
    boatLayer->runAction(
        Sequence::create({MoveTo::create(dance, {boatX(-1.7f), boatLayer->getPositionY()}),
                          CallFunc::create([this] { changeState(kReady); })}));
}

void GameScene::closeRewardDialog() {
    CollectAlert* dialog = openRewardDialog();
    if (!dialog) return;
    Utils::sharedUtils()->lastClickTime = 0;
    dialog->closeAlert(nullptr, 0);
    collectAlert = nullptr;
}

void GameScene::watchRewardedVideo() {
    CollectAlert* dialog = openRewardDialog();
    if (!dialog) return;
    // One dialog starts at most one video.
    if (dialog->videoButton) dialog->videoButton->setVisible(false);
    if (!Ads::shared().showRewardedVideo(this))
        Utils::sharedUtils()->DebugFile("aaa no rewarded video to show");
}

void GameScene::openWordHunt() {
    if (readKey(keys::foundWord).empty()) return;
    collectAmount = wordHuntOffer(readKey(keys::completedWord));
    showCollectDialog(collectAmount, 0, RewardDialog::Word);
}

void GameScene::playWinJingle() {
    Utils* utils = Utils::sharedUtils();
    utils->playMusic("music_win.mp3", false);
    runAction(Sequence::create({DelayTime::create(kLevelMusicAfter), CallFunc::create([utils] {
                                    utils->playLevelMusic(utils->curMap, true);
                                })}));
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
    collectAmount = videoReward(collectAmount);
    celebrate = true;
    // The host's answer is no tap: however soon after the video's tap it comes, it collects.
    Utils::sharedUtils()->lastClickTime = 0;
    menuPressed(nullptr, tags::menu::collect);
}
