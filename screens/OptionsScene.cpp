/*
 * Builds the options page, animates it in, and rebuilds it whole when the language changes. init
 * adds the background and the back key once; refreshPage makes the rest, and removePage takes that
 * down through pageNodes_ so that changeLang can build it again. The layout runs from the top
 * down: flyIn puts the buttons on their rows, and only then is the room left for the credits
 * known. The sound and music settings live in the stored keys; the handlers flip them and
 * showToggles makes the buttons follow.
 */
#include "screens/OptionsScene.h"

#include <algorithm>
#include <string>

#include "data/BuildSettings.h"
#include "data/LocalizedString.h"
#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "host/WrapperX.h"
#include "widgets/BackgroundAnim.h"
#include "widgets/GameButton.h"
#include "widgets/ScreenMetrics.h"
#include "widgets/TextLabel.h"

using namespace engine;

namespace {
// The pictures lie behind the menu, so the buttons pass in front of them.
constexpr int kPictureZ = 1;
constexpr int kMenuZ = 2;
constexpr float kPictureScale = 0.8f;
constexpr float kPictureLift = 140;  // the title picture's bottom above the safe bottom
constexpr float kFadeSeconds = 0.5f;
constexpr float kCreditsLift = 10;     // the credits' bottom above the safe bottom
constexpr float kCreditsHeight = 150;  // their box where the screen has room
constexpr float kCreditsGap = 6;       // at least this between them and the lowest button

// The y of the safe area's lower edge; heights called a lift are counted from here.
float safeBottom() {
    return Director::getInstance()->getSafeAreaRect().origin.y;
}

std::string playsText() {
    return std::to_string(readKey(keys::numPlays));
}

// Where each of the seven rows of buttons starts, waits and ends, in the order they fly in.
struct Flight {
    float startWidths;  // the start's x in screen widths: off the right or the left edge
    float delay;
    float dx;  // the end's x from the centre
    int row;
};
// On a screen 640 wide, 1.5 starts at x 960 and -0.5 at -320, both half a width outside. Sound and
// music share row 0 and end 100 to the right and left of the centre.
constexpr Flight kSoundFlight{1.5f, 0.5f, 100, 0};
constexpr Flight kMusicFlight{-0.5f, 0.7f, -100, 0};
// Matched by index with the rows array in flyIn. Each flight leaves 0.2 seconds after the one
// before it, continuing from the music button's 0.7.
constexpr Flight kTextFlights[] = {{1.5f, 0.9f, 0, 1},
                                   {-0.5f, 1.1f, 0, 2},
                                   {1.5f, 1.3f, 0, 3},
                                   {-0.5f, 1.5f, 0, 4},
                                   {1.5f, 1.7f, 0, 5}};
}  // namespace

// The taps run round a ring of eight codes: 0, 2, 3, 4, 5, 11, 7, 12 and back to 0. The codes
// aren't consecutive, so each step is spelled out. A code outside the ring, such as 1, enters it
// at 0. To add a language, give it a case and point its predecessor at it.
int OptionsScene::nextLanguage(int language) {
    switch (language) {
        case 0:
            return 2;  // English → French
        case 2:
            return 3;  // → Italian
        case 3:
            return 4;  // → German
        case 4:
            return 5;  // → Spanish
        case 5:
            return 11;  // → Portuguese
        case 11:
            return 7;  // → Russian
        case 7:
            return 12;  // → Arabic
        default:
            return 0;  // Arabic, never chosen, or unknown → English
    }
}

bool OptionsScene::init() {
    if (!Layer::init() || !addBackground(BackgroundAnim::kOptions)) return false;
    refreshPage();
    // refreshPage returns nothing, so a missing menu is the sign that the frame wasn't built.
    if (!screenMenu) return false;
    // Set here and not in refreshPage, so a change of language doesn't add a second listener.
    listenForBackKey([this] { closeScreen(); });
    return true;
}

