// The fishing screen's welcome back, rate prompt and cross-promotion icon, with the recording
// host behind the bridge.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "data/PersistedKeys.h"
#include "data/Promotion.h"
#include "dialogs/GenericAlert.h"
#include "engine/FileUtils.h"
#include "engine/FolderAssetReader.h"
#include "engine/HttpClient.h"
#include "engine/ImageDecoder.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "game/GameScene.h"
#include "platform/HostAnswers.h"
#include "tests/engine/LoopbackHttpServer.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/StoredProgress.h"
#include "widgets/CrystalsBox.h"
#include "widgets/GameButton.h"

namespace {

using engine::Sprite;
using Texts = std::vector<std::string>;

// Five days of 86400 seconds. An icon of exactly this age still counts as fresh; one second more
// makes it stale.
constexpr int kFiveDays = 432000;
const std::string kGameLink = "https://store.example.com/apps/details?id=kvrnew";

std::string fixture(const std::string& name) {
    std::string bytes;
    engine::FolderAssetReader::readFile(FISHING_TEST_DATA_DIR "/" + name, bytes);
    return bytes;
}

class WelcomeTest : public ScreenFixture {
  protected:
    // The welcome back needs the accepted flag, so it is set for every test here; a case that
    // wants it off overwrites it before opening the screen.
    void SetUp() override {
        ScreenFixture::SetUp();
        writeKey(keys::accept, 1);
        flushKeys();
    }
    // A fresh fishing screen, its intro over.
    GameScene* openGame() {
        // One frame has to run after the scene is replaced before the layer is used, and the eight
        // seconds let the intro end by itself. The state is checked with EXPECT because ASSERT
        // cannot be used in a function that returns a value.
        engine::Scene* screen = GameScene::createScene();
        director->replaceScene(screen);
        frames(1);
        game = static_cast<GameScene*>(screen->getChildByTag(GameScene::kLayerTag));
        seconds(8);
        EXPECT_EQ(game->state(), GameScene::kReady);
        return game;
    }
    // Looks at the game layer's direct children only, in their current order.
    std::vector<GenericAlert*> messages() const {
        std::vector<GenericAlert*> found;
        for (engine::Node* child : game->getChildren())
            if (std::string(child->typeName()) == "GenericAlert")
                found.push_back(static_cast<GenericAlert*>(child));
        return found;
    }
    int minutesNow() const { return static_cast<int>(Utils::sharedUtils()->lowresTime() / 60); }
    int secondsNow() const { return static_cast<int>(Utils::sharedUtils()->lowresTime()); }

    // A downloaded icon as the download leaves it.
    void downloaded(const std::string& picture, int age = 0, const std::string& link = kGameLink) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(engine::FileUtils::shared().writeFile(Utils::promotionIconPath(), picture));
        writeKey(keys::zupIconUrl, Utils::promotionIconPath());
        // Backdating the last update is how a test ages the icon; 0 makes it brand new.
        writeKey(keys::zupLastUpdate, secondsNow() - age);
        writeKey(keys::zupUrl, link);
        flushKeys();
    }
    // A downloaded picture of that size, blank.
    void downloadedPicture(int width, int height) {
        SDL_Surface* picture =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_RWops* out = SDL_RWFromFile(Utils::promotionIconPath().c_str(), "wb");
        // The final 1 makes SDL_image close the stream, so the PNG is completely written before
        // the game reads it.
        ASSERT_EQ(IMG_SavePNG_RW(picture, out, 1), 0);
        SDL_FreeSurface(picture);
        writeKey(keys::zupIconUrl, Utils::promotionIconPath());
        writeKey(keys::zupLastUpdate, secondsNow());
        flushKeys();
    }
    // Reaches the texture through the menu item's normal image, so a test can check the decoded
    // pixel size apart from the scale it is drawn at.
    static engine::Texture2D* shownPicture(engine::MenuItemSprite* icon) {
        return static_cast<Sprite*>(icon->getNormalImage())->getTexture();
    }

    GameScene* game = nullptr;
};

