// The heads-up display: the coin box, the catches left, the Mega indicator and help on top; the
// three upgrade pairs, options, quit and the word-hunt strip below; the swipe hints. Every
// number on it comes from the game data; it only shows them.
#include "game/Hud.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "data/CoinMath.h"
#include "data/GameState.h"
#include "data/LocalizedString.h"
#include "data/TextPattern.h"
#include "data/UpgradeRules.h"
#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "game/GameScene.h"
#include "game/Tags.h"
#include "game/ZOrders.h"
#include "widgets/CrystalsBox.h"
#include "widgets/DiceStrip.h"
#include "widgets/GameButton.h"
#include "widgets/ScreenMetrics.h"
#include "widgets/TextLabel.h"

using namespace engine;

namespace {
constexpr float kTopBarHeight = GameScene::kTopBarHeight;
constexpr float kPanelHeight = 540;
constexpr float kButtonRowY = 50;    // options, word hunt, quit
constexpr float kPairY = 220;        // the upgrade pairs at rest, at full size
constexpr float kPairBelowY = -180;  // where a refreshed pair slides in from
constexpr float kPairSlideSeconds = 0.3f;
constexpr float kDiceSpacing = 80, kDiceY = 10;
constexpr int kCoinTicksMax = 80;
constexpr float kCoinTickSeconds = 0.05f;
constexpr float kHintX = 30, kHintHeight = 0.6f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kBarGap = 4;            // between two pictures side by side in the top bar
constexpr float kMostIconScale = 0.7f;  // a small promotion picture is not blown up beyond this

struct UpgradeLook {
    int kind;
    float x;  // share of the panel's width
    const char* captionId;
    const char* caption;
    const char* icon;
    const char* formatId;
    const char* format;
};
const UpgradeLook kUpgradeLooks[] = {
    {kLengthUpgrade, 0.25f, "0170", "LENGTH", "button_length.png", "0173", "%d M\n%s"},
    {kStrengthUpgrade, 0.5f, "0171", "STRENGTH", "button_size.png", "0174", "%d FISH\n%s"},
    {kOfflineUpgrade, 0.75f, "0172", "OFFLINE", "button_offline.png", "0175", "%d $/MIN\n%s"},
};

Label* hudLabel(const std::string& text, float size, Size box, TextHAlignment h, int outline,
                Vec2 anchor) {
    TextStyle style;
    style.size = size;
    style.box = box;
    style.hAlignment = h;
    style.outline = outline;
    style.anchor = anchor;
    return makeTextLabel(text, style);
}

// A tap on an item with this tag goes to the screen's handler.
MenuItem::Callback pressOn(GameScene& screen, int tag) {
    return [&screen, tag](Ref* sender) { screen.menuPressed(sender, tag); };
}

void fadeInFromNothing(Node* node) {
    if (!node) return;
    node->setVisible(true);
    node->setOpacity(0);
    node->runAction(FadeIn::create(kFadeSeconds));
}
}  // namespace

Hud::Hud(GameScene& screen) : screen_(screen) {
    addTopBar();
    addBottomPanel();
    addSwipeHints();
}

void Hud::addTopBar() {
    Size win = screenSize();
    Rect safe = Director::getInstance()->getSafeAreaRect();

    topBar_ = LayerColor::create({0, 0, 0, 0}, win.width, kTopBarHeight);
    topBar_->setPosition(safe.origin.x, safe.maxY() - kTopBarHeight);
    screen_.addChild(topBar_, zorder::screen::topBar);
    topMenu_ = Menu::create();
    topMenu_->setPosition(0, 0);
    topBar_->addChild(topMenu_);

    coinBox_ = CrystalsBox::createCrystalsBox(true);
    if (coinBox_) {
        coinBox_->setAnchorPoint({0.5f, 0.5f});
        coinBox_->setPosition(win.width / 2, 65);
        coinBox_->setTag(tags::menu::coinBox);
        coinBox_->setCallback(pressOn(screen_, tags::menu::coinBox));
        topMenu_->addChild(coinBox_);
    }
    helpButton_ = MenuItemImage::createWithSpriteFrameNames("button_help.png", "button_help.png",
                                                            "", pressOn(screen_, tags::menu::help));
    helpButton_->setTag(tags::menu::help);
    helpButton_->setPosition(topBar_->getContentSize().width - 50, 65);
    topMenu_->addChild(helpButton_);

    capacitySprite_ = Sprite::createWithSpriteFrameName("box_size.png");
    capacitySprite_->setPosition(50, 75);
    topBar_->addChild(capacitySprite_);
    capacityLabel_ = hudLabel("99", 40, {61, 48}, TextHAlignment::CENTER, 2, {0, 0});
    if (capacityLabel_) {
        capacityLabel_->setPosition(9, 9);
        capacitySprite_->addChild(capacityLabel_);
    }

    // Beside the catches left, inside the bar: below it, the boat's signs pass as it pans.
    megaSprite_ = Sprite::createWithSpriteFrameName("mega3.png");
    const float coinsLeft = coinBox_ ? coinBox_->getBoundingBox().minX() : win.width / 2;
    megaSprite_->setPosition(0.5f * (capacitySprite_->getBoundingBox().maxX() + coinsLeft),
                             capacitySprite_->getPositionY());
    topBar_->addChild(megaSprite_);
    megaLabel_ = hudLabel("x10", 40, {megaSprite_->getContentSize().width, 50},
                          TextHAlignment::CENTER, 1, {0, 1});
    if (megaLabel_) {
        megaLabel_->setPosition(0, 0);
        megaLabel_->setVisible(false);  // shown while a run is on
        megaSprite_->addChild(megaLabel_);
    }
}

void Hud::addBottomPanel() {
    Rect safe = Director::getInstance()->getSafeAreaRect();

    bottomPanel_ = LayerColor::create({0, 0, 0, 0}, screenSize().width, kPanelHeight);
    bottomPanel_->setPosition(safe.origin);
    screen_.addChild(bottomPanel_, zorder::screen::bottomPanel);
    bottomMenu_ = Menu::create();
    bottomMenu_->setPosition(0, 0);
    bottomPanel_->addChild(bottomMenu_);
    const float width = bottomPanel_->getContentSize().width;

    for (const UpgradeLook& look : kUpgradeLooks) addUpgradePair(look.kind, look.x * width);

    optionsButton_ = MenuItemImage::createWithSpriteFrameNames(
        "button_options.png", "button_options.png", "", pressOn(screen_, tags::menu::options));
    optionsButton_->setTag(tags::menu::options);
    optionsButton_->setPosition(50, kButtonRowY);
    bottomMenu_->addChild(optionsButton_);
    quitButton_ = MenuItemImage::createWithSpriteFrameNames("button_quit.png", "button_quit.png",
                                                            "", pressOn(screen_, tags::menu::quit));
    quitButton_->setTag(tags::menu::quit);
    quitButton_->setPosition(width - 50, kButtonRowY);
    bottomMenu_->addChild(quitButton_);
    wordHuntButton_ =
        MenuItem::create(Size(width - 200, 100), pressOn(screen_, tags::menu::wordHunt));
    wordHuntButton_->setTag(tags::menu::wordHunt);
    wordHuntButton_->setPosition(width / 2, kButtonRowY);
    bottomMenu_->addChild(wordHuntButton_);
}

void Hud::addUpgradePair(int kind, float x) {
    const UpgradeLook& look = kUpgradeLooks[kind - 1];
    const int tag = tags::menu::lengthUpgrade - kLengthUpgrade + kind;
    for (int style : {GameButton::kUpgradeOpen, GameButton::kUpgradeShut}) {
        GameButton* button = GameButton::createGameButton(
            style, LocalizedString(look.captionId, look.caption), 24, look.icon);
        if (!button) continue;
        button->setTag(tag);
        button->setCallback(pressOn(screen_, tag));
        // On a screen shorter than the design the pairs shrink with it, standing where they
        // stood, so they cover no more of the boat than the design has them cover.
        const float scale = std::min(1.0f, screenSize().height / GameScene::kDesignHeight);
        const float half = 0.5f * button->getContentSize().height;
        pairY_ = kPairY - half + scale * half;
        button->setScale(scale);
        button->setPosition(x, pairY_);
        bottomMenu_->addChild(button);
        pairs_[kind - 1][style == GameButton::kUpgradeOpen ? 0 : 1] = button;
    }
}

void Hud::addSwipeHints() {
    Size win = screenSize();
    leftArrow_ = hudLabel("<<", 100, {200, 120}, TextHAlignment::LEFT, 2, {0, 0.5f});
    rightArrow_ = hudLabel(">>", 100, {200, 120}, TextHAlignment::RIGHT, 2, {1, 0.5f});
    const float xs[] = {kHintX, win.width - kHintX};
    Label* hints[] = {leftArrow_, rightArrow_};
    for (int i = 0; i < 2; ++i) {
        if (!hints[i]) continue;
        hints[i]->setPosition(xs[i], kHintHeight * win.height);
        hints[i]->setTag(static_cast<int>(xs[i]));
        hints[i]->setVisible(false);
        screen_.addChild(hints[i], zorder::screen::swipeHint);
    }
}

GameButton* Hud::upgradeButton(int kind, bool buyable) const {
    if (!isUpgradeKind(kind)) return nullptr;
    return pairs_[kind - 1][buyable ? 0 : 1];
}

void Hud::refresh(int type, int32_t fishCapacity) {
    Utils* utils = Utils::sharedUtils();
    if (capacityLabel_) capacityLabel_->setString(std::to_string(fishCapacity));
    // A roll in progress shows the balance climbing; it ends on the exact balance itself.
    if (!coinBox_ || !coinBox_->isRolling()) showCoins(utils->coins);
    if (megaSprite_) {
        char frame[24];
        std::snprintf(frame, sizeof frame, "mega%d.png", utils->mega);
        megaSprite_->setSpriteFrame(frame);
    }
    for (const UpgradeLook& look : kUpgradeLooks) refreshUpgrade(look.kind, type == look.kind);
    refreshDice();
}

void Hud::refreshUpgrade(int kind, bool slide) {
    Utils* utils = Utils::sharedUtils();
    const UpgradeLook& look = kUpgradeLooks[kind - 1];
    GameButton* open = upgradeButton(kind, true);
    const int step = utils->getCurStep(kind);
    const int cost = utils->nextStepCost(kind);
    // The next step and its price; at the last step, what the line has and that it is complete.
    char costText[Utils::kCoinsStrSize];
    utils->coinsStr(costText, cost);
    const bool complete = step >= kLastUpgradeStep;
    const std::string text =
        fillPlaceholders(LocalizedString(look.formatId, look.format),
                         {std::to_string(utils->getStepVal(kind, complete ? 0 : 1, 0)),
                          complete ? LocalizedString("0178", "MAX") : costText});
    const bool buyable = canBuyUpgrade(step, utils->coins, cost);
    for (GameButton* button : pairs_[kind - 1]) {
        if (!button) continue;
        if (button->valueLabel) button->valueLabel->setString(text);
        button->setVisible((button == open) == buyable);
        if (slide) {
            button->stopAllActions();
            button->setPosition(button->getPositionX(), kPairBelowY);
            button->runAction(MoveTo::create(kPairSlideSeconds, {button->getPositionX(), pairY_}));
        }
    }
}

// The dice of the letters found so far; a complete word's dice bob.
void Hud::refreshDice() {
    if (!wordHuntButton_) return;
    wordHuntButton_->removeAllChildren();
    const Progress& progress = GameState::shared().progress();
    addDiceStrip(wordHuntButton_, progress.foundWord, wordHuntButton_->getContentSize().width,
                 {kDiceSpacing, kDiceY, 1, progress.completedWord > 0});
}

void Hud::showCoins(int value) {
    if (coinBox_) coinBox_->updateCrystalsLabel(value);
}

// The payout is in the balance already: the box counts from what it shows up to the balance,
// and never past it, should the balance drop meanwhile (an upgrade bought while it counts).
void Hud::rollCoins(int count) {
    if (count <= 0 || !coinBox_) return;
    const int base = coinBox_->shownCoins();
    const int rise = std::max(0, Utils::sharedUtils()->coins - base);
    if (rise == 0) return;
    const int ticks = std::min(rise, kCoinTicksMax);
    const int step = rise / ticks;
    std::vector<FiniteTimeAction*> actions;
    actions.reserve(2 * ticks + 1);
    for (int i = 1; i <= ticks; ++i) {
        const int next = saturatingAdd(base, i * step);
        actions.push_back(DelayTime::create(kCoinTickSeconds));
        actions.push_back(CallFunc::create(
            [this, next] { showCoins(std::min(next, Utils::sharedUtils()->coins)); }));
    }
    actions.push_back(CallFunc::create([this] {
        showCoins(Utils::sharedUtils()->coins);
        screen_.updateGui(0);
    }));
    Action* roll = Sequence::create(actions);
    roll->setTag(CrystalsBox::kRollTag);
    coinBox_->stopActionByTag(CrystalsBox::kRollTag);
    coinBox_->runAction(roll);
}

void Hud::hideForCast() {
    for (Node* node : std::initializer_list<Node*>{helpButton_, promoIcon_, bottomMenu_}) {
        if (node) node->setVisible(false);
    }
    // No shop while the line is out: the coin box loses its plus sign.
    if (coinBox_ && coinBox_->plusSprite) {
        coinBox_->plusSprite->stopAllActions();  // a fade-in from the last Ready may still run
        coinBox_->plusSprite->setOpacity(0);
    }
}

void Hud::showForReady() {
    if (topBar_) topBar_->setVisible(true);
    Node* plusSign = coinBox_ ? coinBox_->plusSprite : nullptr;
    for (Node* node : std::initializer_list<Node*>{helpButton_, promoIcon_, plusSign})
        fadeInFromNothing(node);
    if (bottomPanel_) bottomPanel_->setVisible(true);
    fadeInFromNothing(bottomMenu_);
}

void Hud::playSwipeHints() {
    for (Label* arrow : {leftArrow_, rightArrow_}) {
        if (!arrow) continue;
        float first = arrow == leftArrow_ ? -20.0f : 20.0f;
        arrow->setVisible(true);
        arrow->setOpacity(0);
        arrow->runAction(Sequence::create(
            {DelayTime::create(1),
             Repeat::create(
                 Sequence::create(
                     {Spawn::create({FadeIn::create(0.3f), MoveBy::create(0.5f, {first, 0})}),
                      Spawn::create({FadeOut::create(0.3f), MoveBy::create(0.5f, {-first, 0})})}),
                 3),
             Hide::create()}));
    }
}

void Hud::hideBars() {
    for (Node* node : std::initializer_list<Node*>{topBar_, bottomPanel_}) {
        if (node) node->setVisible(false);
    }
}

void Hud::hideRunLabelAndHints() {
    for (Node* node : std::initializer_list<Node*>{megaLabel_, leftArrow_, rightArrow_}) {
        if (node) node->setVisible(false);
    }
}

// Between the coin box and help, inside the bar, no taller than the help button: below the bar
// the boat's signs pass as it pans.
void Hud::showPromotionIcon(Texture2D* picture) {
    const Rect help = helpButton_->getBoundingBox();
    const float left = coinBox_ ? coinBox_->getBoundingBox().maxX() : help.minX() - help.size.width;
    const float room = std::min(help.minX() - left - 2 * kBarGap, help.size.height);
    const float side =
        static_cast<float>(std::max({picture->getPixelsWide(), picture->getPixelsHigh(), 1}));
    const float scale = std::min(kMostIconScale, room / side);
    if (promoIcon_) {
        promoIcon_->setNormalImage(Sprite::createWithTexture(picture));
        promoIcon_->setSelectedImage(Sprite::createWithTexture(picture));
        promoIcon_->setScale(scale);
        return;
    }
    promoIcon_ = MenuItemSprite::create(Sprite::createWithTexture(picture),
                                        Sprite::createWithTexture(picture),
                                        [this](Ref*) { screen_.gotoNewGame(); });
    promoIcon_->setAnchorPoint({0.5f, 0.5f});
    promoIcon_->setPosition(0.5f * (left + help.minX()), help.midY());
    promoIcon_->setScale(scale);
    // Hidden with the help button while a cast runs.
    promoIcon_->setVisible(!helpButton_ || helpButton_->isVisible());
    topMenu_->addChild(promoIcon_);
}

void Hud::pulseMega() {
    if (!megaSprite_) return;
    megaSprite_->stopAllActions();
    megaSprite_->runAction(RepeatForever::create(Sequence::create(
        {ScaleTo::create(kPulseSeconds, 1.2f), ScaleTo::create(kPulseSeconds, 0.8f)})));
}

void Hud::calmMega() {
    if (megaLabel_) {
        megaLabel_->setVisible(false);
        megaLabel_->stopAllActions();
    }
    if (megaSprite_) {
        megaSprite_->stopAllActions();
        megaSprite_->setScale(1);
    }
}

void Hud::showMegaLabel() {
    if (megaLabel_) megaLabel_->setVisible(true);
}
