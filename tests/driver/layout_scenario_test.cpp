// The screens laid out on the phone, the tall phone with a notch and the tablet, in the
// languages whose texts run longest, through the headless driver: pictures stay clear of one
// another, lists use the room, and every caption is drawn large enough to read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameLoopSession.h"
#include "dialogs/AcceptAlert.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game/GameScene.h"
#include "screens/CrystalsScene.h"
#include "screens/HelpScene.h"
#include "screens/MapScene.h"
#include "screens/OptionsScene.h"
#include "widgets/CrystalsBox.h"
#include "widgets/GameButton.h"
#include "widgets/ScrollItem.h"

namespace {

struct Device {
    const char* name;
    engine::Size frame;
    desktop::Insets safeArea;
};
const Device kDevices[] = {
    {"phone", {640, 1136}, {}},
    {"notched", {1080, 2400}, {132, 102, 0, 0}},
    {"tablet", {1536, 2048}, {}},
};

constexpr int kEnglish = 0, kGerman = 4, kRussian = 7, kArabic = 12;
constexpr int kHelpButton = 91, kCoinBox = 92;
constexpr float kReadable = 23;  // the least size a caption or a dialog's text is drawn at

template <class Wanted>
Wanted* firstIn(engine::Node* node) {
    if (auto* found = dynamic_cast<Wanted*>(node)) return found;
    for (engine::Node* child : node->getChildren())
        if (Wanted* found = firstIn<Wanted>(child)) return found;
    return nullptr;
}

engine::Rect onScreen(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->getNodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
}

// The size the label's letters are drawn at on the screen, in design units.
float drawnSize(engine::Label* label) {
    const engine::Vec2 a = label->convertToWorldSpace({0, 0});
    const engine::Vec2 b = label->convertToWorldSpace({0, 1});
    return label->getRenderedFontSize() * std::hypot(b.x - a.x, b.y - a.y);
}

class LayoutScenario : public ::testing::Test {
  protected:
    void readyOn(const Device& device, int language = kEnglish) {
        game = std::make_unique<GameLoopSession>();
        game->onDevice(device.frame, device.safeArea);
        game->speaking(language);
        game->ready();
    }
    // Opens a screen by its button on the fishing screen and lets it settle.
    template <class Screen>
    Screen* open(const char* type, int tag) {
        if (!game->tapTagged(type, tag) || !game->run("wait 2.5\n")) return nullptr;
        return runningScreen<Screen>();
    }

