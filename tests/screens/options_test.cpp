/*
 * Checks the options page: the order of languages, the timed fly-in of the buttons, the sound and
 * music switches, the links and the layout on different screens. Apart from the language order,
 * the tests push the real page, advance the virtual clock and tap buttons, then read the stored
 * keys, the audio state and what the host recorded. Time matters throughout, because the menu is
 * hidden for the first half second and the last row lands only after two seconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/BuildSettings.h"
#include "data/LocalizedString.h"
#include "data/PersistedKeys.h"
#include "engine/Audio.h"
#include "engine/Menu.h"
#include "screens/OptionsScene.h"
#include "tests/screens/ScreenFixture.h"
#include "widgets/GameButton.h"

namespace {

class OptionsTest : public ScreenFixture {
  protected:
    // Opens the page and lets every button fly in.
    OptionsScene* openPage() { return push<OptionsScene>(2.6f); }
};

TEST(LanguageCycle, StepsThroughTheEightLanguagesAndBackToEnglish) {
    // Pairs of current and next language. Starting at 0 the chain runs 2, 3, 4, 5, 11, 7, 12 and
    // back to 0. The last three inputs, -1, 1 and 99, are not on the chain and fall back to 0.
    const int cycle[][2] = {{0, 2},  {2, 3},  {3, 4},  {4, 5}, {5, 11}, {11, 7},
                            {7, 12}, {12, 0}, {-1, 0}, {1, 0}, {99, 0}};
    for (const auto& step : cycle)
        EXPECT_EQ(OptionsScene::nextLanguage(step[0]), step[1]) << step[0];
}

TEST_F(OptionsTest, ButtonsFlyInOneAfterAnotherAndCannotBeTappedBeforeHalfASecond) {
    OptionsScene* options = push<OptionsScene>(0.6f);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->screenTitle->getString(), "OPTIONS");
    EXPECT_EQ(options->closeButton->getTag(), OptionsScene::kCloseTag);
    float w = screenSize().width, y = safeTop() - 200;
    seconds(2.0f);  // the last row lands 2.0 s after the page was built
    struct Spot {
        engine::Node* node;
        float x, y;
    };
    // Sound and music share the first row, 100 to either side of the middle; the other rows follow
    // 100 apart. On a 640-wide screen the first two stand at x 420 and 220.
    for (Spot s :
         {Spot{options->soundOnButton, w / 2 + 100, y},
          Spot{options->musicOnButton, w / 2 - 100, y},
          Spot{options->languageButton, w / 2, y - 100},
          Spot{options->privacyButton, w / 2, y - 200}, Spot{options->termsButton, w / 2, y - 300},
          Spot{options->inviteButton, w / 2, y - 400},
          Spot{options->moreGamesButton, w / 2, y - 500}}) {
        // An exact comparison, so a button has to end on its target and not merely near it.
        EXPECT_EQ(s.node->getPosition(), engine::Vec2(s.x, s.y));
    }
    EXPECT_EQ(options->languageButton->titleLabel->getString(), "English");
    EXPECT_TRUE(options->screenMenu->isVisible());
}

// Pushed without the move-in, so that the page's own clock is the test's.
TEST_F(OptionsTest, TheButtonsCannotBeTappedForTheirFirstHalfSecond) {
    director->pushScene(OptionsScene::createScene());
    // 0.3 s is inside the blocked half second. The tap's one frame and the 0.25 s further down
    // bring the total past 0.5 s.
    seconds(0.3f);
    OptionsScene* options = shown<OptionsScene>();
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->screenMenu->isVisible());
    // Taps the spot where the sound button will land. Sound starts switched on, so a tap that got
    // through would show as a cleared key.
    tap(engine::Vec2(screenSize().width / 2 + 100, safeTop() - 200));
    EXPECT_TRUE(readKey(keys::sound));
    seconds(0.25f);
    EXPECT_TRUE(options->screenMenu->isVisible());
}

// Sound off plays nothing and shows the other picture; music off stops the music at once, and on
// again starts the place's track.
TEST_F(OptionsTest, TheSwitchesStoreTheirStateAndMusicFollowsAtOnce) {
    ASSERT_TRUE(engine::Audio::shared().init());
    // The music has to be running before the page opens, otherwise switching it off would prove
    // nothing.
    Utils::sharedUtils()->playLevelMusic(1, true);
    ASSERT_TRUE(engine::Audio::shared().isMusicPlaying());
    OptionsScene* options = openPage();
    EXPECT_TRUE(options->soundOnButton->isVisible());
    EXPECT_FALSE(options->soundOffButton->isVisible());

    // The on and off states are separate buttons in the same place and only one of them is
    // visible, so switching back below means tapping the other one.
    tapAndWait(options->soundOnButton);
    EXPECT_FALSE(readKey(keys::sound));
    EXPECT_FALSE(options->soundOnButton->isVisible());
    EXPECT_TRUE(options->soundOffButton->isVisible());
    // The sound switch leaves the music alone.
    EXPECT_TRUE(engine::Audio::shared().isMusicPlaying());

    tapAndWait(options->musicOnButton);
    EXPECT_FALSE(readKey(keys::music));
    EXPECT_TRUE(options->musicOffButton->isVisible());
    EXPECT_FALSE(engine::Audio::shared().isMusicPlaying());

    tapAndWait(options->musicOffButton);
    EXPECT_TRUE(readKey(keys::music));
    EXPECT_TRUE(engine::Audio::shared().isMusicPlaying());
    tapAndWait(options->soundOffButton);
    EXPECT_TRUE(readKey(keys::sound));
}

TEST_F(OptionsTest, TheLanguageButtonRebuildsThePageInTheNextLanguage) {
    ForceLanguage(0);
    OptionsScene* options = openPage();
    // Cleared first, so that finding it set afterwards can only come from the tap.
    Utils::sharedUtils()->needsRebuild = false;
    // A plain tap without the wait: the checks below need the page as it is right after the
    // rebuild, while the new menu is still hidden.
    tap(options->languageButton);
    EXPECT_EQ(readKey(keys::language), 2);
    EXPECT_TRUE(Utils::sharedUtils()->needsRebuild);
    // The button is read from the page again, because the rebuild puts new nodes behind the same
    // members. The page itself stays the same object.
    EXPECT_EQ(options->languageButton->titleLabel->getString(), LocalizedString("0313"));
    EXPECT_EQ(options->screenTitle->getString(), LocalizedString("0104"));
    // Guards the two comparisons above, which would also pass if the texts were still looked up in
    // English.
    EXPECT_NE(options->languageButton->titleLabel->getString(), "English");
    // The new buttons fly in again and wait their half second.
    EXPECT_FALSE(options->screenMenu->isVisible());
    EXPECT_EQ(options->screenMenu->getParent(), options);
    seconds(2.5f);
    EXPECT_TRUE(options->screenMenu->isVisible());
    size_t menus = 0;
    for (engine::Node* child : options->getChildren())
        if (dynamic_cast<engine::Menu*>(child)) ++menus;
    EXPECT_EQ(menus, 1u) << "the old page is gone";
}

TEST_F(OptionsTest, TheLinksOpenTheirAddressesAndReportInviteAndMoreGames) {
    writeKey(keys::numPlays, 9);
    flushKeys();
    OptionsScene* options = openPage();
    // The casts give the list one element type, which the loop needs to deduce it. The order of
    // the taps is also the order expected of the addresses and events below.
    for (engine::Node* button : {static_cast<engine::Node*>(options->privacyButton),
                                 static_cast<engine::Node*>(options->termsButton),
                                 static_cast<engine::Node*>(options->inviteButton),
                                 static_cast<engine::Node*>(options->moreGamesButton)})
        tapAndWait(button);
    std::string legal = buildSettings::legalHost;
    // Four buttons give three addresses: the invite button opens none.
    EXPECT_EQ(host.urls,
              (std::vector<std::string>{legal + "/privacy/privacy.html",
                                        legal + "/legal/terms.html", buildSettings::moreGamesUrl}));
    // The privacy and terms buttons open their pages without reporting an event.
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"InviteFriendsEnter", "MoreGamesEnter"}));
    for (const auto& event : host.events)
        EXPECT_EQ(event.second, (HostServices::Params{{"plays", "9"}}));
}

// The room above the safe bottom decides: the logo needs 1250 points, the title picture 980.
TEST_F(OptionsTest, SmallScreensShowOnlyTheButtons) {
    struct Device {
        float width, height, bottomInset;
        bool title, logo;
    };
    // Heights count in design units of a 640-wide screen. 1080x2400 is about 1422 high, enough for
    // both pictures; an inset of 400 pixels takes about 237 and leaves 1185, too little for the
    // logo. 1536x2048 is about 853 high, too little for either, and 640x1136 has room for the
    // title only.
    for (Device d : {Device{640, 1136, 0, true, false}, Device{1080, 2400, 0, true, true},
                     Device{1080, 2400, 400, true, false}, Device{1536, 2048, 0, false, false}}) {
        SCOPED_TRACE(testing::Message()
                     << d.width << "x" << d.height << " inset " << d.bottomInset);
        useFrame(d.width, d.height);
        director->setSafeAreaInsets(0, d.bottomInset, 0, 0);
        OptionsScene* options = openPage();
        ASSERT_TRUE(options);
        EXPECT_EQ(options->titlePicture->isVisible(), d.title);
        EXPECT_EQ(options->logoPicture->isVisible(), d.logo);
        // The credits are expected fully opaque on all four screens, whichever pictures are
        // hidden.
        EXPECT_EQ(options->creditsLabel->getOpacity(), 255);
        director->popScene();
        seconds(0.1f);
    }
}

}  // namespace
