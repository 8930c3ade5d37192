// How a window of any size shows the device: letterboxed, touched in design units, and
// screenshotted at the device size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FishingProcess.h"
#include "Picture.h"
#include "app/Letterbox.h"
#include "desktop/ScreenshotFolder.h"
#include "desktop/WindowCanvas.h"

using app::PixelRect;

namespace {

TEST(LetterboxTest, ThePictureKeepsItsAspectCentredInAnyWindow) {
    struct Case {
        engine::Size area;
        PixelRect box;
    };
    const Case cases[] = {
        {{640, 1136}, {0, 0, 640, 1136}},    // the device's own size
        {{1000, 700}, {303, 0, 394, 700}},   // wide: bars left and right
        {{640, 2000}, {0, 432, 640, 1136}},  // tall: bars above and below
        {{1280, 2272}, {0, 0, 1280, 2272}},  // maximised at twice the size
        {{1, 1}, {0, 0, 1, 1}},              // never an empty picture
        {{0, 500}, {}},                      // no window area yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area.width << "x" << c.area.height);
        EXPECT_EQ(app::letterbox({640, 1136}, c.area), c.box);
    }
}

TEST(LetterboxTest, PointsOfThePictureMapToDesignUnitsOriginBottomLeft) {
    const PixelRect box{303, 0, 394, 700};
    const engine::Size design{640, 1136};
    struct Case {
        engine::Vec2 window, design;
    } cases[] = {
        {{303, 0}, {0, 1136}},          // top-left corner
        {{697, 700}, {640, 0}},         // bottom-right corner
        {{500, 350}, {320, 568}},       // centre
        {{200, 350}, {-167.31f, 568}},  // on the left bar: beyond the picture's edge
    };
    for (const auto& c : cases) {
        engine::Vec2 at = app::areaToDesign(c.window, box, design);
        EXPECT_NEAR(at.x, c.design.x, 0.01) << c.window.x;
        EXPECT_NEAR(at.y, c.design.y, 0.01) << c.window.y;
    }
    EXPECT_TRUE(app::contains(box, {303, 0}));
    EXPECT_FALSE(app::contains(box, {302, 10}));
    EXPECT_FALSE(app::contains(box, {697, 10}));
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// A software renderer on a 1000 × 700 surface stands in for a resized window.
TEST(WindowCanvasTest, FramesAreDrawnAndReadAtTheDeviceSizeAndShownLetterboxed) {
    std::unique_ptr<SDL_Surface, SurfaceFree> window(
        SDL_CreateRGBSurfaceWithFormat(0, 1000, 700, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(window);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(window.get());
    ASSERT_NE(renderer, nullptr);
    {
        auto canvas = desktop::WindowCanvas::create(renderer, 640, 1136);
        ASSERT_TRUE(canvas);
        canvas->beginFrame();
        // What the renderer and a read-back see is the device, not the window.
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer, &width, &height);
        EXPECT_EQ(width, 640);
        EXPECT_EQ(height, 1136);
        SDL_SetRenderDrawColor(renderer, 0x20, 0x60, 0xa0, 255);
        SDL_RenderClear(renderer);
        SDL_Rect corner{0, 0, 64, 64};
        SDL_SetRenderDrawColor(renderer, 0xff, 0xdc, 0, 255);
        SDL_RenderFillRect(renderer, &corner);
        uint32_t read[1];
        SDL_Rect one{639, 1135, 1, 1};
        ASSERT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, read, 4), 0);
        EXPECT_EQ(read[0] & 0xffffff, 0x2060a0u);

        canvas->show();
        SDL_RenderPresent(renderer);
        EXPECT_EQ(canvas->shownRect(), (PixelRect{303, 0, 394, 700}));
        Picture shown = Picture::of(window.get());
        EXPECT_EQ(shown.at(100, 350), 0u);         // left bar
        EXPECT_EQ(shown.at(900, 350), 0u);         // right bar
        EXPECT_EQ(shown.at(500, 350), 0x2060a0u);  // the picture
        EXPECT_EQ(shown.at(310, 10), 0xffdc00u);   // its top-left corner
        EXPECT_EQ(shown.at(360, 60), 0x2060a0u);   // 64 device pixels are 22 here
    }
    SDL_DestroyRenderer(renderer);
}

TEST(ScreenshotFolderTest, ScreenshotsAreNumberedAfterTheHighestThere) {
    TempFolder temp;
    std::string error;
    std::string first = desktop::nextScreenshotPath(temp.file("data"), error);
    EXPECT_EQ(first, temp.file("data/screenshots/screenshot-0001.png")) << error;
    ASSERT_TRUE(std::filesystem::is_directory(temp.file("data/screenshots")));
    for (const char* name : {"screenshot-0001.png", "screenshot-0007.png", "notes.txt",
                             "screenshot-x.png", "screenshot-0009.jpg"}) {
        temp.write(std::string("data/screenshots/") + name, "");
    }
    EXPECT_EQ(desktop::nextScreenshotPath(temp.file("data"), error),
              temp.file("data/screenshots/screenshot-0008.png"));

    temp.write("file", "");
    EXPECT_EQ(desktop::nextScreenshotPath(temp.file("file"), error), "");
    EXPECT_NE(error.find("cannot use the folder"), std::string::npos) << error;
}

}  // namespace
