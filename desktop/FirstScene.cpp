#include "desktop/FirstScene.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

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
    return launchApplication();
}

void stopFirstScene() {
    destroyApplication();
}

namespace {

// These coordinates carry no anchors and are handed out unchanged whatever the screen size.
constexpr const char* kTestSceneDemo =
    "wait 0.5\n"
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

// The demo finds what it taps by what it is and waits until it is in sight, so it plays the
// same on every screen; a step that does not come fails the demo, naming its line. Where it taps
// a place rather than a thing (outside a dialog, the boat, the water), heights are written for
// the 640 x 1136 design, and a letter before one says what the place hangs from: C the middle of
// the screen, W the water (the boat rides on it). Plain numbers stay as they are. Taps keep the
// game's double-tap guard (0.15 s) apart.
constexpr const char* kGameDemo =
    "# the logo screen; a balance and a full Mega meter stored before the fishing screen\n"
    "# reads them\n"
    "store set saved_coins int 600\n"
    "store set saved_mega int 6\n"
    "# offline earnings last banked long ago: the player comes back after a long absence\n"
    "store set saved_offline_date float 1\n"
    "wait 0.5\n"
    "screenshot 01-logo.png\n"
    "wait 2.0\n"
    "screenshot 02-maker-logo.png\n"
    "# the terms dialog over the intro; a tap outside its buttons accepts\n"
    "wait until type=AcceptAlert 5\n"
    "wait 1.5\n"
    "screenshot 03-terms.png\n"
    "tap 320 C200\n"
    "wait 0.5\n"
    "screenshot 04-intro.png\n"
    "# a tap skips the intro: the boat, the coin box and the three upgrades, and the\n"
    "# welcome back over them; its OK closes it\n"
    "tap 320 W600\n"
    "wait until text=\"Welcome Back!\" 5\n"
    "wait 1.0\n"
    "screenshot 05-welcome-back.png\n"
    "tap text=OK\n"
    "wait 0.5\n"
    "screenshot 06-ready.png\n"
    "# the first cast begins with a Mega run: side decorations, ten times the coins\n"
    "wait until type=GameScene state=1 5\n"
    "tap 120 W600\n"
    "wait 2.2\n"
    "screenshot 07-mega-run.png\n"
    "# the hook steered for a moment only: the catch dialog must not come up under a finger,\n"
    "# whose lifting would collect it unseen\n"
    "drag 320 C500 120 C500 1.0\n"
    "screenshot 08-reeling.png\n"
    "# the catch dialog drops in; COLLECT pays: the burst, the amount, the record\n"
    "wait until text=COLLECT 30\n"
    "wait 0.5\n"
    "screenshot 09-catch.png\n"
    "tap text=COLLECT\n"
    "wait 0.8\n"
    "screenshot 10-payout.png\n"
    "wait until type=GameScene state=1 10\n"
    "wait 4.5\n"
    "# LENGTH bought: the pair drops away and rises again with the next step\n"
    "tap type=GameButton tag=21\n"
    "wait 0.8\n"
    "screenshot 11-upgraded.png\n"
    "# a second, deeper cast\n"
    "tap 120 W600\n"
    "wait 2.8\n"
    "screenshot 12-deeper.png\n"
    "drag 320 C500 120 C500 1.0\n"
    "wait until text=COLLECT 30\n"
    "wait 0.5\n"
    "screenshot 13-second-catch.png\n"
    "tap text=COLLECT\n"
    "wait until type=GameScene state=1 10\n"
    "wait 5\n"
    "screenshot 14-ready-again.png\n"
    "# the help pages: the first comes by itself, a tap shows the next\n"
    "tap type=MenuItemImage tag=91\n"
    "wait until type=HelpScene 5\n"
    "wait 2.0\n"
    "screenshot 15-help.png\n"
    "tap 320 C700\n"
    "wait 0.6\n"
    "screenshot 16-help-page-2.png\n"
    "back\n"
    "wait until type=GameScene 5\n"
    "wait 0.8\n"
    "# the options, once their buttons have flown in\n"
    "tap type=MenuItemImage tag=98\n"
    "wait until type=OptionsScene 5\n"
    "wait 2.8\n"
    "screenshot 17-options.png\n"
    "back\n"
    "wait until type=GameScene 5\n"
    "wait 0.8\n"
    "# the desktop host sells like a store from now on: its products and their prices come\n"
    "# first; then the shop from the coin box, its packs at the doubled offer\n"
    "host auto on\n"
    "wait 1\n"
    "tap type=CrystalsBox\n"
    "wait until type=ScrollItem itemId=601 5\n"
    "wait 1.5\n"
    "screenshot 18-shop.png\n"
    "# the first pack bought: the coins burst, and the packs lose the doubled offer\n"
    "tap type=ScrollItem itemId=601\n"
    "wait 0.8\n"
    "screenshot 19-purchase.png\n"
    "wait 3\n"
    "screenshot 20-shop-after-purchase.png\n"
    "back\n"
    "wait until type=GameScene 5\n"
    "wait 0.8\n"
    "# the boat panned to its far end, where its gallery and map signs are\n"
    "drag 560 W600 60 W600 0.5\n"
    "wait 0.3\n"
    "tap frame=button_gallery.png\n"
    "wait until type=GalleryScene 5\n"
    "wait 1.5\n"
    "screenshot 21-gallery.png\n"
    "back\n"
    "wait until type=GameScene 5\n"
    "wait 0.8\n"
    "tap frame=button_map.png\n"
    "wait until type=MapScene 5\n"
    "wait 1.5\n"
    "screenshot 22-map.png\n"
    "# China needs a longer and stronger line\n"
    "tap type=ScrollItem itemId=612\n"
    "wait until type=GenericAlert 5\n"
    "wait 0.8\n"
    "screenshot 23-map-locked.png\n"
    "tap 20 20\n"
    "wait 0.5\n"
    "back\n"
    "wait until type=GameScene 5\n"
    "wait 0.8\n"
    "# the back key asks whether to quit; a tap outside stays\n"
    "back\n"
    "wait until type=QuitAlert 5\n"
    "wait 0.8\n"
    "screenshot 24-quit.png\n"
    "tap 20 20\n"
    "wait 0.5\n"
    "dump tree final-tree.json\n";

// The height the game demo's numbers refer to; each anchor below measures its distance from an
// edge or the middle of a screen this tall.
constexpr float kDesignHeight = 1136;

// The boat's water keeps its design place from the bottom on a short screen and from the top
// on a tall one, where the sky grows above the boat.
float placeHeight(char anchor, float y, engine::Size visible) {
    switch (anchor) {
        case 'C':
            return visible.height / 2 + (y - kDesignHeight / 2);
        case 'W':
            return y + std::max(0.0f, visible.height - kDesignHeight);
        default:
            return y;
    }
}

std::string placeWord(const std::string& word, engine::Size visible) {
    if (word.size() < 2 || !std::strchr("CW", word[0]) || !std::isdigit(word[1])) return word;
    float y = placeHeight(word[0], std::stof(word.substr(1)), visible);
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::round(y * 10) / 10);
    return text;
}

}  // namespace

std::string firstSceneDemoScript(bool testScene, engine::Size visible) {
    if (testScene) return kTestSceneDemo;
    std::string placed;
    std::istringstream lines(kGameDemo);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        placed += word;
        if (word != "#") {
            while (words >> word) {
                placed += ' ';
                placed += placeWord(word, visible);
            }
        } else {
            placed += line.substr(1);
        }
        placed += "\n";
    }
    return placed;
}

}  // namespace desktop
