/*
 * Drives the application object through launch, background and foreground on the fixture's virtual
 * clock. Tests create it with nativeEntryPoint, then call the lifecycle methods directly in place
 * of the platform. What they check lives in shared objects: the director's running scene, the
 * audio mixer, the ads handler and the key-value store.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "app/AppDelegate.h"
#include "engine/Audio.h"
#include "game/GameScene.h"
#include "host/Ads.h"
#include "platform/AdsHandler.h"

using namespace engine;

class AppTest : public GameFixture {
  protected:
    // The application goes first, while the director and store it may use still stand. One test
    // has already destroyed it by then, so destroyApplication must accept a repeated call.
    void TearDown() override {
        destroyApplication();
        GameFixture::TearDown();
    }
};

TEST_F(AppTest, ASecondEntryReplacesTheApplicationObject) {
    nativeEntryPoint();
    AppDelegate* first = currentApplication();
    ASSERT_NE(first, nullptr);
    nativeEntryPoint();
    EXPECT_NE(currentApplication(), nullptr);
    destroyApplication();
    EXPECT_EQ(currentApplication(), nullptr);
}

TEST_F(AppTest, LogoScreenHandsOverAtThreeSeconds) {
    nativeEntryPoint();
    ASSERT_TRUE(currentApplication()->applicationDidFinishLaunching());
    frames(1);  // the logo screen enters; its timeline runs from the next frame
    // 179 timeline frames make about 2.98 s, just short of the handover.
    frames(179);
    EXPECT_EQ(director->getRunningScene()->getChildByTag(GameScene::kLayerTag), nullptr);
    frames(1);  // 180 frames of 1/60 s: exactly 3 s
    auto* game =
        dynamic_cast<GameScene*>(director->getRunningScene()->getChildByTag(GameScene::kLayerTag));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->state(), GameScene::kIntro);
}

TEST_F(AppTest, TheLaunchInstallsTheAdsRulesAndTheFishingScreenListens) {
    // The handler outlives a test, so a blank one keeps an earlier listener from satisfying the
    // checks below.
    AdsHandler::getShared() = AdsHandler();
    nativeEntryPoint();
    currentApplication()->applicationDidFinishLaunching();
    EXPECT_EQ(&Ads::shared(), &AdsHandler::getShared());
    // 183 frames: one to enter, 180 for the logo, two to spare.
    seconds(3.05f);
    auto* game = director->getRunningScene()->getChildByTag(GameScene::kLayerTag);
    EXPECT_EQ(AdsHandler::getShared().loadListener.get(), dynamic_cast<GameScene*>(game));
    director->reset();
    EXPECT_EQ(AdsHandler::getShared().loadListener.get(), nullptr) << "the screen is gone";
}

TEST_F(AppTest, ForegroundResumesOnlyWhatTheSwitchesAllow) {
    nativeEntryPoint();
    AppDelegate* app = currentApplication();
    app->applicationDidFinishLaunching();
    Audio& audio = Audio::shared();
    struct Case {
        bool music, sound, musicResumes;
    } cases[] = {{true, true, true}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        audio.playMusic("music_sfo1.mp3", true);
        app->applicationDidEnterBackground();
        EXPECT_TRUE(director->isPaused());
        EXPECT_FALSE(audio.isMusicPlaying());
        // The switches change while the app is in the background, so resuming has to read them
        // then. The second case shows that sound alone doesn't bring music back.
        KeyValueStore::shared().setBool("saved_music", c.music);
        KeyValueStore::shared().setBool("saved_sound", c.sound);
        app->applicationWillEnterForeground();
        EXPECT_FALSE(director->isPaused());
        EXPECT_EQ(audio.isMusicPlaying(), c.musicResumes) << c.music << c.sound;
    }
}

TEST_F(AppTest, GoingToTheBackgroundWritesWhatNoFlushHasWrittenYet) {
    nativeEntryPoint();
    KeyValueStore& store = KeyValueStore::shared();
    store.setInt("saved_coins", 4321);  // as a flush that met a full disk leaves it
    currentApplication()->applicationDidEnterBackground();
    // A separate store on the same path sees only the file, so 4321 can't come from the shared
    // store's memory.
    KeyValueStore onDisk;
    ASSERT_TRUE(onDisk.open(store.path()));
    EXPECT_EQ(onDisk.getInt("saved_coins"), 4321);
}
