/*
 * Extends the common alert frame with a coin picture, an amount, a strip of dice for the word hunt
 * and a second button for a video. init lets the frame build itself first, because the later steps
 * add to boxSprite and buttonMenu and read okButton's position. The coin, the amount and the video
 * button are created in both modes and merely hidden when not wanted, so offerVideo can rearrange
 * them without null checks.
 */
#include "dialogs/CollectAlert.h"

#include <string>

#include "data/LocalizedString.h"
#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "host/Ads.h"
#include "widgets/DiceStrip.h"
#include "widgets/GameButton.h"
#include "widgets/TextLabel.h"

using namespace engine;

namespace {
constexpr float kDiceSpacing = 70, kDiceRise = 170, kDiceScale = 0.9f;
constexpr int kCoinZ = 2, kAmountZ = 4;
}  // namespace

CollectAlert* CollectAlert::createCollectAlert(int amount, float delay, bool wordHunt) {
    return createAutoreleased<CollectAlert>(amount, delay, wordHunt);
}

bool CollectAlert::init(int amount, float delay, bool wordHunt) {
    amount_ = amount;
    wordHunt_ = wordHunt;
    const char* title = wordHunt ? LocalizedString("0251", "WORD HUNT")
                                 : LocalizedString("0220", "CONGRATULATIONS!");
    const char* text = wordHunt ? LocalizedString("0252", "Letters found:") : "";
    if (!Layer::init() || !initGenericAlert(title, text, LocalizedString("0221", "COLLECT")))
        return false;
    // No shade to see, but it still catches the taps outside the buttons.
    shadeLayer->setVisible(false);
    shadeLayer->setOpacity(0);
    if (!addVideoButton()) return false;
    if (wordHunt) {
        // With an amount of zero there is nothing to collect, so the button only offers a way on.
        if (amount == 0) okButton->titleLabel->setString(LocalizedString("0206", "Continue"));
        alertText->setPositionY(alertText->getPositionY() + 20);
        addDice();
    }
    if (!addAmount(amount)) return false;

    // The amount is tested first, so with nothing to multiply no video is offered. The coin
    // shrinks for 1 s to half a unit below the peak and grows back in 0.3 s: between 1.0 and 1.5
    // with an offer, between 1.5 and 2 without.
    float peak = amount > 0 && Ads::shared().isRewardedVideoAvailable() ? offerVideo(wordHunt) : 2;
    coinIcon->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(1, peak - 0.5f), ScaleTo::create(0.3f, peak)})));

    // The frame's setup has already started a drop without delay; this cancels it before its first
    // step and starts over with the caller's delay.
    dropIn(delay);
    return true;
}

bool CollectAlert::addVideoButton() {
    videoButton = GameButton::createGameButton(GameButton::kRewardVideo,
                                               LocalizedString("0222", "COLLECT x5"), 35, "");
    if (!videoButton) return false;
    videoButton->setCallback([this](Ref* sender) { closeAlert(sender, kButtonTag); });
    videoButton->setTag(kVideoTag);
    videoButton->setAnchorPoint({0.5f, 0});
    videoButton->setPosition(boxSize().width / 2, 100);
    videoButton->setVisible(false);
    buttonMenu->addChild(videoButton);
    return true;
}

void CollectAlert::addDice() {
    // The height is counted from the button, which the frame puts at 30, so it comes to 30 + 170 =
    // 200.
    addDiceStrip(boxSprite, readKey(keys::foundWord), boxSize().width,
                 {kDiceSpacing, okButton->getPositionY() + kDiceRise, kDiceScale, true});
}

bool CollectAlert::addAmount(int amount) {
    float middle = boxSize().width / 2;
    coinIcon = Sprite::createWithSpriteFrameName("button_offline.png");
    coinIcon->setScale(2);
    coinIcon->setPosition(middle, 240);
    coinIcon->setVisible(!wordHunt_);
    boxSprite->addChild(coinIcon, kCoinZ);

    char text[Utils::kCoinsStrSize];
    Utils::sharedUtils()->coinsStr(text, amount);
    TextStyle style;
    style.size = 40;
    style.box = Size(353, 50);
    style.anchor = {0.5f, 1};
    amountLabel = makeTextLabel(text, style);
    if (!amountLabel) return false;
    amountLabel->setPosition(middle, 160);
    amountLabel->setVisible(amount != 0);
    boxSprite->addChild(amountLabel, kAmountZ);
    return true;
}

// Runs after addVideoButton and addAmount, whose nodes it moves. In a word hunt the amount goes to
// 340, well above the dice; otherwise to 225, under the coin at 280.
float CollectAlert::offerVideo(bool wordHunt) {
    float middle = boxSize().width / 2;
    videoButton->setVisible(true);
    coinIcon->setPosition(middle, 280);
    amountLabel->setPosition(middle, wordHunt ? 340 : 225);
    alertText->setVisible(false);
    return 1.5f;
}

void CollectAlert::closeAlert(Ref*, int) {
    if (!startClose()) return;
    okButton->setCallback({});
    shadeItem->setCallback({});
}

void CollectAlert::describe(PropertyList& out) const {
    out.emplace_back("amount", static_cast<double>(amount_));
    out.emplace_back("wordHunt", wordHunt_);
    // The button is still null if init failed before making it, which counts as no offer.
    out.emplace_back("videoOffered", videoButton && videoButton->isVisible());
}
