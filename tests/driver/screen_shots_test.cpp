// Every screen and dialog drawn in all eight languages on a plain phone, a tall notched one and a
// 4:3 tablet. The close button and the title sit inside the safe area, no two shown texts cross,
// no picture is drawn over a shown text and nothing is drawn outside the picture; with
// FISHING_SHOTS_DIR set, every picture is written there as a PNG for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "data/LocalizedString.h"
#include "desktop/ScreenCatalog.h"
#include "desktop/TextFit.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "screens/MenuScreen.h"
#include "tests/game/GameFixture.h"

namespace {

struct Device {
    const char* name;
    int width, height;
    float top, bottom;  // safe-area insets in pixels
};
// A tall notched phone at its full pixel size, so small texts show as the player sees them; the
// tablet is shorter than the design.
constexpr Device kDevices[] = {
    {"plain", 640, 1136, 0, 0}, {"notched", 1080, 2400, 130, 60}, {"tablet", 1536, 2048, 0, 0}};

struct Language {
    const char* code;
    int number;
};
constexpr Language kLanguages[] = {{"en", 0}, {"fr", 2}, {"ru", 7}, {"ar", 12},
                                   {"it", 3}, {"de", 4}, {"es", 5}, {"pt", 11}};

class ScreenShots : public GameFixture {
  protected:
    void TearDown() override {
        renderer.reset();
        device.reset();
        PurgeLocalizedStringCache();
        GameFixture::TearDown();
    }
    void use(const Device& d) {
        renderer.reset();
        device.reset();
        director->setFrameSize({float(d.width), float(d.height)});
        director->setSafeAreaInsets(d.top, d.bottom, 0, 0);
        device = engine::RenderDevice::open({d.width, d.height, "shots", true, false});
        ASSERT_TRUE(device);
        renderer = std::make_unique<engine::SdlRenderer>(device->sdlRenderer());
    }

    std::unique_ptr<engine::RenderDevice> device;
    std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_F(ScreenShots, EveryScreenAndDialogOnEveryDevice) {
    const char* dir = std::getenv("FISHING_SHOTS_DIR");
    for (const Device& d : kDevices) {
        use(d);
        engine::Rect safe = director->getSafeAreaRect();
        for (const Language& language : kLanguages) {
            ForceLanguage(language.number);
            LocalizedString("0101");
            for (const desktop::CatalogEntry& entry : desktop::screenCatalog()) {
                // One help page stands for all fourteen; the text check reads every one.
                if (entry.name.rfind("help-", 0) == 0 && entry.name != "help-02") continue;
                std::string tag = entry.name + "-" + language.code + "-" + d.name;
                SCOPED_TRACE(tag);
                desktop::showEntry(entry);  // fly-ins, slides and drop-ins are over
                engine::Scene* running = director->getRunningScene();
                ASSERT_TRUE(running);
                if (auto* menu = dynamic_cast<MenuScreen*>(running->getChildren().front())) {
                    EXPECT_TRUE(safe.containsPoint(menu->closeButton->getBoundingBox().origin));
                    engine::Rect button = menu->closeButton->getBoundingBox();
                    EXPECT_TRUE(safe.containsPoint({button.maxX(), button.maxY()}));
                    EXPECT_LE(menu->screenTitle->getPositionY() + 25, safe.maxY());
                }
                const engine::Size win = director->getWinSize();
                const engine::Rect screen(0, 0, win.width, win.height);
                for (const desktop::TextOverlap& overlap :
                     desktop::overlappingTexts(running, screen))
                    ADD_FAILURE() << "\"" << overlap.first << "\" overlaps \"" << overlap.second
                                  << "\"";
                for (const desktop::CoveredText& covered : desktop::coveredTexts(running, screen))
                    ADD_FAILURE() << "\"" << covered.text << "\" lies under " << covered.picture
                                  << " at " << covered.area.minX() << "," << covered.area.minY()
                                  << " " << covered.area.size.width << "x"
                                  << covered.area.size.height;
                renderer->render(*director);
                if (dir) device->saveScreenshot(std::string(dir) + "/" + tag + ".png");
            }
        }
    }
}

}  // namespace
