// The heads-up display: the coin box, the catches left, the Mega indicator and help on top; the
// three upgrade pairs, options, quit and the word-hunt strip below; the swipe hints. Every
// number on it comes from the game data; the screen only shows it.
#include <algorithm>
#include <cstdio>
#include <string>

#include "data/CoinMath.h"
#include "data/LocalizedString.h"
#include "data/PersistedKeys.h"
#include "data/TextPattern.h"
#include "data/UpgradeRules.h"
#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/GameScene.h"
#include "game/ZOrders.h"
#include "widgets/CrystalsBox.h"
#include "widgets/DiceStrip.h"
#include "widgets/GameButton.h"
#include "widgets/TextLabel.h"

using namespace engine;

namespace {
constexpr float kPanelHeight = 540;
constexpr float kButtonRowY = 50;    // options, word hunt, quit
constexpr float kPairY = 220;        // the upgrade pairs at rest
constexpr float kPairBelowY = -180;  // where a refreshed pair slides in from
constexpr float kPairSlideSeconds = 0.3f;
constexpr float kDiceSpacing = 80, kDiceY = 10;
// A roll never takes more than 80 ticks of 0.05 seconds, so even a huge payout is counted in about
// 4 seconds.
constexpr int kCoinTicksMax = 80;
constexpr float kCoinTickSeconds = 0.05f;
// The two hint values differ in unit: kHintX is a distance from the screen's edge, kHintHeight a
// share of the window's height.
constexpr float kHintX = 30, kHintHeight = 0.6f;

struct UpgradeLook {
    int kind;
    float x;  // share of the panel's width
    const char* captionId;
    const char* caption;
    const char* icon;
    // The pattern takes two values in this order: the upgrade's value, then the text of its cost.
    const char* formatId;
    const char* format;
};
// Rows are looked up as kUpgradeLooks[kind - 1], so their order must follow the kinds counted from
// 1. A row out of place would give an upgrade another one's caption, icon and position.
const UpgradeLook kUpgradeLooks[] = {
    {kLengthUpgrade, 0.25f, "0170", "LENGTH", "button_length.png", "0173", "%d M\n%s"},
    {kStrengthUpgrade, 0.5f, "0171", "STRENGTH", "button_size.png", "0174", "%d FISH\n%s"},
    {kOfflineUpgrade, 0.75f, "0172", "OFFLINE", "button_offline.png", "0175", "%d $/MIN\n%s"},
};

Size winSize() {
    return Director::getInstance()->getWinSize();
}

// Callers test the result for null before they place it, so a label that can't be made just leaves
// its spot empty.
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
}  // namespace

void GameScene::addGui() {
    addTopBar();
    addBottomPanel();
    addSwipeHints();
}

void GameScene::addTopBar() {
    Size win = winSize();
    Rect safe = Director::getInstance()->getSafeAreaRect();
    // Makes a callback for one tag. The tag is copied into it, so it stays valid after this method
    // returns; the scene is held as a plain pointer, so the buttons must not outlive it.
    auto press = [this](int tag) { return [this, tag](Ref* sender) { menuPressed(sender, tag); }; };

    topBar = LayerColor::create({0, 0, 0, 0}, win.width, kTopBarHeight);
    // The bar is placed by its lower edge: with the safe area ending at y 1136 it starts at 1136 -
    // 130 = 1006. The positions of its children count from that corner.
    topBar->setPosition(safe.origin.x, safe.maxY() - kTopBarHeight);
    addChild(topBar, zorder::screen::topBar);
    topMenu = Menu::create();
    topMenu->setPosition(0, 0);
    topBar->addChild(topMenu);

    coinBox = CrystalsBox::createCrystalsBox(true);
    if (coinBox) {
        coinBox->setAnchorPoint({0.5f, 0.5f});
        coinBox->setPosition(win.width / 2, 65);
        coinBox->setTag(tags::menu::coinBox);
        coinBox->setCallback(press(tags::menu::coinBox));
        topMenu->addChild(coinBox);
    }
    helpButton = MenuItemImage::createWithSpriteFrameNames("button_help.png", "button_help.png", "",
                                                           press(tags::menu::help));
    helpButton->setTag(tags::menu::help);
    helpButton->setPosition(topBar->getContentSize().width - 50, 65);
    topMenu->addChild(helpButton);

    capacitySprite = Sprite::createWithSpriteFrameName("box_size.png");
    capacitySprite->setPosition(50, 75);
    topBar->addChild(capacitySprite);
    // The text is only a filler; updateGui writes the real number of catches left.
    capacityLabel = hudLabel("99", 40, {61, 48}, TextHAlignment::CENTER, 2, {0, 0});
    if (capacityLabel) {
        capacityLabel->setPosition(9, 9);
        capacitySprite->addChild(capacityLabel);
    }

    megaSprite = Sprite::createWithSpriteFrameName("mega3.png");
    // A negative y puts the indicator's centre below the bar's lower edge, over the scene.
    megaSprite->setPosition(50, -35);
    topBar->addChild(megaSprite);
    // The box is as wide as the sprite, so centred text sits in the sprite's middle. With its top
    // left anchor at the sprite's lower left corner, the label hangs just under the picture.
    megaLabel = hudLabel("x10", 40, {megaSprite->getContentSize().width, 50},
                         TextHAlignment::CENTER, 1, {0, 1});
    if (megaLabel) {
        megaLabel->setPosition(0, 0);
        megaLabel->setVisible(false);  // shown while a run is on
        megaSprite->addChild(megaLabel);
    }
}

void GameScene::addBottomPanel() {
    Rect safe = Director::getInstance()->getSafeAreaRect();
    auto press = [this](int tag) { return [this, tag](Ref* sender) { menuPressed(sender, tag); }; };

    bottomPanel = LayerColor::create({0, 0, 0, 0}, winSize().width, kPanelHeight);
    bottomPanel->setPosition(safe.origin);
    addChild(bottomPanel, zorder::screen::bottomPanel);
    // The menu must exist before the loop below, because addUpgradePair adds its buttons to it.
    bottomMenu = Menu::create();
    bottomMenu->setPosition(0, 0);
    bottomPanel->addChild(bottomMenu);
    const float width = bottomPanel->getContentSize().width;

    // The shares spread the pairs over the panel: at a width of 640 they stand at x 160, 320 and
    // 480.
    for (const UpgradeLook& look : kUpgradeLooks) addUpgradePair(look.kind, look.x * width);

    optionsButton = MenuItemImage::createWithSpriteFrameNames(
        "button_options.png", "button_options.png", "", press(tags::menu::options));
    optionsButton->setTag(tags::menu::options);
    optionsButton->setPosition(50, kButtonRowY);
    bottomMenu->addChild(optionsButton);
    quitButton = MenuItemImage::createWithSpriteFrameNames("button_quit.png", "button_quit.png", "",
                                                           press(tags::menu::quit));
    quitButton->setTag(tags::menu::quit);
    quitButton->setPosition(width - 50, kButtonRowY);
    bottomMenu->addChild(quitButton);
    // This item has a size but no picture of its own; refreshDice fills it with dice. Its width
    // leaves 100 on either side for options and quit: on a 640 wide panel it covers x 100 to 540.
    wordHuntButton = MenuItem::create(Size(width - 200, 100), press(tags::menu::wordHunt));
    wordHuntButton->setTag(tags::menu::wordHunt);
    wordHuntButton->setPosition(width / 2, kButtonRowY);
    bottomMenu->addChild(wordHuntButton);
}

