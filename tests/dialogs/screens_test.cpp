#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/LocalizedString.h"
#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "dialogs/AcceptAlert.h"
#include "dialogs/CollectAlert.h"
#include "dialogs/GenericAlert.h"
#include "dialogs/QuitAlert.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/RenderDevice.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "tests/dialogs/DialogFixture.h"
#include "widgets/BackgroundAnim.h"
#include "widgets/CrystalsBox.h"
#include "widgets/ScrollItem.h"

// Every widget and dialog drawn on the phone and tablet shapes in English, the long languages and
// Arabic. A few pixels that matter are checked; with FISHING_SHOTS_DIR set, every picture is
// written there as a PNG for a person to look at.
namespace {

using engine::Color4B;
using engine::Vec2;

constexpr Color4B kBackdrop{60, 60, 60, 255};

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kShapes[] = {{"phone", 640, 1136}, {"tall", 1080, 2400}, {"tablet", 1536, 2048}};

struct Language {
    const char* code;
    int number;
};
constexpr Language kLanguages[] = {{"en", 0}, {"fr", 2}, {"de", 4}, {"ru", 7}, {"ar", 12}};

class ScreensTest : public DialogFixture {
  protected:
    void TearDown() override {
        renderer.reset();
        device.reset();
        DialogFixture::TearDown();
    }

    void use(const Shape& shape, const Language& language) {
        renderer.reset();
        device.reset();
        useFrame(float(shape.width), float(shape.height));
        device = engine::RenderDevice::open({shape.width, shape.height, "shots", true, false});
        ASSERT_TRUE(device);
        renderer = std::make_unique<engine::SdlRenderer>(device->sdlRenderer());
        ForceLanguage(language.number);
        LocalizedString("0101");  // loads the language, so labels take its font path
        tag = std::string(shape.name) + "-" + language.code;
    }

    // Empties the screen, builds one picture on a grey backdrop and lets it settle.
    void show(const std::function<void()>& build, float settle = 0.5f) {
        scene->removeAllChildren();
        scene->addChild(engine::LayerColor::create(kBackdrop), -100);
        build();
        seconds(settle);
    }

    // Draws the screen, writes it when asked, and reads it back.
    void draw(const std::string& name) {
        renderer->render(*director);
        pixels = device->readPixels();
        if (const char* dir = std::getenv("FISHING_SHOTS_DIR"))
            device->saveScreenshot(std::string(dir) + "/" + name + "-" + tag + ".png");
    }

    // The pixel under a point in design units (origin bottom-left).
    Color4B at(Vec2 p) const {
        float scale = director->getContentScale();
        return pixels.at(int(p.x * scale), int(float(pixels.height) - p.y * scale));
    }

    engine::Size screen() const { return director->getWinSize(); }

