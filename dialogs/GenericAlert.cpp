/*
 * Builds a dialog from two parts: a shade that stays put and catches outside taps, and a content
 * layer that carries the box, its ropes, texts and buttons and slides as a whole. dropIn brings
 * the content layer down from one screen height above, startClose sends it back up, and alertOut
 * then removes the alert. Two flags steer input: inSight_ is off while a delayed drop waits, and
 * closing_ is set once the exit has begun and is not reset.
 */
#include "dialogs/GenericAlert.h"

#include <algorithm>

#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "widgets/GameButton.h"
#include "widgets/ScreenMetrics.h"
#include "widgets/TextLabel.h"

using namespace engine;

namespace {
constexpr Color4B kShade{255, 255, 255, 100};
constexpr float kRopeInset = 48, kRopeY = 400;
constexpr float kSway = 10, kSwaySeconds = 3;
constexpr int kBoxZ = 1, kRopeZ = -1, kTitleZ = 2, kButtonMenuZ = 3, kTextZ = 4;
}  // namespace

GenericAlert* GenericAlert::createGenericAlert(const std::string& title, const std::string& text,
                                               const std::string& button) {
    return createAutoreleased<GenericAlert>(title, text, button);
}

bool GenericAlert::init(const std::string& title, const std::string& text,
                        const std::string& button) {
    return Layer::init() && initGenericAlert(title, text, button);
}

// The order matters: the shade is added before the content and so lies beneath it, and the texts
// and the button need the box for their places. A label or button that cannot be made ends the
// setup with false, before any drop or key listener is started.
bool GenericAlert::initGenericAlert(const std::string& title, const std::string& text,
                                    const std::string& button) {
    setAnchorPoint({0.5f, 0.5f});
    addShade();
    addBox();
    if (!addTexts(title, text) || !addButton(button)) return false;
    // The two moves cancel out, 10 to the left and 10 back in 6 s, so the box does not drift. The
    // sway runs on the box and the slides on the content layer, so neither disturbs the other.
    boxSprite->runAction(RepeatForever::create(
        Sequence::create({EaseSineInOut(MoveBy::create(kSwaySeconds, {-kSway, 0})),
                          EaseSineInOut(MoveBy::create(kSwaySeconds, {kSway, 0}))})));
    dropIn(0);
    listenForBackKey();
    return true;
}

void GenericAlert::dropIn(float delay) {
    // A subclass may call this again after the frame's setup; the earlier slide must go, or it
    // would bring the box down before the new delay is over.
    contentLayer->stopAllActions();
    takeTouches(delay <= 0);
    FiniteTimeAction* slide = MoveTo::create(kSlideSeconds, {0, 0});
    if (delay <= 0) {
        contentLayer->runAction(slide);
        return;
    }
    // With a delay of 0.5 s the touches come on at 0.5 s, just as the slide starts, and the box
    // rests at 0.7 s.
    contentLayer->runAction(Sequence::create(
        {DelayTime::create(delay), CallFunc::create([this] { takeTouches(true); }), slide}));
}

// A menu that takes no touch lets it by; one it did not take never hears that touch end.
void GenericAlert::takeTouches(bool take) {
    // The menus guard the taps and the flag guards the back key, so the three have to change
    // together.
    inSight_ = take;
    shadeMenu->setEnabled(take);
    buttonMenu->setEnabled(take);
}

void GenericAlert::listenForBackKey() {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key, Event* event) {
        if (key != KeyCode::Back) return;
        // Stopped before the state is checked, so the key is swallowed even while the box is
        // waiting or leaving.
        event->stopPropagation();
        if (!closing_ && inSight_) backKeyReleased();
    };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys,
                                                                                         this);
}

void GenericAlert::backKeyReleased() {
    // Goes through the item rather than straight to closeAlert, so a callback that an owner has
    // bound to the shade answers the back key too.
    shadeItem->activate();
}

void GenericAlert::addShade() {
    Size screen = screenSize();
    shadeMenu = Menu::create();
    shadeMenu->setPosition(0, 0);
    addChild(shadeMenu);
    shadeLayer = LayerColor::create(kShade);
    shadeItem = MenuItemSprite::create(shadeLayer, nullptr,
                                       [this](Ref* sender) { closeAlert(sender, kOutsideTag); });
    shadeItem->setTag(kOutsideTag);
    shadeItem->setPosition(screen.width / 2, screen.height / 2);
    shadeMenu->addChild(shadeItem);
}

