/*
 * Builds what menu screens have in common and handles their opening and closing. addFrame creates
 * the close button, then the title, then the menu, and leaves them in public members for the
 * screen to build on; it returns false as soon as the button or the title fails. pushMenuScene
 * slides a screen in, and closeScreen pops the running scene.
 */
#include "screens/MenuScreen.h"

#include <utility>

#include "data/LocalizedString.h"
#include "data/Utils.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "widgets/BackgroundAnim.h"
#include "widgets/ScreenMetrics.h"
#include "widgets/TextLabel.h"

using namespace engine;

void MenuScreen::closeScreen() {
    // The flag is never cleared, so a second call cannot pop the scene beneath as well.
    if (closing_) return;
    closing_ = true;
    Utils::sharedUtils()->playSound("sfx_menu_close.mp3");
    Director::getInstance()->popScene();
}

bool MenuScreen::addBackground(int kind) {
    BackgroundAnim* background = BackgroundAnim::createBackgroundAnim(kind);
    if (!background) return false;
    addChild(background);
    return true;
}

bool MenuScreen::addFrame(const char* titleId, const char* englishTitle, int closeTag,
                          std::function<void()> onClose) {
    closeButton = MenuItemImage::createWithSpriteFrameNames(
        "button_close.png", "button_close.png", "",
        [onClose = std::move(onClose)](Ref*) { onClose(); });
    if (!closeButton) return false;
    Rect safe = Director::getInstance()->getSafeAreaRect();
    closeButton->setTag(closeTag);
    closeButton->setPosition(safe.origin.x + safe.size.width - kCloseInset,
                             safeTop() - kCloseInset);

    Size win = screenSize();
    Size button = closeButton->getContentSize();
    TextStyle title;
    title.size = 36;
    // One button's width stays free on each side: a 640-wide screen and an 80-wide button give a
    // 480-wide title.
    title.box = Size(win.width - 2 * button.width, button.height);
    title.color = kGoldText;
    title.outline = 2;
    screenTitle = makeTextLabel(LocalizedString(titleId, englishTitle), title);
    if (!screenTitle) return false;
    screenTitle->setPosition(win.width / 2, safeTop() - kTitleDrop);
    addChild(screenTitle);

    // The menu is made last, so after a failed first build screenMenu is still null, which
    // OptionsScene::init tests.
    screenMenu = Menu::create(closeButton);
    screenMenu->setPosition(0, 0);
    addChild(screenMenu);
    return true;
}

void MenuScreen::listenForBackKey(std::function<void()> onBack) {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [onBack = std::move(onBack)](KeyCode key, Event*) {
        if (key == KeyCode::Back) onBack();
    };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys,
                                                                                         this);
}

void pushMenuScene(Scene* scene) {
    if (!scene) return;
    Director::getInstance()->pushScene(TransitionMoveInR::create(MenuScreen::kPushSeconds, scene));
}