    std::unique_ptr<engine::RenderDevice> device;
    std::unique_ptr<engine::SdlRenderer> renderer;
    engine::FramePixels pixels;
    std::string tag;
};

bool near(Color4B a, Color4B b, int tolerance = 4) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

TEST_F(ScreensTest, Dialogs) {
    for (const Shape& shape : kShapes) {
        for (const Language& language : kLanguages) {
            use(shape, language);
            SCOPED_TRACE(tag);
            engine::Size s = screen();

            GenericAlert* message = nullptr;
            show([&] {
                message = GenericAlert::createGenericAlert(
                    LocalizedString("0136", "Not enough Coins!"),
                    LocalizedString("0137", "You need more coins to buy this item."),
                    LocalizedString("0138", "OK"));
                scene->addChild(message, 99);
            });
            draw("alert");
            // The pale shade over the screen; the box rests in the middle.
            Color4B shaded{137, 137, 137, 255};
            EXPECT_TRUE(near(at({4, 4}), shaded));
            EXPECT_FALSE(near(at({s.width / 2, s.height / 2}), shaded));

            for (bool video : {false, true}) {
                VideoAds ads(video);
                Ads::install(&ads);
                show(
                    [&] { scene->addChild(CollectAlert::createCollectAlert(12345, 0, false), 9); });
                draw(video ? "catch-video" : "catch");
                // No shade on the reward dialog.
                EXPECT_TRUE(near(at({4, 4}), kBackdrop));
                Ads::install(nullptr);
            }

            writeKey(keys::foundWord, "fish");
            flushKeys();
            show([&] { scene->addChild(CollectAlert::createCollectAlert(0, 0, true), 9); });
            draw("word-hunt");
            show([&] { scene->addChild(QuitAlert::createQuitAlert(), 10); });
            draw("quit");
            show([&] { scene->addChild(AcceptAlert::createAcceptAlert(), 15); });
            draw("terms");
        }
    }
}

TEST_F(ScreensTest, Widgets) {
    writeKey(keys::coins, 1234567);
    flushKeys();
    Utils::sharedUtils()->incFishCatches(7, 1);
    for (const Shape& shape : kShapes) {
        for (const Language& language : kLanguages) {
            use(shape, language);
            SCOPED_TRACE(tag);
            engine::Size s = screen();
            Utils* utils = Utils::sharedUtils();

            show([&] {
                auto* menu = engine::Menu::create();
                scene->addChild(menu);
                ScrollItem* place = ScrollItem::createScrollItem(611, utils->getItem(611));
                place->activate(1);
                place->setPosition(s.width / 2, s.height - 200);
                ScrollItem* pack = ScrollItem::createScrollItem(601, utils->getItem(601));
                pack->setPosition(s.width / 2, s.height - 470);
                ScrollItem* fish = ScrollItem::createScrollItem(7, utils->getItem(7));
                fish->setPosition(s.width / 2 - 100, s.height - 730);
                ScrollItem* unknown = ScrollItem::createScrollItem(8, utils->getItem(8));
                unknown->setPosition(s.width / 2 + 100, s.height - 730);
                for (engine::MenuItem* cell : {place, pack, fish, unknown}) menu->addChild(cell);
            });
            draw("cells");

            CrystalsBox* plain = nullptr;
            CrystalsBox* withPlus = nullptr;
            show([&] {
                withPlus = CrystalsBox::createCrystalsBox(true);
                plain = CrystalsBox::createCrystalsBox(false);
                plain->setPositionY(plain->getPositionY() - 200);
                scene->addChild(engine::Menu::create(withPlus, plain));
            });
            draw("coin-box");
            // Where the plus sign sits: green over one frame, the frame's own colour in the other.
            auto plusSpot = [](CrystalsBox* box) { return box->convertToWorldSpace({258, 45}); };
            EXPECT_FALSE(near(at(plusSpot(withPlus)), at(plusSpot(plain)), 30));

            for (int kind = 5; kind <= 9; ++kind) {
                show([&] { scene->addChild(BackgroundAnim::createBackgroundAnim(kind), -50); }, 3);
                draw("background-" + std::to_string(kind));
                // The picture covers the screen: no backdrop grey in the corners.
                EXPECT_FALSE(near(at({2, 2}), kBackdrop)) << kind;
                EXPECT_FALSE(near(at({s.width - 2, 2}), kBackdrop)) << kind;
            }
        }
    }
}

// The software renderer draws turned sprites of the large sheets on frames above the design
// size too: the map's wheel at set angles (its spokes every 45°, so a spoke comes back at each
// of them and leaves at 22.5°), and a picture of a 2048 pixel wide sheet turned across the
// screen's edges.
TEST_F(ScreensTest, TurnedSpritesOfTheLargeSheetsOnEveryShape) {
    for (const Shape& shape : kShapes) {
        use(shape, kLanguages[0]);
        SCOPED_TRACE(tag);
        engine::Size s = screen();
        const Vec2 onSpoke{s.width / 2 + 106, 410 + 106};  // beyond the map's compass rose
        Color4B spoke{};
        for (float angle : {0.0f, 22.5f, 45.0f, 90.0f, 180.0f}) {
            SCOPED_TRACE(angle);
            show([&] {
                auto* map = BackgroundAnim::createBackgroundAnim(BackgroundAnim::kMap);
                scene->addChild(map, -50);
                for (engine::Node* child : map->getChildren()) {
                    auto* sprite = dynamic_cast<engine::Sprite*>(child);
                    if (!sprite || sprite->getSpriteFrameName() != "wheel.png") continue;
                    sprite->stopAllActions();
                    sprite->setRotation(angle);
                }
                engine::Sprite* boat = engine::Sprite::createWithSpriteFrameName("boat_back.png");
                boat->setPosition(s.width, s.height - 100);  // clear of the wheel
                boat->setScale(0.3f);
                boat->setRotation(angle + 30);
                scene->addChild(boat);
            });
            draw("turned-" + std::to_string(int(angle * 10)));
            if (angle == 0) spoke = at(onSpoke);
            EXPECT_EQ(near(at(onSpoke), spoke, 12), angle != 22.5f);
        }
    }
}

}  // namespace
