// The compositor's blending against the values its formulas give, and quads it cannot map.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/PixmanRenderer.h"
#include "engine/Texture2D.h"

using namespace engine;

namespace {

struct Canvas {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    PixmanRenderer renderer;
    Canvas() { renderer.setTarget(surface); }
    ~Canvas() { SDL_FreeSurface(surface); }
    uint32_t at(int x, int y) const {
        return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x];
    }
};

RefPtr<Texture2D> solidTexture(uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    return Texture2D::createWithSurface(s);
}

}  // namespace

TEST(Compositor, OpacityColourAndAddingBlendAsStraightAlphaWould) {
    struct Case {
        BlendMode mode;
        Color4B color;
        uint32_t expected;  // over a black screen, texels (200, 100, 50) opaque
    } cases[] = {
        {BlendMode::Alpha, {255, 255, 255, 255}, 0xFFC86432},
        {BlendMode::Alpha, {255, 255, 255, 128}, 0xFF643219},
        {BlendMode::Alpha, {128, 255, 0, 255}, 0xFF646400},
        {BlendMode::Additive, {255, 255, 255, 128}, 0xFF643219},
    };
    RefPtr<Texture2D> texture = solidTexture(0xFFC86432);
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.renderer.beginFrame({8, 8});
        canvas.renderer.setBlendMode(c.mode);
        Vec2 corners[4] = {{0, 0}, {4, 0}, {0, 4}, {4, 4}};
        Vec2 uv[4] = {{0, 4}, {4, 4}, {0, 0}, {4, 0}};
        canvas.renderer.drawTexturedQuad(texture.get(), corners, uv, c.color);
        canvas.renderer.endFrame();
        uint32_t got = canvas.at(1, 6);
        for (int shift : {0, 8, 16}) {
            EXPECT_NEAR(int(got >> shift & 0xFF), int(c.expected >> shift & 0xFF), 1)
                << std::hex << got << " for " << c.expected;
        }
    }
}

// A turned particle shrunk to a sliver, whose map to its texels is past what 16.16 fixed point
// holds, draws nothing instead of sampling wild.
TEST(Compositor, AQuadTooThinToMapDrawsNothing) {
    RefPtr<Texture2D> texture = solidTexture(0xFFFFFFFF);
    Canvas canvas;
    canvas.renderer.beginFrame({8, 8});
    Vec2 uv[4] = {{0, 4}, {4, 4}, {0, 0}, {4, 0}};
    Vec2 thin[4] = {{1, 1}, {5, 1.0001f}, {1.00001f, 1.00001f}, {5.00001f, 1.0001f}};
    canvas.renderer.drawTexturedQuad(texture.get(), thin, uv, {255, 255, 255, 255});
    canvas.renderer.endFrame();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) EXPECT_EQ(canvas.at(x, y), 0xFF000000u) << x << "," << y;
    }
}

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*,
                                                                            size_t),
                                                         void (*freeHook)(const volatile void*));

namespace {
thread_local bool counting = false;
thread_local long allocations = 0;
}  // namespace

// A turned, tinted quad is tinted through an image of its own before it is blended: that image
// is kept from draw to draw, so frames after the first allocate nothing.
TEST(Compositor, ATurnedTintedQuadDrawnAgainAllocatesNothing) {
    ASSERT_NE(__sanitizer_install_malloc_and_free_hooks(
                  [](const volatile void*, size_t) { allocations += counting ? 1 : 0; },
                  [](const volatile void*) {}),
              0);
    RefPtr<Texture2D> texture = solidTexture(0xFFC86432);
    Canvas canvas;
    Vec2 turned[4] = {{4, 0}, {8, 4}, {0, 4}, {4, 8}};
    Vec2 uv[4] = {{0, 4}, {4, 4}, {0, 0}, {4, 0}};
    auto frame = [&] {
        canvas.renderer.beginFrame({8, 8});
        canvas.renderer.drawTexturedQuad(texture.get(), turned, uv, {128, 255, 0, 255});
        canvas.renderer.endFrame();
    };
    frame();
    counting = true;
    for (int i = 0; i < 3; ++i) frame();
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_NE(canvas.at(4, 4), 0xFF000000u) << "the quad is drawn";
}
#endif