    std::unique_ptr<GameLoopSession> game;
};

// Where a label's letters are drawn on the screen.
engine::Rect drawnText(engine::Label* label) {
    return label->getNodeToWorldTransform().applyToRect(label->getTextRect());
}

// On every device the help picture stands clear of the caption box at rest and of the frame's
// close button.
TEST_F(LayoutScenario, TheHelpPictureStaysClearOfItsCaption) {
    for (const Device& device : kDevices) {
        SCOPED_TRACE(device.name);
        readyOn(device);
        HelpScene* help = open<HelpScene>("MenuItemImage", kHelpButton);
        ASSERT_NE(help, nullptr);
        for (int page = 1; page <= 2; ++page) {
            SCOPED_TRACE(page);
            const engine::Rect picture = onScreen(help->helpPicture);
            EXPECT_FALSE(picture.intersects(onScreen(help->helpBox)));
            EXPECT_LE(picture.maxY(), onScreen(help->closeButton).minY());
            ASSERT_TRUE(game->run("tap 320 300\nwait 1\n"));
        }
    }
}

// The packs take as much of the screen as its height leaves them: more than half its width,
// and all of them on the screen.
TEST_F(LayoutScenario, TheShopsPacksUseTheWidth) {
    for (const Device& device : kDevices) {
        SCOPED_TRACE(device.name);
        readyOn(device);
        CrystalsScene* shop = open<CrystalsScene>("CrystalsBox", kCoinBox);
        ASSERT_NE(shop, nullptr);
        const float width = engine::Director::getInstance()->getWinSize().width;
        int packs = 0;
        for (engine::Node* child : shop->screenMenu->getChildren()) {
            auto* cell = dynamic_cast<ScrollItem*>(child);
            if (!cell) continue;
            ++packs;
            const engine::Rect drawn = onScreen(cell);
            EXPECT_GT(drawn.size.width, 0.55f * width);
            EXPECT_GE(drawn.minY(), 0);
        }
        EXPECT_EQ(packs, 3);
    }
}

// The terms dialog's captions and text, on a first start, are drawn at a size one reads, in
// the languages whose texts run longest.
TEST_F(LayoutScenario, TheTermsDialogReadsInEveryLanguage) {
    for (const Device& device : {kDevices[0], kDevices[2]}) {
        for (int language : {kEnglish, kGerman, kRussian, kArabic}) {
            SCOPED_TRACE(std::string(device.name) + " " + std::to_string(language));
            game = std::make_unique<GameLoopSession>();
            game->onDevice(device.frame, device.safeArea);
            game->speaking(language);
            game->start();
            AcceptAlert* terms = firstIn<AcceptAlert>(game->game());
            ASSERT_NE(terms, nullptr);
            for (engine::Label* label : {terms->termsButton->titleLabel,
                                         terms->policyButton->titleLabel, terms->alertText})
                EXPECT_GE(drawnSize(label), kReadable) << label->getString();
        }
    }
}

// Every place's name on the map is drawn as large as the others.
TEST_F(LayoutScenario, ThePlaceNamesShowAtOneSize) {
    for (const Device& device : {kDevices[0], kDevices[2]}) {
        for (int language : {kEnglish, kRussian, kArabic}) {
            SCOPED_TRACE(std::string(device.name) + " " + std::to_string(language));
            readyOn(device, language);
            GameScene* fishing = game->game();
            const float sign =
                fishing->boatLayer()->convertToWorldSpace(fishing->mapSign()->getPosition()).x;
            ASSERT_TRUE(game->run("drag 600 600 " + std::to_string(600 + 320 - sign) +
                                  " 600 0.4\nwait 0.3\ntap 320 600\nwait 2.5\n"));
            MapScene* map = runningScreen<MapScene>();
            ASSERT_NE(map, nullptr);
            std::vector<engine::Label*> names;
            float largest = 0;
            for (engine::Node* child : map->screenMenu->getChildren())
                if (auto* cell = dynamic_cast<ScrollItem*>(child)) {
                    names.push_back(cell->itemTitle);
                    largest = std::max(largest, drawnSize(cell->itemTitle));
                }
            ASSERT_EQ(names.size(), 3u);
            for (engine::Label* name : names)
                EXPECT_GE(drawnSize(name), 0.9f * largest) << name->getString();
        }
    }
}

// After the offline catch is collected at the boat's far end the boat comes to rest with its
// offline text whole on the screen.
TEST_F(LayoutScenario, TheOfflineTextShowsWholeAfterAnOfflineCollect) {
    for (const Device& device : kDevices) {
        SCOPED_TRACE(device.name);
        readyOn(device);
        ASSERT_TRUE(
            game->run("clock +3600\nwait 0.5\ndrag 600 600 -1400 600 0.5\nwait 0.3\n"
                      "tap 320 600\nwait 0.5\ntap text=COLLECT\n"));
        GameScene* fishing = game->game();
        ASSERT_EQ(fishing->state(), GameScene::kCollectingOffline);
        ASSERT_TRUE(game->waitFor([&] { return fishing->state() == GameScene::kReady; }, 8));
        ASSERT_TRUE(game->run("wait 1\n"));
        const engine::Rect text = drawnText(fishing->offlineLabel());
        const float width = engine::Director::getInstance()->getWinSize().width;
        EXPECT_GE(text.minX(), 0);
        EXPECT_LE(text.maxX(), width) << fishing->offlineLabel()->getString();
    }
}

}  // namespace
