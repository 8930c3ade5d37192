/*
 * Runs the same checks over every screen in one table: where the close button and title sit, how
 * the screen closes, and whether showing it leaves anything behind. Each check pushes the screen
 * over the fixture's root scene, lets it settle and pops it or closes it by input, so the next
 * case starts from the root again. A screen added to the table gets all three checks.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Menu.h"
#include "screens/CrystalsScene.h"
#include "screens/GalleryScene.h"
#include "screens/HelpScene.h"
#include "screens/MapScene.h"
#include "screens/OptionsScene.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/Footprint.h"

namespace {

// One row for each screen. closeTag is the tag expected on its close button, and a null leaveEvent
// means that closing must report nothing.
struct ScreenCase {
    const char* name;
    std::function<engine::Scene*()> create;
    const char* title;
    int closeTag;
    const char* leaveEvent;  // what closing reports, if anything
};
const ScreenCase kScreens[] = {
    {"map", MapScene::createScene, "MAPS", 99, nullptr},
    {"gallery", GalleryScene::createScene, "GALLERY", 99, nullptr},
    {"help", HelpScene::createScene, "HELP", -99, "MainHelpBack"},
    {"options", OptionsScene::createScene, "OPTIONS", -99, nullptr},
    {"shop", CrystalsScene::createScene, "SHOP", -99, "CrystalsBack"},
};

using footprint::heapBytes;
using footprint::nodesIn;

class FrameTest : public ScreenFixture {
  protected:
    // Long enough for the options page to show its buttons.
    MenuScreen* open(const ScreenCase& screen, float settle = 1.2f) {
        // The answer is null when the running scene's first child is not a menu screen, so callers
        // assert on it before using it.
        pushMenuScene(screen.create());
        seconds(settle);
        return shown<MenuScreen>();
    }
};

// A plain phone, and a tall phone with a notch at the top, a bar at the bottom and rounded
// corners that cost 40 pixels at each side.
TEST_F(FrameTest, TheCloseButtonAndTheTitleStayInsideTheSafeArea) {
    // Insets in frame pixels; side is applied to both left and right.
    struct Device {
        float width, height, top, bottom, side;
    };
    for (Device device : {Device{640, 1136, 0, 0, 0}, Device{1080, 2400, 130, 60, 40}}) {
        useFrame(device.width, device.height);
        director->setSafeAreaInsets(device.top, device.bottom, device.side, device.side);
        engine::Rect safe = director->getSafeAreaRect();
        for (const ScreenCase& screen : kScreens) {
            SCOPED_TRACE(testing::Message() << screen.name << " " << device.width);
            MenuScreen* layer = open(screen);
            ASSERT_TRUE(layer);
            // The top right corner of the safe area, as y grows upwards. The button and the title
            // are both placed 50 below it, so they share one line.
            engine::Vec2 corner(safe.origin.x + safe.size.width, safe.origin.y + safe.size.height);
            EXPECT_EQ(layer->closeButton->getPosition(), corner - engine::Vec2(50, 50));
            EXPECT_EQ(layer->closeButton->getTag(), screen.closeTag);
            EXPECT_TRUE(safe.containsPoint(centre(layer->closeButton)));
            engine::Rect button = layer->closeButton->getBoundingBox();
            EXPECT_LE(button.maxX(), corner.x);
            EXPECT_LE(button.maxY(), corner.y);

            EXPECT_EQ(layer->screenTitle->getString(), screen.title);
            // Centred on the whole window and not on the safe area; only the height follows the
            // safe area.
            EXPECT_EQ(layer->screenTitle->getPosition(),
                      engine::Vec2(director->getWinSize().width / 2, corner.y - 50));
            // Leaves one button width free at each end. The title is centred, so room for the
            // button on the right has to be matched on the left.
            EXPECT_FLOAT_EQ(layer->screenTitle->getDimensions().width,
                            director->getWinSize().width - 2 * button.size.width);
            EXPECT_EQ(layer->screenTitle->getTextColor(), (engine::Color4B{244, 182, 61, 255}));
            director->popScene();
            seconds(0.1f);
        }
    }
}

TEST_F(FrameTest, TheBackKeyClosesEveryScreenLikeItsCloseButton) {
    for (const ScreenCase& screen : kScreens) {
        for (bool backKey : {false, true}) {
            SCOPED_TRACE(testing::Message() << screen.name << (backKey ? " back key" : " button"));
            // The host keeps its events from one pass to the next, so without this the second way
            // of closing would also see the event of the first.
            host.events.clear();
            MenuScreen* layer = open(screen);
            ASSERT_TRUE(layer);
            if (backKey) {
                pressBack();
            } else {
                tap(layer->closeButton);
                frames(1);
            }
            EXPECT_TRUE(backAtRoot());
            std::vector<std::string> expected;
            if (screen.leaveEvent) expected.push_back(screen.leaveEvent);
            EXPECT_EQ(eventNames(), expected);
            // Time for the tap guard to pass, or the tap of a following pass could be ignored.
            seconds(0.2f);
        }
    }
}

// Textures, fonts and label images fill their caches on the first showing; after that a push
// and a pop leave nothing behind.
TEST_F(FrameTest, PushingAndPoppingFiveHundredTimesLeavesNodesAndMemoryAsTheyWere) {
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        auto cycle = [&] {
            pushMenuScene(screen.create());
            // Seven frames of 0.1 s give the screen 0.7 s to move in before it is popped.
            for (int i = 0; i < 7; ++i) director->mainLoop(0.1f);
            ASSERT_TRUE(shown<MenuScreen>());
            director->popScene();
            director->mainLoop(0.1f);
            ASSERT_TRUE(backAtRoot());
        };
        // These rounds fill the caches before the baseline is taken; measured from the first
        // showing, that one-time growth would look like a leak.
        for (int i = 0; i < 5; ++i) cycle();
        size_t nodes = nodesIn(scene), heap = heapBytes();
        for (int i = 0; i < 500; ++i) cycle();
        EXPECT_EQ(nodesIn(scene), nodes);
        // The allowance covers all 500 rounds together, about 131 bytes a round. A leak of 200
        // bytes each time would add 100'000 bytes and fail, while a little noise from the
        // allocator passes.
        EXPECT_LT(heapBytes(), heap + 64 * 1024) << "grew by " << heapBytes() - heap;
    }
}

}  // namespace
