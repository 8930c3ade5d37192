#include "desktop/FirstScene.h"

#include "desktop/TestScene.h"

namespace desktop {

engine::Scene* createFirstScene() {
    return TestScene::create();
}

const char* firstSceneDemoScript() {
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

}  // namespace desktop