// The limit is 300 minutes and is exclusive: 301 brings the message, 300 does not. The last case
// is long past the limit but not accepted, so nothing shows.
TEST_F(WelcomeTest, TheWelcomeBackComesAfterMoreThanFiveHoursAway) {
    struct Case {
        int accepted;
        int minutesAway;  // < 0: no offline period begun
        bool shown;
    } cases[] = {{1, 301, true}, {1, 300, false}, {1, 5000, true}, {0, 5000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minutesAway << " min, accepted " << c.accepted);
        writeKey(keys::accept, c.accepted);
        // The period's start is stored in minutes, so the time away is subtracted from the current
        // minute.
        storeProgress(keys::offlineDate, static_cast<float>(minutesNow() - c.minutesAway));
        openGame();
        std::vector<GenericAlert*> shown = messages();
        ASSERT_EQ(shown.size(), c.shown ? 1u : 0u);
        if (!c.shown) continue;
        GenericAlert* alert = shown[0];
        EXPECT_EQ(alert->getLocalZOrder(), 99);
        EXPECT_EQ(alert->alertTitle->getString(), "Welcome Back!");
        EXPECT_EQ(alert->alertText->getString(),
                  "Quillan was fishing while you were away. Swipe to the right side of the boat "
                  "to see what he caught!");
        Sprite* quillan = nullptr;
        // The figure has no accessor, so it is found by its z-order of 2 within the box.
        for (engine::Node* child : alert->boxSprite->getChildren())
            if (child->getLocalZOrder() == 2) quillan = dynamic_cast<Sprite*>(child);
        ASSERT_TRUE(quillan);
        // He stands on a point 70 above the OK button's position: the anchor (0.5, 0) puts the
        // middle of his feet there, whatever the picture's height.
        EXPECT_EQ(quillan->getPosition(), alert->okButton->getPosition() + engine::Vec2(0, 70));
        EXPECT_EQ(quillan->getAnchorPoint(), engine::Vec2(0.5f, 0));
    }
}

// Each call adds one to the stored count until the player has rated. From then on the count is -1
// and stays there.
TEST_F(WelcomeTest, TheRatePromptComesAtTheEleventhCallThenEveryThirtiethUntilRated) {
    openGame();
    std::vector<int> promptedAt;
    for (int call = 1; call <= 75; ++call) {
        const size_t before = host.rates.size();
        game->checkRate();
        if (host.rates.size() > before) promptedAt.push_back(call);
    }
    // 11, then 11 + 30 = 41 and 41 + 30 = 71; 75 calls reach the third prompt and stop short of
    // the fourth at 101.
    EXPECT_EQ(promptedAt, (std::vector<int>{11, 41, 71}));
    EXPECT_EQ(readKey(keys::startupCount), 75);
    EXPECT_EQ(host.rates[0],
              (Texts{"Rate this game?", "If you like it, please rate it 5 stars!", "Rate now",
                     "Later", "market://details?id=com.zentavo.kvrfishing.google"}));
    // The bridge's delegate must be this screen for the player's answer to get back to it.
    EXPECT_EQ(WrapperX::sharedWrapperX()->delegate.get(), game);

    // The tenth count is one short of the first prompt, so the three prompts recorded so far stay
    // three.
    writeKey(keys::startupCount, 9);
    game->checkRate();
    EXPECT_EQ(readKey(keys::startupCount), 10);
    EXPECT_EQ(host.rates.size(), 3u);
    platform::rateCallback();  // the player went to rate
    frames(1);
    // A hundred calls span more than three intervals of thirty, so a prompt still alive would show
    // up in the count.
    for (int call = 0; call < 100; ++call) game->checkRate();
    EXPECT_EQ(host.rates.size(), 3u);
    EXPECT_EQ(readKey(keys::startupCount), -1);

    // At the largest int the count stays put, since adding one would overflow.
    writeKey(keys::startupCount, std::numeric_limits<int>::max());
    game->checkRate();
    EXPECT_EQ(readKey(keys::startupCount), std::numeric_limits<int>::max());
}

TEST_F(WelcomeTest, ADownloadedIconShowsInTheTopBarAndOpensTheGame) {
    // The oldest age that is still fresh, so the icon shows and no new fetch begins.
    downloaded(fixture("particles/spark.png"), kFiveDays);
    openGame();
    engine::MenuItemSprite* icon = game->promoIcon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getParent(), game->topMenu());
    // In the bar, between the coin box and help, no taller than help.
    const engine::Rect shown = icon->getBoundingBox();
    const engine::Rect help = game->topMenu()->getChildByTag(91)->getBoundingBox();
    const engine::Size bar = game->topBar()->getContentSize();
    EXPECT_GE(shown.minY(), 0);
    EXPECT_LE(shown.maxY(), bar.height);
    EXPECT_GT(shown.minX(), game->coinBox()->getBoundingBox().maxX());
    EXPECT_LT(shown.maxX(), help.minX());
    EXPECT_LE(shown.size.height, help.size.height);
    EXPECT_EQ(eventNames(), (Texts{"ZupUrl"}));
    // Showing the icon reports its link once, and tapping it reports the same link under another
    // event name.
    EXPECT_EQ(host.events[0].second.at("value"), kGameLink);
    EXPECT_FALSE(Utils::sharedUtils()->promotionFetching);

    tapAndWait(icon);
    EXPECT_EQ(host.urls, (Texts{kGameLink}));
    EXPECT_EQ(host.events.back().first, "ZupIcon");
    EXPECT_EQ(host.events.back().second.at("value"), kGameLink);
    EXPECT_EQ(WrapperX::sharedWrapperX()->delegate.get(), game);

    // A refresh with another picture changes the picture in place.
    const std::string stick = fixture("skeleton/stick.png");
    downloaded(stick);
    // This event makes the open screen read the stored icon again without being rebuilt.
    director->getEventDispatcher().dispatchCustomEvent("notif_update_zup_icon");
    // The same menu item must survive the refresh; only its texture is swapped.
    EXPECT_EQ(game->promoIcon(), icon);
    // The expected width comes from decoding the same bytes separately, so the test holds no fixed
    // size for the fixture.
    EXPECT_EQ(
        shownPicture(icon)->getPixelsWide(),
        engine::Texture2D::createWithSurface(engine::decodeImage(stick, "stick"))->getPixelsWide());
    EXPECT_EQ(eventNames(), (Texts{"ZupUrl", "ZupIcon"})) << "shown once";
}

