// The fishing screen drawn on the software renderer at phone and tablet sizes: what the
// renderer's pixel snapping and baked copies must keep true of the real frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "GameFixture.h"
#include "engine/EventDispatcher.h"
#include "engine/Events.h"
#include "engine/Layer.h"
#include "engine/PixmanRenderer.h"
#include "engine/RenderDevice.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "game/GameScene.h"
#include "game/WaterBackground.h"

using namespace engine;

namespace {

struct DeviceSize {
    int width, height;
};

// Hides everything that is neither the node, inside it, nor one of its ancestors.
void isolate(Node* keep) {
    for (Node* node = keep; node->getParent(); node = node->getParent()) {
        for (Node* sibling : node->getParent()->getChildren()) {
            if (sibling != node) sibling->setVisible(false);
        }
    }
}

// Device pixels covered by a node's content, clamped to the frame.
SDL_Rect deviceRect(Node* node, const FramePixels& frame, float scale) {
    Size size = node->getContentSize();
    Vec2 low = node->convertToWorldSpace({0, 0}),
         high = node->convertToWorldSpace(Vec2(size.width, size.height));
    int x0 = std::max(0, int(std::ceil(low.x * scale)));
    int x1 = std::min(frame.width, int(high.x * scale));
    int y0 = std::max(0, int(std::ceil(frame.height - high.y * scale)));
    int y1 = std::min(frame.height, int(frame.height - low.y * scale));
    return {x0, y0, x1 - x0, y1 - y0};
}

// How far two frames of one size are apart: pixels off by more than a tolerance in some
// channel, and the largest difference of one channel.
struct Difference {
    size_t over = 0;
    int largest = 0;
};

Difference compare(const FramePixels& a, const FramePixels& b, int tolerance) {
    Difference d;
    for (size_t i = 0; i < a.argb.size() && i < b.argb.size(); ++i) {
        int worst = 0;
        for (int shift : {0, 8, 16, 24}) {
            worst = std::max(
                worst, std::abs(int(a.argb[i] >> shift & 0xFF) - int(b.argb[i] >> shift & 0xFF)));
        }
        d.largest = std::max(d.largest, worst);
        d.over += worst > tolerance;
    }
    return d;
}

FramePixels pixelsOf(const SDL_Surface* surface) {
    FramePixels frame;
    frame.width = surface->w;
    frame.height = surface->h;
    frame.argb.resize(size_t(surface->w) * surface->h);
    for (int y = 0; y < surface->h; ++y) {
        std::memcpy(&frame.argb[size_t(y) * surface->w],
                    static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch,
                    size_t(surface->w) * 4);
    }
    return frame;
}

}  // namespace

class FrameTest : public GameFixture, public ::testing::WithParamInterface<DeviceSize> {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        DeviceSize size = GetParam();
        director->setFrameSize({float(size.width), float(size.height)});
        device = RenderDevice::open({size.width, size.height, "test", true, false});
        ASSERT_TRUE(device);
        renderer = std::make_unique<SdlRenderer>(device->sdlRenderer());
        Scene* screen = GameScene::createScene();
        director->replaceScene(screen);
        frames(1);
        game = static_cast<GameScene*>(screen->getChildByTag(GameScene::kLayerTag));
        ASSERT_NE(game, nullptr);
        // A tap skips the intro.
        director->getEventDispatcher().dispatchTouch(TouchPhase::Began, 0, {320, 600});
        frames(1);
        director->getEventDispatcher().dispatchTouch(TouchPhase::Ended, 0, {320, 600});
        frames(12);
    }
    void TearDown() override {
        renderer.reset();
        device.reset();
        director->setFrameSize({640, 1136});
        GameFixture::TearDown();
    }
    const FramePixels& draw() {
        renderer->render(*director);
        pixels = device->readPixels();
        return pixels;
    }

    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<SdlRenderer> renderer;
    GameScene* game = nullptr;
    FramePixels pixels;
};

// The surface strip's tiles sit side by side at fractional positions while the strip slides:
// no column of the strip may show the water through a gap between two tiles.
TEST_P(FrameTest, SurfaceStripTilesMeetWithoutGapsInEveryFrame) {
    LayerColor* strip = game->boatWaterFront();
    ASSERT_NE(strip, nullptr);
    isolate(strip);
    Color4B waterColour{game->water()->getColor().r, game->water()->getColor().g,
                        game->water()->getColor().b, 255};
    float scale = director->getContentScale();
    int framesWithGaps = 0;
    for (int frame = 0; frame < 60; ++frame) {
        frames(1);
        draw();
        SDL_Rect band = deviceRect(strip, pixels, scale);
        ASSERT_GT(band.w, 0);
        ASSERT_GT(band.h, 0);
        int gaps = 0;
        for (int x = band.x; x < band.x + band.w; ++x) {
            bool allWater = true;
            for (int y = band.y; y < band.y + band.h && allWater; ++y) {
                allWater = pixels.at(x, y) == waterColour;
            }
            gaps += allWater;
        }
        framesWithGaps += gaps > 0;
    }
    EXPECT_EQ(framesWithGaps, 0);
}