// Builds the buyable and the shut button of one upgrade on the same spot. Both get the same tag
// and callback, so a tap on either leads to buyUpgrade, whose verdict decides between the purchase
// and a message. refreshUpgrade later shows just one of them.
void GameScene::addUpgradePair(int kind, float x) {
    const UpgradeLook& look = kUpgradeLooks[kind - 1];
    // The inverse of the sum in menuPressed that turns a tag back into a kind. It holds only while
    // the three upgrade tags are consecutive and in the order of the kinds.
    const int tag = tags::menu::lengthUpgrade - kLengthUpgrade + kind;
    // Starts as nulls, so a button that could not be created stays null in its member and
    // refreshUpgrade skips it.
    GameButton* pair[2] = {};
    for (int style : {GameButton::kUpgradeOpen, GameButton::kUpgradeShut}) {
        GameButton* button = GameButton::createGameButton(
            style, LocalizedString(look.captionId, look.caption), 24, look.icon);
        if (!button) continue;
        button->setTag(tag);
        button->setCallback([this, tag](Ref* sender) { menuPressed(sender, tag); });
        button->setPosition(x, kPairY);
        bottomMenu->addChild(button);
        pair[style == GameButton::kUpgradeOpen ? 0 : 1] = button;
    }
    switch (kind) {
        case kLengthUpgrade:
            lengthButton = pair[0];
            lengthButtonGrey = pair[1];
            break;
        case kStrengthUpgrade:
            strengthButton = pair[0];
            strengthButtonGrey = pair[1];
            break;
        default:
            offlineButton = pair[0];
            offlineButtonGrey = pair[1];
            break;
    }
}

void GameScene::addSwipeHints() {
    Size win = winSize();
    // The anchors fix the outer edges: the left hint grows rightwards from x 30, the right one
    // leftwards from 30 before the screen's right edge.
    leftArrowLabel = hudLabel("<<", 100, {200, 120}, TextHAlignment::LEFT, 2, {0, 0.5f});
    rightArrowLabel = hudLabel(">>", 100, {200, 120}, TextHAlignment::RIGHT, 2, {1, 0.5f});
    const float xs[] = {kHintX, win.width - kHintX};
    Label* hints[] = {leftArrowLabel, rightArrowLabel};
    for (int i = 0; i < 2; ++i) {
        if (!hints[i]) continue;
        hints[i]->setPosition(xs[i], kHintHeight * win.height);
        // The tag keeps the resting x, cut to a whole number: 30 for the left hint and 610 for the
        // right one on a 640 wide screen.
        hints[i]->setTag(static_cast<int>(xs[i]));
        hints[i]->setVisible(false);
        addChild(hints[i], zorder::screen::swipeHint);
    }
}

// Can be called at any time to bring the display in line with the game data. A type that matches
// no kind, such as 0, refreshes the upgrade pairs where they stand.
void GameScene::updateGui(int type) {
    Utils* utils = Utils::sharedUtils();
    if (capacityLabel) capacityLabel->setString(std::to_string(fishCapacity));
    // A roll in progress shows the balance climbing; it ends on the exact balance itself.
    if (!coinBox || !coinBox->isRolling()) updateCoins(utils->coins);
    if (megaSprite) {
        char frame[24];
        // The meter's value picks the picture, so a frame must exist for each value it can take.
        // The buffer holds even the longest int: 4 + 11 + 4 characters and the closing zero make
        // 20 of 24 bytes.
        std::snprintf(frame, sizeof frame, "mega%d.png", utils->mega);
        megaSprite->setSpriteFrame(frame);
    }
    for (const UpgradeLook& look : kUpgradeLooks) refreshUpgrade(look.kind, type == look.kind);
    refreshOfflineLabel();
    refreshDice();
}

