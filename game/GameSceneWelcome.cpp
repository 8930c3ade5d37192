// Talking to the player outside the fishing: the welcome back after a long absence, the rate
// prompt every so many catches, and the cross-promotion icon in the top bar.
#include <algorithm>
#include <cstdint>
#include <string>

#include "data/CoinMath.h"
#include "data/GameState.h"
#include "data/LocalizedString.h"
#include "data/PersistedKeys.h"
#include "data/Promotion.h"
#include "data/Utils.h"
#include "dialogs/GenericAlert.h"
#include "engine/FolderAssetReader.h"
#include "engine/ImageFitting.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "game/GameScene.h"
#include "game/Hud.h"
#include "game/ZOrders.h"
#include "host/WrapperX.h"
#include "widgets/GameButton.h"

using namespace engine;

namespace {

constexpr float kAbsenceMinutes = 300;        // more than this away earns the welcome back
constexpr int kFirstRatePrompt = 10;          // the counter's value at the first prompt
constexpr int kRatePromptEvery = 30;          // then every this many calls
constexpr int64_t kPromotionMaxAge = 432001;  // seconds: more than five days
constexpr float kPictureAboveButton = 70;  // the welcome's picture stands this high on the button
constexpr float kPictureGap = 4;           // between the picture and the text above it
constexpr float kTitleGap = 4;             // between the title and the welcome's text
constexpr int kWelcomeLines = 4;           // the welcome's text, in every language
constexpr float kPanelBorder = 20;         // the dialog's frame around its blue panel
constexpr const char* kRateAddress = "market://details?id=com.zentavo.kvrfishing.google";

// The saved icon, decoded afresh (a new download replaces the file under the same name).
Texture2D* loadPromotionIcon() {
    std::string bytes;
    const std::string path = Utils::promotionIconPath();
    if (path.empty() || !FolderAssetReader::readFile(path, bytes)) return nullptr;
    // Saved at most at its shown size; a larger one (saved by an older version) is shrunk as
    // it is decoded.
    return Texture2D::createWithSurface(decodeImageFitting(bytes, path, kPromotionIconMaxSide),
                                        path);
}

// The message takes four lines in every language, one more than a message's box holds: its box
// gets a fourth line at the same pitch, the whole width of the dialog's panel, and begins right
// under the title.
void makeRoomForTheWelcome(GenericAlert& alert) {
    Label* text = alert.alertText;
    const Size box = text->getDimensions();
    const float pitch = box.height / static_cast<float>(std::max(1, text->getLinesTheBoxHolds()));
    const float panel = alert.boxSprite->getContentSize().width - 2 * kPanelBorder;
    text->setDimensions(std::max(box.width, panel), pitch * kWelcomeLines);
    text->setPositionY(alert.alertTitle->getBoundingBox().minY() - kTitleGap);
}

}  // namespace

void GameScene::checkOffline() {
    if (readKey(keys::accept) == 0) return;
    const float since = GameState::shared().progress().offlineDate;
    const float now = Utils::sharedUtils()->lowresMinutes();
    if (since <= 0 || now - since <= kAbsenceMinutes) return;
    GenericAlert* alert = GenericAlert::createGenericAlert(
        LocalizedString("0223", "Welcome Back!"),
        LocalizedString("0224",
                        "Quillan was fishing while you were away. Swipe to the right "
                        "side of the boat to see what he caught!"),
        LocalizedString("0138", "OK"));
    if (!alert) return;
    makeRoomForTheWelcome(*alert);
    if (Sprite* quillan = Sprite::createWithSpriteFrameName("quillan_popup.png")) {
        // On the button, shrunk if need be to stand clear of the text above it.
        const Vec2 button = alert->okButton->getPosition();
        const float bottom = button.y + kPictureAboveButton;
        const float room = alert->alertText->getBoundingBox().minY() - kPictureGap - bottom;
        const float height = quillan->getContentSize().height;
        if (height > 0) quillan->setScale(std::clamp(room / height, 0.0f, 1.0f));
        quillan->setAnchorPoint({0.5f, 0});
        quillan->setPosition(button.x, bottom);
        alert->boxSprite->addChild(quillan, 2);
    }
    addChild(alert, zorder::screen::message);
}

void GameScene::checkRate() {
    WrapperX* bridge = WrapperX::sharedWrapperX();
    bridge->delegate = this;
    const int count = readKey(keys::startupCount);
    if (count < 0) return;  // the player went to rate
    // Counted before the host is asked: its answer may come inside the call and store -1.
    writeKey(keys::startupCount, saturatingAdd(count, 1));
    flushKeys();
    if (count >= kFirstRatePrompt && (count - kFirstRatePrompt) % kRatePromptEvery == 0) {
        bridge->checkRate(LocalizedString("0151", "Rate this game?"),
                          LocalizedString("0152", "If you like it, please rate it 5 stars!"),
                          LocalizedString("0154", "Rate now"), LocalizedString("0153", "Later"),
                          kRateAddress);
    }
}

void GameScene::addZUPIcon() {
    Utils* utils = Utils::sharedUtils();
    const std::string path = readKey(keys::zupIconUrl);
    const int64_t age = int64_t{utils->lowresTime()} - readKey(keys::zupLastUpdate);
    if (path.empty() || age >= kPromotionMaxAge) {
        utils->handleJson(promotionAddress());
        return;
    }
    Texture2D* picture = loadPromotionIcon();
    if (!picture) {
        // The next call fetches the description and the icon again.
        writeKey(keys::zupIconUrl, "");
        flushKeys();
        return;
    }
    const bool first = !hud_->promoIcon();
    hud_->showPromotionIcon(picture);
    if (first) utils->sendFlurry("ZupUrl", {{"value", readKey(keys::zupUrl)}});
}

void GameScene::gotoNewGame() {
    Utils* utils = Utils::sharedUtils();
    if (!utils->clickDelayer()) return;
    const std::string url = readKey(keys::zupUrl);
    // A link stored by an older version was never checked.
    if (!isWebAddress(url)) {
        if (!url.empty())
            utils->DebugFile("promotion: the link %s is no web address; not opened", url.c_str());
        return;
    }
    utils->sendFlurry("ZupIcon", {{"value", url}});
    WrapperX* bridge = WrapperX::sharedWrapperX();
    bridge->delegate = this;
    bridge->openUrl(url.c_str());
}
