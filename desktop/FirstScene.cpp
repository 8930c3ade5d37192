#include "desktop/FirstScene.h"

#include "app/AppDelegate.h"
#include "desktop/TestScene.h"
#include "engine/Director.h"

namespace desktop {

bool startFirstScene(bool testScene) {
    if (testScene) {
        engine::Scene* scene = TestScene::create();
        if (!scene) return false;
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }
    nativeEntryPoint();
    return currentApplication()->applicationDidFinishLaunching();
}

void stopFirstScene() {
    destroyApplication();
}

void enterBackground() {
    if (AppDelegate* app = currentApplication()) app->applicationDidEnterBackground();
}

void enterForeground() {
    if (AppDelegate* app = currentApplication()) app->applicationWillEnterForeground();
}

const char* firstSceneDemoScript(bool testScene) {
    if (testScene) {
        return "wait 0.5\n"
               "screenshot demo-1.png\n"
               "tap 160 300\n"
               "wait 0.5\n"
               "screenshot demo-2.png\n"
               "drag 160 300 480 800 1\n"
               "wait 0.5\n"
               "screenshot demo-3.png\n"
               "back\n"
               "wait 0.5\n"
               "screenshot demo-4.png\n";
    }
    return "# the logo screen, then the fishing screen's intro\n"
           "wait 0.5\n"
           "screenshot 01-logo.png\n"
           "wait 2.0\n"
           "screenshot 02-maker-logo.png\n"
           "wait 2.5\n"
           "screenshot 03-intro.png\n"
           "# a tap skips the intro: the boat with the bears at the surface\n"
           "tap 320 600\n"
           "wait 1.0\n"
           "screenshot 04-ready.png\n"
           "# a cast: the hook goes down, then steers back up through the fish\n"
           "tap 120 600\n"
           "wait 2.2\n"
           "screenshot 05-at-depth.png\n"
           "drag 320 500 120 500 1.0\n"
           "drag 120 500 520 500 1.5\n"
           "screenshot 06-reeling.png\n"
           "wait 5\n"
           "screenshot 07-landing.png\n"
           "dump tree final-tree.json\n";
}

}  // namespace desktop