// The order matters: addFrame makes the menu the buttons go into, flyIn needs the buttons, and
// addCredits needs the rows flyIn has given them.
void OptionsScene::refreshPage() {
    pageNodes_.clear();
    if (!addFrame("0104", "OPTIONS", kCloseTag, [this] { backToMenu(); })) return;
    keep(screenTitle);
    keep(screenMenu);
    if (!addToggles() || !addTextButtons() || !addPictures()) return;
    showToggles();
    screenMenu->setLocalZOrder(kMenuZ);
    screenMenu->setVisible(false);
    screenMenu->runAction(Sequence::create({DelayTime::create(kMenuDelay), Show::create()}));
    flyIn();
    if (!addCredits()) return;  // under the rows the buttons fly in on
    // A fade takes kFadeSeconds (0.5), so each of these three starts as the one before it ends:
    // logo, title, credits.
    fadeInLater(logoPicture, 1.0f);
    fadeInLater(titlePicture, 1.5f);
    fadeInLater(creditsLabel, 2.0f);
}

// Each setting has two buttons, one per look, with the same handler. The handler flips the stored
// value, so it needn't know which of them was tapped.
bool OptionsScene::addToggles() {
    auto toggle = [this](const char* frame, void (OptionsScene::*handler)()) {
        MenuItemImage* item = MenuItemImage::createWithSpriteFrameNames(
            frame, frame, "", [this, handler](Ref*) { (this->*handler)(); });
        if (item) screenMenu->addChild(item);
        return item;
    };
    soundOnButton = toggle("button_sound_on.png", &OptionsScene::handleSound);
    soundOffButton = toggle("button_sound_off.png", &OptionsScene::handleSound);
    musicOnButton = toggle("button_music_on.png", &OptionsScene::handleMusic);
    musicOffButton = toggle("button_music_off.png", &OptionsScene::handleMusic);
    return soundOnButton && soundOffButton && musicOnButton && musicOffButton;
}

// The texts are looked up as the buttons are made, which is why a new language needs new buttons.
// One that can't be made is returned as null and fails the whole step at the end.
bool OptionsScene::addTextButtons() {
    auto button = [this](const char* id, const char* english, void (OptionsScene::*handler)()) {
        GameButton* item =
            GameButton::createGameButton(GameButton::kYellow, LocalizedString(id, english), 35, "");
        if (!item) return item;
        item->setCallback([this, handler](Ref*) { (this->*handler)(); });
        screenMenu->addChild(item);
        return item;
    };
    languageButton = button("0313", "English", &OptionsScene::changeLang);
    privacyButton = button("0308", "Privacy Policy", &OptionsScene::gotoPolicy);
    termsButton = button("0310", "Terms of Use", &OptionsScene::gotoTerms);
    inviteButton = button("0307", "Invite", &OptionsScene::gotoInvite);
    moreGamesButton = button("0305", "More Games", &OptionsScene::gotoMoreGames);
    return languageButton && privacyButton && termsButton && inviteButton && moreGamesButton;
}

// Small screens show only the buttons: the logo needs the most room, the title picture less.
bool OptionsScene::addPictures() {
    titlePicture = Sprite::createWithSpriteFrameName("title.png");
    logoPicture = Sprite::createWithSpriteFrameName("logo_kvr.png");
    if (!titlePicture || !logoPicture) return false;
    float x = screenSize().width / 2, bottom = safeBottom() + kPictureLift;
    for (Sprite* picture : {titlePicture, logoPicture}) {
        picture->setAnchorPoint({0.5f, 0});
        picture->setScale(kPictureScale);
        picture->setOpacity(0);
        addChild(picture, kPictureZ);
        keep(picture);
    }
    titlePicture->setPosition(x, bottom);
    // The logo stands on the title picture. The content size is unscaled, so a title 200 high puts
    // the logo 160 above the title's bottom.
    logoPicture->setPosition(x, bottom + titlePicture->getContentSize().height * kPictureScale);
    float room = screenSize().height - safeBottom();
    // Hidden pictures are still made and placed, so refreshPage can start their fades on any
    // screen size.
    logoPicture->setVisible(room >= kLogoRoom);
    titlePicture->setVisible(room >= kTitleRoom);
    return true;
}

