/*
 * Walks through the help pages by tapping and checks when the page index, the texts and the
 * reported event change. The first page comes up by itself, each later tap moves one page on, and
 * a tap on the last page closes the screen. Reading to the end reports one event and leaving early
 * another, so the tests look at the event as well as at the scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/PersistedKeys.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "screens/HelpScene.h"
#include "tests/screens/ScreenFixture.h"

namespace {

class HelpTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The number of plays is reported when the help is completed, so the value 3 comes back in
        // that event.
        writeKey(keys::numPlays, 3);
        flushKeys();
    }
    // A tap on the picture, away from the close button.
    void tapPage() { tap(engine::Vec2(320, 500)); }
};

TEST_F(HelpTest, TheFirstPageComesUpByItselfAndEarlyTapsDoNothing) {
    HelpScene* help = push<HelpScene>(0.6f);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->screenTitle->getString(), "HELP");
    EXPECT_EQ(help->pageCount(), 14);
    tapPage();
    seconds(0.5f);
    // -1 means that no page is up yet. The tap at 0.6 s was ignored, and half a second later the
    // first page is still to come.
    EXPECT_EQ(help->pageIndex, -1);
    seconds(0.3f);  // 1.3 s after opening
    EXPECT_EQ(help->pageIndex, 0);
    seconds(0.45f);
    // The label counts from 1 while pageIndex counts from 0.
    EXPECT_EQ(help->pageLabel->getString(), "1/14");
    EXPECT_EQ(help->helpText->getString(), "Join the Bears on a fishing trip!");
    EXPECT_FLOAT_EQ(help->helpBox->getPositionY(), HelpScene::kBoxRestY);
}

TEST_F(HelpTest, EachTapShowsOnePageItsTextsComingWhileTheBoxIsAway) {
    HelpScene* help = push<HelpScene>(2.0f);
    for (int page = 2; page <= 14; ++page) {
        SCOPED_TRACE(page);
        tapPage();
        // The index moves at once, but the texts follow between 0.1 and 0.25 s after the tap, so
        // the label still gives the previous page in between.
        EXPECT_EQ(help->pageIndex, page - 1);
        seconds(0.1f);  // faster than the box: the old texts still show
        EXPECT_EQ(help->pageLabel->getString(), std::to_string(page - 1) + "/14");
        seconds(0.15f);
        EXPECT_EQ(help->pageLabel->getString(), std::to_string(page) + "/14");
    }
    EXPECT_EQ(help->helpText->getString(),
              "Collect letters to form a special word for extra coins.");
    EXPECT_TRUE(host.events.empty());

    // One tap beyond page 14 closes the screen and reports completion instead of MainHelpBack.
    tapPage();
    frames(1);
    EXPECT_TRUE(backAtRoot());
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"MainHelpCompleted"}));
    EXPECT_EQ(host.events[0].second, (HostServices::Params{{"plays", "3"}}));
}

TEST_F(HelpTest, TheCloseButtonAndTheBackKeyLeaveEarly) {
    for (bool button : {true, false}) {
        SCOPED_TRACE(button);
        host.events.clear();
        HelpScene* help = push<HelpScene>(2.0f);
        tapPage();
        seconds(0.3f);
        if (button) {
            tap(help->closeButton);
        } else {
            pressBack();
        }
        frames(1);
        EXPECT_TRUE(backAtRoot());
        EXPECT_EQ(eventNames(), (std::vector<std::string>{"MainHelpBack"}));
        seconds(0.3f);
    }
}

// The close button and the back key in the same frame: one close, and the screen below stays.
TEST_F(HelpTest, ASecondCloseBeforeThePopIsIgnored) {
    HelpScene* help = push<HelpScene>(2.0f);
    // Clears the tap guard before each input, so that the second close is stopped by the screen
    // itself and not merely by the guard.
    Utils::sharedUtils()->lastClickTime = 0;
    tap(help->closeButton);
    Utils::sharedUtils()->lastClickTime = 0;
    pressBack();
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"MainHelpBack"}));
    // A second pop would have taken the root scene too.
    EXPECT_TRUE(backAtRoot());
    EXPECT_FALSE(director->isEnded());
}

}  // namespace