TEST_F(WelcomeTest, NoIconWithoutAFreshLoadablePicture) {
    LoopbackHttpServer server;
    server.answer("/zup_cdn/kvrfish.json", HttpAnswer::stalling());  // the fetch stays under way
    setPromotionAddress(server.url("/zup_cdn/kvrfish.json"));
    struct Case {
        const char* what;
        std::string picture;
        int age;
        bool fetches;  // the description is asked for
        // Whether the stored icon path survives: it is dropped when the file cannot be loaded, but
        // kept when the icon is merely too old.
        bool keepsPath;
    } cases[] = {
        {"a picture that does not load", "<html>", 0, false, false},
        {"no picture at all", "", 0, false, false},
        {"more than five days old", fixture("particles/spark.png"), kFiveDays + 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Done before the keys are written, so that state such as a fetch under way does not carry
        // over from the previous case.
        Utils::purgeUtils();
        downloaded(c.picture, c.age);
        // The helper has just written an empty file; removing it leaves a stored path that points
        // at nothing.
        if (c.picture.empty()) std::filesystem::remove(Utils::promotionIconPath());
        host.events.clear();
        openGame();
        EXPECT_EQ(game->promoIcon(), nullptr);
        // Only the last case fetches, so the expected counts run 0, 0, 1 and hold even if the
        // server counts over the whole loop. Keep a fetching case last.
        EXPECT_EQ(server.requests(), c.fetches ? 1 : 0);
        EXPECT_EQ(readKey(keys::zupIconUrl).empty(), !c.keepsPath);
        EXPECT_EQ(eventNames(), Texts{});
    }
    // The stalled request is still open, so the client is shut down before the local server goes
    // out of scope.
    engine::HttpClient::shared().shutdown();
    setPromotionAddress("");
}

// Only a web address is opened, whatever an older version stored.
TEST_F(WelcomeTest, AnIconWithoutAWebLinkDoesNothingWhenTapped) {
    // The last link needs its explicit length: 29 characters of address, the zero byte and 5 more
    // make 35. Read as a C string it would end at "new" and look like a good address, so the check
    // has to cover the full std::string.
    const std::string links[] = {"", "javascript:alert(1)", "market://details?id=kvrnew",
                                 "https://store.example.com/new\r\nX-Forged: 1",
                                 std::string("https://store.example.com/new\0.evil", 35)};
    for (const std::string& link : links) {
        SCOPED_TRACE(link);
        Utils::purgeUtils();
        downloaded(fixture("particles/spark.png"), 0, link);
        openGame();
        // A bad link does not keep the icon from showing; it only makes the tap do nothing.
        ASSERT_TRUE(game->promoIcon());
        // Clears whatever opening the screen reported, so that only the tap's events are compared.
        host.events.clear();
        tapAndWait(game->promoIcon());
        EXPECT_EQ(eventNames(), Texts{});
        EXPECT_TRUE(host.urls.empty());
    }
}

// Decoded no larger than it can show, and shown as large as a picture of that size.
TEST_F(WelcomeTest, AHugePictureIsShrunkToAnIcon) {
    // A 180 pixel square gives the usual shown width to compare with. ASSERT_NO_FATAL_FAILURE is
    // needed because an ASSERT failing in the helper would not stop this test.
    ASSERT_NO_FATAL_FAILURE(downloadedPicture(180, 180));
    openGame();
    ASSERT_TRUE(game->promoIcon());
    const float usual = game->promoIcon()->getBoundingBox().size.width;
    ASSERT_NO_FATAL_FAILURE(downloadedPicture(2000, 1000));
    director->getEventDispatcher().dispatchCustomEvent("notif_update_zup_icon");
    const engine::Texture2D* picture = shownPicture(game->promoIcon());
    // The longer side is brought down to 180 and the shape is kept: 2000 x 1000 times 0.09 is 180
    // x 90.
    EXPECT_EQ(picture->getPixelsWide(), 180);
    EXPECT_EQ(picture->getPixelsHigh(), 90);
    // The texture's width times the item's scale is the width on screen, which must equal that of
    // the 180 pixel picture.
    EXPECT_FLOAT_EQ(picture->getPixelsWide() * game->promoIcon()->getScale(), usual);
}

}  // namespace
