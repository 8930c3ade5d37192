/*
 * Plays the help pages as a timed slide show. init gathers the localized sentences, builds the
 * picture and the caption box out of view, and schedules the first nextHelp. Each nextHelp raises
 * pageIndex, sends the box down and up again, fades the picture out and in, and leaves a delayed
 * changeHelp to swap the content halfway. pageIndex ties this together: it is -1 until the first
 * page, and reaching pageCount() closes the screen.
 */
#include "screens/HelpScene.h"

#include <algorithm>
#include <cstdio>

#include "data/LocalizedString.h"
#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "widgets/BackgroundAnim.h"
#include "widgets/ScreenMetrics.h"
#include "widgets/TextLabel.h"

using namespace engine;

namespace {
constexpr uint8_t kBoxOpacity = 200;
constexpr float kPictureRise = 50;  // the picture's centre above the screen's
constexpr float kPictureGap = 24;   // at least this between the picture and the box or the frame
constexpr const char* kFirstPageKey = "first page";

struct Page {
    const char* id;
    const char* english;
};
// The order is the show's order and also picks the picture: entry 4, counted from 0, is shown with
// help05.png. A new entry therefore needs a picture frame with the matching number.
constexpr Page kPages[] = {
    {"0501", "Join the Bears on a fishing trip!"},
    {"0502", "The Bears are looking for different kinds of fish for their photo album."},
    {"0503", "They post pictures of the fish they catch to earn coins."},
    {"0504", "Each fish has a different value."},
    {"0505", "Newly discovered fish are worth more coins."},
    {"0506", "Increase the length of the line to fish deeper. Deeper fish are more valuable."},
    {"0507", "Increase the strength of the line to catch more fish at a time."},
    {"0508", "Quillan fishes alone by snorkeling while you are offline."},
    {"0509", "Use coins to improve the boat's equipment and catch more fish!"},
    {"0510", "There are hidden treasures in the depths ... and rubbish."},
    {"0511", "Collect 6 treasures in a row to enter Mega Fish mode."},
    {"0512", "Navigate to different locations using the map."},
    {"0513", "Avoid bomb or you'll lose everything you catched."},
    {"0514", "Collect letters to form a special word for extra coins."},
};
}  // namespace

bool HelpScene::init() {
    if (!Layer::init() || !addBackground(BackgroundAnim::kHelp) ||
        !addFrame("0103", "HELP", kCloseTag, [this] { closeIntro(); }))
        return false;
    // pageCount() is the size of this list, so it must be filled before the first nextHelp; with
    // an empty list that call would close the screen at once.
    for (const Page& page : kPages) helpTexts.emplace_back(LocalizedString(page.id, page.english));
    if (!addPage()) return false;
    listenForTaps();
    listenForBackKey([this] { closeIntro(); });
    pageIndex = -1;
    // The key lets startAt cancel this call.
    scheduleOnce([this](float) { nextHelp(); }, kFirstPageDelay, kFirstPageKey);
    return true;
}

// Needs addFrame to have run, since fitPicture measures against the close button. The picture
// starts transparent and the box below the screen, so neither shows before the first nextHelp.
bool HelpScene::addPage() {
    Size win = screenSize();
    helpPicture = Sprite::createWithSpriteFrameName("box_help.png");
    helpBox = Sprite::createWithSpriteFrameName("box_main.png");
    if (!helpPicture || !helpBox) return false;
    helpPicture->setOpacity(0);
    addChild(helpPicture);
    helpBox->setOpacity(kBoxOpacity);
    helpBox->setPosition(win.width / 2, kBoxHiddenY);
    addChild(helpBox);

    float boxWidth = helpBox->getContentSize().width;
    TextStyle counter;
    counter.box = Size(358, 46);
    counter.anchor = {0.5f, 0};
    pageLabel = makeTextLabel("", counter);
    TextStyle sentence;
    sentence.size = 25;
    sentence.box = Size(357, 120);
    sentence.anchor = {0.5f, 0};
    sentence.outline = 0;
    helpText = makeTextLabel("", sentence);
    if (!pageLabel || !helpText) return false;
    // Both labels are children of the box and travel with it. They are anchored at their bottom
    // edge: the sentence fills 27 to 147 and the counter starts above it at 156.
    pageLabel->setPosition(boxWidth / 2, 156);
    helpText->setPosition(boxWidth / 2, 27);
    helpBox->addChild(pageLabel);
    helpBox->addChild(helpText);
    fitPicture();
    return true;
}