void GameScene::refreshUpgrade(int kind, bool slide) {
    Utils* utils = Utils::sharedUtils();
    const UpgradeLook& look = kUpgradeLooks[kind - 1];
    GameButton* open = kind == kLengthUpgrade     ? lengthButton
                       : kind == kStrengthUpgrade ? strengthButton
                                                  : offlineButton;
    GameButton* shut = kind == kLengthUpgrade     ? lengthButtonGrey
                       : kind == kStrengthUpgrade ? strengthButtonGrey
                                                  : offlineButtonGrey;
    const int cost = utils->nextStepCost(kind);
    char costText[Utils::kCoinsStrSize];
    utils->coinsStr(costText, cost);
    // The number goes in as text, like the cost, so both placeholders are filled the same way and
    // a translation keeps control of the wording around them.
    const std::string text =
        fillPlaceholders(LocalizedString(look.formatId, look.format),
                         {std::to_string(utils->getStepVal(kind, 1, 0)), costText});
    const bool buyable = canBuyUpgrade(utils->getCurStep(kind), utils->coins, cost);
    for (GameButton* button : {open, shut}) {
        if (!button) continue;
        if (button->valueLabel) button->valueLabel->setString(text);
        // Exactly one of the two shows: when the step is buyable the open button is visible and
        // the shut one hidden, otherwise the reverse.
        button->setVisible((button == open) == buyable);
        if (slide) {
            // Stops an earlier slide or drop first, or two moves would pull at the same button.
            // Both buttons slide, the hidden one too, so they share a resting place when they next
            // swap.
            button->stopAllActions();
            // This is also where showUpgrade's drop ends: 220 - 400 = -180. The pair therefore
            // rises from the point where the bought button went down.
            button->setPosition(button->getPositionX(), kPairBelowY);
            button->runAction(MoveTo::create(kPairSlideSeconds, {button->getPositionX(), kPairY}));
        }
    }
}

void GameScene::refreshOfflineLabel() {
    if (!offlineLabel) return;
    Utils* utils = Utils::sharedUtils();
    char earned[Utils::kCoinsStrSize];
    utils->coinsStr(earned, utils->getOfflineVal());
    offlineLabel->setString(std::string(earned) + "\n" +
                            LocalizedString("0210", "FROM OFFLINE FISHING"));
}

// The dice of the letters found so far; a complete word's dice bob.
void GameScene::refreshDice() {
    if (!wordHuntButton) return;
    // Each refresh rebuilds the strip, so the old dice must go first or they would pile up.
    wordHuntButton->removeAllChildren();
    addDiceStrip(wordHuntButton, readKey(keys::foundWord), wordHuntButton->getContentSize().width,
                 {kDiceSpacing, kDiceY, 1, readKey(keys::completedWord) > 0});
}

void GameScene::updateCoins(int value) {
    if (coinBox) coinBox->updateCrystalsLabel(value);
}

// The payout is in the balance already: the box counts from what it shows up to the balance,
// and never past it, should the balance drop meanwhile (an upgrade bought while it counts).
void GameScene::coinsAnim(int count) {
    // The count only tells whether there was a payout; the distance to roll comes from the balance
    // and the number shown.
    if (count <= 0 || !coinBox) return;
    const int base = coinBox->shownCoins();
    const int rise = std::max(0, Utils::sharedUtils()->coins - base);
    // Also covers a balance below the number shown, which the line above turns into 0. Past this
    // point there is at least one tick, so the division by ticks never meets zero.
    if (rise == 0) return;
    const int ticks = std::min(rise, kCoinTicksMax);
    // Whole division can fall short: a rise of 1000 gives 80 ticks of 12, which reach 960, and the
    // closing callback adds the last 40. A rise of 5 takes 5 ticks of 1.
    const int step = rise / ticks;
    std::vector<FiniteTimeAction*> actions;
    actions.reserve(2 * ticks + 1);
    for (int i = 1; i <= ticks; ++i) {
        const int next = saturatingAdd(base, i * step);
        actions.push_back(DelayTime::create(kCoinTickSeconds));
        actions.push_back(CallFunc::create(
            [this, next] { updateCoins(std::min(next, Utils::sharedUtils()->coins)); }));
    }
    // The balance is written directly first, because updateGui leaves the coin box alone while it
    // reports a roll.
    actions.push_back(CallFunc::create([this] {
        updateCoins(Utils::sharedUtils()->coins);
        updateGui(0);
    }));
    Action* roll = Sequence::create(actions);
    roll->setTag(CrystalsBox::kRollTag);
    // Ends a roll still under way so that two don't write to the box in turn. The new one started
    // its count from the number shown, so it carries on from where the old one had got to.
    coinBox->stopActionByTag(CrystalsBox::kRollTag);
    coinBox->runAction(roll);
}