// The walls and depth markers, and the fish drawn smaller than their texels, are drawn from
// copies baked at their size with their opacity in them; the frame looks as it did when every
// one of them was stretched and blended as drawn.
TEST_P(FrameTest, BakedWallsLookLikeStretchedOnes) {
    game->water()->setPositionY(game->water()->getY(100));
    frames(1);
    // The first frames bake what they show, a few copies a frame.
    for (int i = 0; i < 40 && (i < 2 || renderer->getBakesThisFrame() > 0); ++i) draw();
    EXPECT_GT(renderer->getBakedCount(), 0u);
    EXPECT_EQ(renderer->getBakesThisFrame(), 0u);
    FramePixels baked = pixels;
    for (Node* child : game->water()->getChildren()) child->setStill(false);
    // A renderer of its own has no copies yet: its first frame stretches what it draws.
    renderer.reset();
    renderer = std::make_unique<SdlRenderer>(device->sdlRenderer());
    draw();
    EXPECT_EQ(renderer->getBakedCount(), 0u);
    ASSERT_EQ(baked.argb.size(), pixels.argb.size());
    int largest = 0;
    size_t differing = 0;
    for (size_t i = 0; i < baked.argb.size(); ++i) {
        if (baked.argb[i] == pixels.argb[i]) continue;
        ++differing;
        for (int shift : {0, 8, 16}) {
            int a = int(baked.argb[i] >> shift & 0xFF), b = int(pixels.argb[i] >> shift & 0xFF);
            largest = std::max(largest, std::abs(a - b));
        }
    }
    EXPECT_LE(largest, 6) << differing << " pixels differ";
    EXPECT_LT(differing, baked.argb.size() / 2);
}

// Moves a bubble that is drawn before a wall piece onto the middle of that piece, for every
// piece in sight: the wall must cover it as it does when every node is drawn as it comes.
void bubblesBehindWalls(WaterBackground* water) {
    const auto& children = water->getChildren();
    Rect shown(0, -water->getPositionY(), 640, 1136);
    size_t nextBubble = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        auto* wall = dynamic_cast<Sprite*>(children[i]);
        if (!wall || !wall->isStill() || wall->getLocalZOrder() != 2) continue;
        Rect box = wall->getBoundingBox();
        if (!box.intersects(shown)) continue;
        for (; nextBubble < i; ++nextBubble) {
            auto* bubble = dynamic_cast<Sprite*>(children[nextBubble]);
            if (bubble && bubble->getSpriteFrameName().starts_with("bubble")) break;
        }
        if (nextBubble >= i) return;
        children[nextBubble++]->setPosition(box.minX() + box.size.width / 2,
                                            box.minY() + box.size.height / 2);
    }
}

// The compositor's frames during a cast, at the surface and down the column (the water drawn
// from its strips, bubbles put behind walls), against the SDL renderer's frames of the same
// moments: within 12 levels a channel (blending rounds differently), but near the surface,
// where the bears' turned and scaled parts are sampled differently (here once, by SDL scaled
// and then turned).
TEST_P(FrameTest, CompositorFramesLookLikeTheSdlOnes) {
    DeviceSize size = GetParam();
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    auto compositor = std::make_unique<PixmanRenderer>();
    ASSERT_TRUE(compositor->setTarget(target));
    game->changeState(GameScene::kCasting);
    for (int i = 0; i < 120 && !game->hook()->isVisible(); ++i) frames(1);
    game->water()->stopAllActions();
    for (float meters : {-1.0f, 0.0f, 100.0f, 300.0f, 500.0f}) {
        SCOPED_TRACE(meters);
        game->water()->setPositionY(meters < 0 ? game->waterRestY() : game->water()->getY(meters));
        frames(1);
        bubblesBehindWalls(game->water());
        for (int i = 0; i < 40 && (i < 2 || renderer->getBakesThisFrame() > 0); ++i) draw();
        FramePixels reference = pixels;
        for (int i = 0; i < 3; ++i) compositor->render(*director);
        EXPECT_GT(game->water()->stripCount(), 0u);
        Difference d = compare(pixelsOf(target), reference, 12);
        size_t allowed = meters <= 0 ? reference.argb.size() / 100 : 16;
        EXPECT_LE(d.over, allowed) << "largest difference " << d.largest;
    }
    compositor.reset();
    SDL_FreeSurface(target);
}

INSTANTIATE_TEST_SUITE_P(Devices, FrameTest,
                         ::testing::Values(DeviceSize{640, 1136}, DeviceSize{1080, 2400},
                                           DeviceSize{1536, 2048}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });
