/*
 * Owns the application object of the process and passes the host's lifecycle calls on to the
 * director, the audio engine and the key-value store. launchApplication fills the slot through
 * nativeEntryPoint and then starts the first scene on the new object; the two lifecycle handlers
 * later pause and resume what that launch set running. Emptying the slot runs the destructor,
 * which ends the audio.
 */
#include "app/AppDelegate.h"

#include "app/LogoScene.h"
#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "host/WrapperX.h"
#include "platform/Platform.h"

using namespace engine;

namespace {
std::unique_ptr<AppDelegate>& applicationSlot() {
    static std::unique_ptr<AppDelegate> slot;
    return slot;
}

constexpr const char* kEffects[] = {
    "sfx_bomb.mp3",       "sfx_bonus.mp3",     "sfx_bubble1.mp3",    "sfx_bubble2.mp3",
    "sfx_bubble3.mp3",    "sfx_bubble4.mp3",   "sfx_chimes.mp3",     "sfx_dice.mp3",
    "sfx_ding1.mp3",      "sfx_ding2.mp3",     "sfx_ding3.mp3",      "sfx_ding4.mp3",
    "sfx_dong.mp3",       "sfx_fish.mp3",      "sfx_flash.mp3",      "sfx_malus.mp3",
    "sfx_menu_close.mp3", "sfx_menu_open.mp3", "sfx_new.mp3",        "sfx_push_button.mp3",
    "sfx_rank1.mp3",      "sfx_rank2.mp3",     "sfx_rank3.mp3",      "sfx_splash.mp3",
    "sfx_start.mp3",      "sfx_up_100.mp3",    "sfx_up_200.mp3",     "sfx_up_300.mp3",
    "sfx_up_400.mp3",     "sfx_up_500.mp3",    "sfx_water_deep.mp3", "sfx_water_down.mp3",
    "sfx_water.mp3",
};
// The count has to change with the list, or the build stops.
static_assert(sizeof kEffects / sizeof kEffects[0] == 33);
}  // namespace

void nativeEntryPoint() {
    logLine(LogLevel::Debug, "main: nativeEntryPoint");
    // The new object is made before the old one is destroyed, so on a second call the old one's
    // audio shutdown runs here, ahead of the next launch's audio init.
    applicationSlot() = std::make_unique<AppDelegate>();
}

bool launchApplication() {
    nativeEntryPoint();
    return currentApplication()->applicationDidFinishLaunching();
}

// The slot keeps ownership, so the pointer must not be used after destroyApplication or another
// nativeEntryPoint.
AppDelegate* currentApplication() {
    return applicationSlot().get();
}

void destroyApplication() {
    applicationSlot().reset();
}

AppDelegate::~AppDelegate() {
    Audio::shared().shutdown();
}

bool AppDelegate::applicationDidFinishLaunching() {
    platform::startPlatform();
    WrapperX::sharedWrapperX()->initPurchase();
    Director* director = Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    // The logo scene reads the window size while it is created, to centre its pictures, so the
    // design size is set first.
    director->setDesignResolutionSize(640, 1136);
    director->runWithScene(LogoScene::createScene());
    director->resume();
    Audio& audio = Audio::shared();
    audio.init();
    for (const char* effect : kEffects) audio.preloadEffect(effect);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    logLine(LogLevel::Debug, "KEB entered background");
    // The last chance before the system may end the process: changes a flush could not
    // write so far (full disk, read-only folder, a lock) are tried once more.
    KeyValueStore::shared().flush();
    Director* director = Director::getInstance();
    director->pause();
    director->stopAnimation();
    Audio::shared().pauseMusic();
    Audio::shared().pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    logLine(LogLevel::Debug, "KEB entered foreground");
    Director* director = Director::getInstance();
    director->resume();
    director->startAnimation();
    // The settings are read on return: with both off, what was paused stays paused; with sound
    // alone, only the effects come back.
    bool music = readKey(keys::music);
    bool sound = readKey(keys::sound);
    if (music) {
        Audio::shared().resumeMusic();
        Audio::shared().resumeAllEffects();
    } else if (sound) {
        Audio::shared().resumeAllEffects();
    }
}
