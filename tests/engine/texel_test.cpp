// Sheet regions on odd-sized textures land on exactly their texels.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

using namespace engine;

// Each texel's colour spells out its own column, so a drawn pixel that samples a neighbouring
// texel gives a wrong column number. The sprite has the same 16 by 4 size as its sheet region,
// which makes one texel cover one pixel.
TEST(TexelTest, RegionsOfWideSheetsAreDrawnTexelForTexel) {
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize({640, 1136});
    auto device = RenderDevice::open({640, 1136, "texels", true, false});
    ASSERT_TRUE(device);
    SdlRenderer renderer(device->sdlRenderer());
    // The sheet widths the packer writes turn many texel edges into fractions that round down.
    for (int width : {2412, 3204, 1856}) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, width, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* texels = static_cast<uint32_t*>(surface->pixels);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < width; ++x) {
                // The pitch is in bytes, so dividing by 4 gives texels per row. Red holds the low
                // byte of the column and green the rest: column 2372 is stored as red 68 and green
                // 9.
                texels[y * surface->pitch / 4 + x] =
                    0xff000000u | uint32_t(x & 255) << 16 | uint32_t(x >> 8) << 8;
            }
        }
        RefPtr<Texture2D> texture(Texture2D::createWithSurface(surface));
        ASSERT_TRUE(texture);
        for (int x0 : {13, 125, width - 40}) {
            RefPtr<Scene> scene(Scene::create());
            Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(
                texture.get(), Rect(float(x0), 0, 16, 4), false, {0, 0}, {16, 4}));
            sprite->setAnchorPoint({0, 0});
            sprite->setPosition(100, 100);
            scene->addChild(sprite);
            renderer.beginFrame(director->getWinSize());
            scene->visit(renderer, DrawState{});
            renderer.endFrame();
            FramePixels pixels = device->readPixels();
            for (int i = 0; i < 16; ++i) {
                // Rows count down from the top here while positions count up. The sprite covers
                // heights 100 to 104, which are rows 1032 to 1035, so row 1034 lies inside it.
                Color4B c = pixels.at(100 + i, 1136 - 102);
                int x = x0 + i;
                EXPECT_EQ(c.r, x & 255) << "width " << width << " texel " << x;
                EXPECT_EQ(c.g, x >> 8) << "width " << width << " texel " << x;
            }
        }
    }
    // No main loop runs in this test to drain the pool, so it is emptied by hand while the
    // renderer and the device still exist.
    AutoreleasePool::drain();
    director->reset();
}