// The buttons start their flights on their final rows, so their lowest edge is known already.
float OptionsScene::buttonsBottom() const {
    // The toggles are left out, as they stand on row 0, above these five.
    float bottom = screenSize().height;
    for (const GameButton* button :
         {languageButton, privacyButton, termsButton, inviteButton, moreGamesButton})
        bottom = std::min(bottom, button->getBoundingBox().minY());
    return bottom;
}

// On a short screen the credits shrink into the room the buttons leave them.
bool OptionsScene::addCredits() {
    Size win = screenSize();
    TextStyle credits;
    credits.size = 20;
    credits.outline = 2;  // white on the sea and on the sand alike
    // With the safe bottom at 0 and the lowest button ending at 250, the room is 250 - 6 - 10 =
    // 234 and the box gets its full 150. Ending at 100 leaves 84, and a negative room becomes 0.
    const float room = buttonsBottom() - kCreditsGap - (safeBottom() + kCreditsLift);
    credits.box = Size(win.width - 40, std::clamp(room, 0.0f, kCreditsHeight));
    // With the text at the foot of its box, spare height stays above it, next to the buttons.
    credits.vAlignment = TextVAlignment::BOTTOM;
    credits.anchor = {0.5f, 0};
    creditsLabel = makeTextLabel(LocalizedString("0312", "Credits"), credits);
    if (!creditsLabel) return false;
    creditsLabel->setPosition(win.width / 2, safeBottom() + kCreditsLift);
    creditsLabel->setOpacity(0);
    addChild(creditsLabel);
    keep(creditsLabel);
    return true;
}

// Reads the stored keys, so it must run after a handler has written them. Exactly one button of
// each pair is left visible.
void OptionsScene::showToggles() {
    bool sound = readKey(keys::sound), music = readKey(keys::music);
    soundOnButton->setVisible(sound);
    soundOffButton->setVisible(!sound);
    musicOnButton->setVisible(music);
    musicOffButton->setVisible(!music);
}

// The rows stand 100 points apart where the screen has room; on a short one they close up, to
// 80 at the least, so that the credits keep their whole box under the lowest.
float OptionsScene::rowStep() const {
    const float top = safeTop() - kButtonsDrop;
    // The lowest centre the last button may have with the full credits box beneath it. For a safe
    // bottom of 0 and a button 80 high it is 10 + 150 + 6 + 40 = 206.
    const float lowest = safeBottom() + kCreditsLift + kCreditsHeight + kCreditsGap +
                         moreGamesButton->getContentSize().height / 2;
    // Spreads the space over the steps between the first and the last row: over five steps, a top
    // of 656 and a lowest of 206 give 90. Where the lower limit applies, the last button sinks
    // below that mark and addCredits shrinks its box instead.
    return std::clamp((top - lowest) / kLowestRow, kLeastRowStep, kRowStep);
}

void OptionsScene::flyIn() {
    Size win = screenSize();
    float top = safeTop() - kButtonsDrop;
    const float step = rowStep();
    auto fly = [&](Node* node, const Flight& flight) {
        // The y is final from the start and only x moves, which is what lets buttonsBottom measure
        // before the flights end. Row 3 with a step of 100 is 300 below row 0.
        float y = top - step * float(flight.row);
        node->setPosition(flight.startWidths * win.width, y);
        node->runAction(
            Sequence::create({DelayTime::create(flight.delay),
                              MoveTo::create(kFlySeconds, {win.width / 2 + flight.dx, y})}));
    };
    // Both looks of a toggle fly the same path, so one can replace the other in place even during
    // the flight.
    fly(soundOnButton, kSoundFlight);
    fly(soundOffButton, kSoundFlight);
    fly(musicOnButton, kMusicFlight);
    fly(musicOffButton, kMusicFlight);
    // Same order as kTextFlights; another button here needs another flight there, or the loop
    // reads past the table.
    GameButton* rows[] = {languageButton, privacyButton, termsButton, inviteButton,
                          moreGamesButton};
    for (size_t i = 0; i < std::size(rows); ++i) fly(rows[i], kTextFlights[i]);
}

