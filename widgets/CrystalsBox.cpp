/*
 * Builds a menu item from one frame picture, with a gold coin label and a plus sign laid over it.
 * init puts the parts together, shows the stored balance and only then starts to hear progress
 * changes. Both ways of setting the balance end in updateCrystalsLabel, which writes the label and
 * shown_ together. Changes heard while the roll action runs are skipped, so they do not overwrite
 * the rolling number.
 */
#include "widgets/CrystalsBox.h"

#include "data/Utils.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "widgets/ProgressEvents.h"
#include "widgets/ScreenMetrics.h"
#include "widgets/TextLabel.h"

namespace {
constexpr const char* kFrame = "box_coins.png";
constexpr engine::Size kLabelBoxWithPlus{223, 55};
constexpr engine::Size kLabelBoxAlone{262, 55};
constexpr engine::Vec2 kLabelOrigin{12, 19};
constexpr engine::Vec2 kPlusOrigin{235, 22};
// The frame image sits at z -1 in the item; without the plus sign it hides behind the frame.
constexpr int kPlusShownZ = 1, kPlusHiddenZ = -2;
}  // namespace

CrystalsBox* CrystalsBox::createCrystalsBox(bool withPlus) {
    return engine::createAutoreleased<CrystalsBox>(withPlus);
}

bool CrystalsBox::init(bool withPlus) {
    withPlus_ = withPlus;
    if (!initWithNormalSprite(engine::Sprite::createWithSpriteFrameName(kFrame),
                              engine::Sprite::createWithSpriteFrameName(kFrame), nullptr,
                              [this](engine::Ref*) { menuPressed(); }))
        return false;
    // Anchored by its top middle, so the 10 is the gap between the safe area's top and the box's
    // upper edge.
    setAnchorPoint({0.5f, 1});
    setScale(1);
    setPosition(screenSize().width / 2, safeTop() - 10);

    TextStyle style;
    style.size = 50;
    style.box = withPlus ? kLabelBoxWithPlus : kLabelBoxAlone;
    style.color = kGoldText;
    style.outline = 2;
    style.anchor = {0, 0};
    coinsLabel = makeTextLabel("$ 0", style);
    if (!coinsLabel) return false;
    coinsLabel->setPosition(kLabelOrigin);
    addChild(coinsLabel);

    plusSprite = engine::Sprite::createWithSpriteFrameName("button_plus.png");
    plusSprite->setAnchorPoint({0, 0});
    plusSprite->setPosition(kPlusOrigin);
    // The sign is added in both forms and only its z differs, so plusSprite is set in the plain
    // box too.
    addChild(plusSprite, withPlus ? kPlusShownZ : kPlusHiddenZ);

    setEnabled(true);
    updateCrystalsBox();
    // The box is the listener's owner, which ties the captured this to the box's life. Changes
    // from a screen's own command leave the label as it is.
    listenToProgress(this, [this](const ProgressChange& change) {
        if (comesFromAway(change) && !isRolling()) updateCrystalsBox();
    });
    return true;
}

void CrystalsBox::updateCrystalsBox() {
    updateCrystalsLabel(Utils::sharedUtils()->coins);
}

void CrystalsBox::updateCrystalsLabel(int coins) {
    char text[Utils::kCoinsStrSize];
    Utils::sharedUtils()->coinsStr(text, coins);
    coinsLabel->setString(text);
    shown_ = coins;
}

bool CrystalsBox::isRolling() const {
    return getActionByTag(kRollTag) != nullptr;
}

void CrystalsBox::menuPressed() {
    Utils::sharedUtils()->clickDelayer();
}

void CrystalsBox::describe(engine::PropertyList& out) const {
    MenuItemSprite::describe(out);
    out.emplace_back("withPlus", withPlus_);
}
