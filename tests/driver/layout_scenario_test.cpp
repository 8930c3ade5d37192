// The screens laid out on the phone, the tall phone with a notch and the tablet, in the
// languages whose texts run longest, through the headless driver: pictures stay clear of one
// another, lists use the room, and every caption is drawn large enough to read.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameLoopSession.h"
#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "dialogs/AcceptAlert.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game/GameScene.h"
#include "screens/CrystalsScene.h"
#include "screens/HelpScene.h"
#include "screens/MapScene.h"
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

    // The promotion icon the game shows once its picture is downloaded, as large as it comes.
    void showAPromotionIcon() {
        SDL_Surface* icon =
            SDL_CreateRGBSurfaceWithFormat(0, 180, 180, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(icon, nullptr);
        SDL_FillRect(icon, nullptr, SDL_MapRGB(icon->format, 220, 60, 200));
        const std::string path = Utils::promotionIconPath();
        ASSERT_EQ(IMG_SavePNG(icon, path.c_str()), 0);
        SDL_FreeSurface(icon);
        writeKey(keys::zupIconUrl, path);
        writeKey(keys::zupLastUpdate, static_cast<int>(Utils::sharedUtils()->lowresTime()));
        flushKeys();
        engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(
            "notif_update_zup_icon");
        ASSERT_NE(game->game()->promoIcon(), nullptr);
    }

    std::unique_ptr<GameLoopSession> game;
};

// Every picture shown under the node, on the screen.
void shownPictures(engine::Node* node, std::vector<engine::Rect>& out) {
    if (!node->isVisible()) return;
    if (dynamic_cast<engine::Sprite*>(node) && node->getDisplayedOpacity() > 0)
        out.push_back(
            node->getParent()->getNodeToWorldTransform().applyToRect(node->getBoundingBox()));
    for (engine::Node* child : node->getChildren()) shownPictures(child, out);
}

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

// Whichever way the player pans the boat, with a promotion icon in the top bar, no picture of
// the heads-up display lies over one of the boat's signs or texts.
TEST_F(LayoutScenario, NoHudPictureCoversASignOrABoatTextAtAnyPanPosition) {
    for (const Device& device : kDevices) {
        SCOPED_TRACE(device.name);
        readyOn(device);
        ASSERT_NO_FATAL_FAILURE(showAPromotionIcon());
        GameScene* fishing = game->game();
        ASSERT_TRUE(game->run("wait 0.5\n"));
        int positions = 0;
        for (;; ++positions) {
            const float x = fishing->boatLayer()->getPositionX();
            SCOPED_TRACE(x);
            std::vector<engine::Rect> hud;
            shownPictures(fishing->topBar(), hud);
            shownPictures(fishing->bottomMenu(), hud);
            std::vector<std::pair<std::string, engine::Rect>> boat;
            for (engine::Sprite* sign : {fishing->playSign(), fishing->gallerySign(),
                                         fishing->mapSign(), fishing->cashSign()})
                boat.emplace_back(sign->getSpriteFrameName(),
                                  sign->getParent()->getNodeToWorldTransform().applyToRect(
                                      sign->getBoundingBox()));
            for (engine::Label* text : {fishing->tapLabel(), fishing->offlineLabel()})
                boat.emplace_back(text->getString(), drawnText(text));
            for (const auto& [what, area] : boat)
                for (const engine::Rect& picture : hud)
                    EXPECT_FALSE(picture.intersects(area))
                        << what << " at " << area.origin.x << "," << area.origin.y
                        << " under a picture at " << picture.origin.x << "," << picture.origin.y
                        << " " << picture.size.width << "x" << picture.size.height;
            if (x <= fishing->boatX(-2) + 0.5f) break;
            ASSERT_TRUE(game->run("drag 400 600 340 600 0.25\nwait 0.05\n"));
            ASSERT_EQ(fishing->state(), GameScene::kReady);
        }
        EXPECT_GT(positions, 10);
    }
}

// The upgrade pairs cover no more of the hull on the tall phone and the tablet than on the phone
// the game was drawn for: its lower third, the waterline; the deck and the bears stay in sight.
TEST_F(LayoutScenario, TheUpgradePanelCoversNoMoreOfTheHullThanOnThePhone) {
    float onThePhone = 0;
    for (const Device& device : kDevices) {
        SCOPED_TRACE(device.name);
        readyOn(device);
        GameScene* fishing = game->game();
        engine::Rect hull;
        for (engine::Node* child : fishing->boatLayer()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getSpriteFrameName() == "boat_front.png") hull = onScreen(sprite);
        }
        ASSERT_GT(hull.size.height, 0);
        float panelTop = 0;
        for (int kind : {kLengthUpgrade, kStrengthUpgrade, kOfflineUpgrade})
            panelTop = std::max(panelTop, onScreen(fishing->upgradeButton(kind, false)).maxY());
        const float covered = std::max(0.0f, panelTop - hull.minY()) / hull.size.height;
        if (&device == &kDevices[0]) onThePhone = covered;
        EXPECT_LE(covered, onThePhone + 0.02f);
    }
    EXPECT_LT(onThePhone, 0.4f);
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