// The picture stands above the screen's middle, between the caption box at rest and the close
// button; on a screen too short for it there, it shrinks into the middle of that room.
void HelpScene::fitPicture() {
    Size win = screenSize();
    // Uses the box's resting place, not its current one, because changeHelp calls this while the
    // box is hidden. A box 200 high gives 230 + 100 + 24 = 354.
    const float bottom = kBoxRestY + helpBox->getContentSize().height / 2 + kPictureGap;
    const float top = closeButton->getBoundingBox().minY() - kPictureGap;
    const float height = helpPicture->getContentSize().height;
    const float y = win.height / 2 + kPictureRise;
    // With the screen 1136 high the centre is at 618, so a picture 400 high spans 418 to 818 and
    // stays there if that lies within bottom and top. The height test also keeps zero out of the
    // division below.
    if (height <= 0 || (y - height / 2 >= bottom && y + height / 2 <= top)) {
        helpPicture->setScale(1);
        helpPicture->setPosition(win.width / 2, y);
        return;
    }
    // Only ever shrinks: 300 of room for a height of 400 gives 0.75, more room than height gives
    // 1, and no room gives 0. A picture that fits the room but not the usual place is just moved.
    helpPicture->setScale(std::clamp((top - bottom) / height, 0.0f, 1.0f));
    helpPicture->setPosition(win.width / 2, (bottom + top) / 2);
}

// Any touch that begins on the screen (and not on the close button, whose menu takes it) is
// claimed; its end shows the next page once the show has started.
void HelpScene::listenForTaps() {
    auto* touch = EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [](Touch*, Event*) { return true; };
    touch->onTouchEnded = [this](Touch*, Event*) {
        if (pageIndex >= 0) nextHelp();
    };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touch,
                                                                                         this);
}

void HelpScene::nextHelp() {
    if (isClosing()) return;
    Utils* utils = Utils::sharedUtils();
    ++pageIndex;
    utils->playSound("sfx_flash.mp3");
    // Raised before the test, so the call after the last page leaves pageIndex at 14, one past the
    // last valid index, and no page is looked up for it.
    if (pageIndex >= pageCount()) {
        utils->sendFlurry("MainHelpCompleted", {{"plays", playsText()}});
        closeScreen();
        return;
    }
    float x = screenSize().width / 2;
    // A tap during the move drops the rest of it, and the new move starts from wherever the box
    // is.
    helpBox->stopAllActions();
    helpBox->runAction(Sequence::create({MoveTo::create(kBoxLegSeconds, {x, kBoxHiddenY}),
                                         MoveTo::create(kBoxLegSeconds, {x, kBoxRestY})}));
    // The texts change while the box is out of sight; each tap changes them to its own page.
    int index = pageIndex;
    // Run on the layer, not on the box or the picture, whose actions the next tap stops; a change
    // already waiting still comes, and the newest tap's change comes last.
    runAction(Sequence::create({DelayTime::create(kBoxLegSeconds),
                                CallFunc::create([this, index] { changeHelp(index); })}));
    helpPicture->stopAllActions();
    // The fade out lasts as long as the box's way down, so the picture is invisible when
    // changeHelp replaces its frame.
    helpPicture->runAction(
        Sequence::create({FadeOut::create(kBoxLegSeconds), FadeIn::create(kBoxLegSeconds)}));
}

// Steps back one page and lets nextHelp step forward: for index 5, pageIndex becomes 4 and then 5.
// The delayed first page is cancelled, or it would skip one page further. An index out of range
// changes nothing and leaves that delay running.
void HelpScene::startAt(int index) {
    if (index < 0 || index >= pageCount()) return;
    unschedule(kFirstPageKey);
    pageIndex = index - 1;
    nextHelp();
}

// Changes only what is shown, not pageIndex. Index 0 gives help01.png and "1/14".
void HelpScene::changeHelp(int index) {
    if (index < 0 || index >= pageCount()) return;
    char text[32];
    std::snprintf(text, sizeof text, "help%02d.png", index + 1);
    helpPicture->setSpriteFrame(text);
    // Frames may differ in size, so the place and the scale are worked out again for each.
    fitPicture();
    std::snprintf(text, sizeof text, "%d/%d", index + 1, pageCount());
    pageLabel->setString(text);
    helpText->setString(helpTexts[index]);
}

// Reports MainHelpBack, while running past the last page reports MainHelpCompleted, so the two
// endings can be told apart.
void HelpScene::closeIntro() {
    if (isClosing() || !Utils::sharedUtils()->clickDelayer()) return;
    Utils::sharedUtils()->sendFlurry("MainHelpBack", {{"plays", playsText()}});
    closeScreen();
}

std::string HelpScene::playsText() const {
    return std::to_string(readKey(keys::numPlays));
}

// The raw index: -1 before the first page, 0 on it.
void HelpScene::describe(PropertyList& out) const {
    out.emplace_back("page", double(pageIndex));
}