void GenericAlert::addBox() {
    Size screen = screenSize();
    contentLayer = Layer::create();
    // One screen height up, the box lies out of view; the slide to 0 brings it to the middle of
    // the screen.
    contentLayer->setPosition(0, screen.height);
    addChild(contentLayer);
    boxSprite = Sprite::createWithSpriteFrameName("box_large.png");
    boxSprite->setPosition(screen.width / 2, screen.height / 2);
    contentLayer->addChild(boxSprite, kBoxZ);
    addRopes();
}

void GenericAlert::addRopes() {
    Size box = boxSize();
    // The gap between the centred box and the screen's upper edge. Ropes are stretched to at least
    // this length but never shortened: a gap of 300 and a rope of 200 give a scale of 1.5, while a
    // rope of 400 keeps 1. A rope without height also keeps 1, which avoids dividing by zero.
    float reach = (screenSize().height - box.height) / 2;
    for (float x : {kRopeInset, box.width - kRopeInset}) {
        Sprite* rope = Sprite::createWithSpriteFrameName("rope.png");
        rope->setAnchorPoint({0.5f, 0});
        rope->setPosition(x, kRopeY);
        float length = rope->getContentSize().height;
        rope->setScaleXY(1, length > 0 ? std::max(reach / length, 1.0f) : 1.0f);
        boxSprite->addChild(rope, kRopeZ);
    }
}

bool GenericAlert::addTexts(const std::string& title, const std::string& text) {
    Size box = boxSize();
    TextStyle titleStyle;
    titleStyle.size = 32;
    titleStyle.box = Size(364, 42);
    titleStyle.outline = 2;
    titleStyle.anchor = {0.5f, 1};
    alertTitle = makeTextLabel(title, titleStyle);
    TextStyle textStyle;
    textStyle.font = kDialogTextFont;
    textStyle.size = 30;
    textStyle.box = Size(353, 130);
    textStyle.anchor = {0.5f, 1};
    alertText = makeTextLabel(text, textStyle);
    if (!alertTitle || !alertText) return false;
    // Both labels hang from their top edge: the title's box covers 20 to 62 below the top of the
    // box, the text's 75 to 205, so they do not overlap.
    alertTitle->setPosition(box.width / 2, box.height - 20);
    boxSprite->addChild(alertTitle, kTitleZ);
    alertText->setPosition(box.width / 2, box.height - 75);
    boxSprite->addChild(alertText, kTextZ);
    return true;
}

bool GenericAlert::addButton(const std::string& button) {
    Size box = boxSize();
    okButton = GameButton::createGameButton(GameButton::kBlue, button, 35, "");
    if (!okButton) return false;
    okButton->setCallback([this](Ref* sender) { closeAlert(sender, kButtonTag); });
    okButton->setTag(kButtonTag);
    okButton->setAnchorPoint({0.5f, 0});
    okButton->setPosition(box.width / 2, 30);
    buttonMenu = Menu::create(okButton);
    // With the box's size and its corner at the origin, the menu shares the box's coordinates, so
    // subclasses can place further buttons in it by boxSize().
    buttonMenu->setContentSize(box);
    buttonMenu->setAnchorPoint({0, 0});
    buttonMenu->setPosition(0, 0);
    boxSprite->addChild(buttonMenu, kButtonMenuZ);
    return true;
}

Size GenericAlert::boxSize() const {
    return boxSprite->getContentSize();
}

void GenericAlert::closeAlert(Ref*, int) {
    startClose();
}

bool GenericAlert::startClose() {
    // An alert already leaving is turned away before the tap guard is asked.
    if (closing_ || !Utils::sharedUtils()->clickDelayer()) return false;
    closing_ = true;
    contentLayer->runAction(
        Sequence::create({MoveTo::create(kSlideSeconds, {0, screenSize().height}),
                          CallFunc::create([this] { alertOut(); })}));
    return true;
}

void GenericAlert::alertOut() {
    // Leaving the parent may free the alert; it stays until this call is done.
    RefPtr<GenericAlert> keep(this);
    removeFromParent();
    Utils::sharedUtils()->playSound("sfx_menu_close.mp3");
}