// The node must already be transparent, as addPictures and addCredits leave theirs, or it would be
// visible during the delay.
void OptionsScene::fadeInLater(Node* node, float delay) {
    node->runAction(Sequence::create({DelayTime::create(delay), FadeIn::create(kFadeSeconds)}));
}

void OptionsScene::backToMenu() {
    if (Utils::sharedUtils()->clickDelayer()) closeScreen();
}

void OptionsScene::handleSound() {
    if (!Utils::sharedUtils()->clickDelayer()) return;
    writeKey(keys::sound, !readKey(keys::sound));
    flushKeys();
    showToggles();
}

void OptionsScene::handleMusic() {
    Utils* utils = Utils::sharedUtils();
    if (!utils->clickDelayer()) return;
    // Taken before the write, because it also decides below whether the music stops or starts.
    bool wasOn = readKey(keys::music);
    writeKey(keys::music, !wasOn);
    flushKeys();
    showToggles();
    if (wasOn) {
        utils->stopMusic();
    } else {
        utils->playLevelMusic(utils->curMap, true);
    }
}

// The language must change before refreshPage, which looks up every text anew, and the old nodes
// must go first or the new page would lie over them.
void OptionsScene::changeLang() {
    if (!Utils::sharedUtils()->clickDelayer()) return;
    ForceLanguage(nextLanguage(readKey(keys::language)));
    removePage();
    Utils::sharedUtils()->needsRebuild = true;
    refreshPage();
}

// Everything refreshPage built; the background stays.
void OptionsScene::removePage() {
    for (Node* node : pageNodes_) node->removeFromParent();
    pageNodes_.clear();
    // These nodes have left the screen; addFrame sets the pointers again on the next build.
    closeButton = nullptr;
    screenTitle = nullptr;
    screenMenu = nullptr;
}

void OptionsScene::gotoPolicy() {
    Utils* utils = Utils::sharedUtils();
    if (!utils->clickDelayer()) return;
    utils->playSound("sfx_push_button.mp3");
    // The address is itself a localized text, so it can differ by language; the terms work the
    // same way.
    WrapperX::sharedWrapperX()->openUrl(LocalizedString("0309"));
}

void OptionsScene::gotoTerms() {
    Utils* utils = Utils::sharedUtils();
    if (!utils->clickDelayer()) return;
    utils->playSound("sfx_push_button.mp3");
    WrapperX::sharedWrapperX()->openUrl(LocalizedString("0311"));
}

void OptionsScene::gotoInvite() {
    Utils* utils = Utils::sharedUtils();
    if (!utils->clickDelayer()) return;
    utils->sendFlurry("InviteFriendsEnter", {{"plays", playsText()}});
    utils->playSound("sfx_push_button.mp3");
    WrapperX::sharedWrapperX()->gotoInvite();
}

void OptionsScene::gotoMoreGames() {
    Utils* utils = Utils::sharedUtils();
    if (!utils->clickDelayer()) return;
    utils->sendFlurry("MoreGamesEnter", {{"plays", playsText()}});
    utils->playSound("sfx_menu_open.mp3");
    // This address comes from the build settings and so, unlike the policy and the terms, doesn't
    // follow the language.
    WrapperX::sharedWrapperX()->openUrl(buildSettings::moreGamesUrl);
}
