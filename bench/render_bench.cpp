// Sprites of one sheet drawn by the engine (node tree, SdlRenderer) and by a raw SDL2 loop
// that issues the same quads directly, in the same run on the headless software renderer. The
// raw loop takes the cheapest way SDL2 offers this renderer for each kind: plain copies, flipped
// sprites as plain copies from a mirrored copy of the sheet, turned ones as SDL_RenderCopyExF.
// Counters: ratio = engine time / raw time; draw_calls per engine frame; copies_vs_shipped =
// the engine with upright quads sent as single copies / the engine as shipped (geometry).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "FrameComparison.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Director.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

using namespace engine;

namespace {

constexpr int kWidth = 640, kHeight = 1136;
constexpr int kFrame = 64, kSheet = 256;

// 16 round sprites with soft, translucent edges, like the game's fish and bubbles.
Texture2D* makeSheet() {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kSheet, kSheet, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < kSheet; ++y) {
        for (int x = 0; x < kSheet; ++x) {
            int cell = (y / kFrame) * 4 + x / kFrame;
            float dx = float(x % kFrame) - 31.5f, dy = float(y % kFrame) - 31.5f;
            float r = std::sqrt(dx * dx + dy * dy);
            unsigned a = r < 26 ? 255 : r < 32 ? unsigned(255 * (32 - r) / 6) : 0;
            unsigned red = 40 + cell * 13, green = 255 - x % kFrame * 3, blue = 80 + y % kFrame * 2;
            pixels[y * (s->pitch / 4) + x] = a << 24 | red << 16 | green << 8 | blue;
        }
    }
    return Texture2D::createWithSurface(s);
}

// Column: plain sprites spread over the game's 25,800-unit water column, of which one screen
// is visible; the raw loop draws only the visible ones, so the ratio is the cost of culling.
enum class Kind { Plain, Scaled, Transformed, Flipped, Column };
constexpr float kColumnHeight = 25800;

struct Setup {
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<SdlRenderer> renderer;
    RefPtr<Scene> scene;
    RefPtr<Texture2D> sheet;
    SDL_Texture* texture = nullptr;
    // The raw loop's quads: copies, or turned copies (with their centres' angles).
    std::vector<SDL_Rect> src, dst;
    std::vector<SDL_FRect> turnedDst;
    std::vector<double> angles;
    std::vector<Color4B> colors;
};

// The sheet mirrored left to right, as a raw SDL2 program would make it once at load.
SDL_Texture* mirroredSheet(SDL_Renderer* renderer, Texture2D* sheet) {
    SDL_Surface* image = sheet->getSurface();
    std::vector<uint32_t> pixels(size_t(image->w) * image->h);
    for (int y = 0; y < image->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(image->pixels) +
                                                      y * image->pitch);
        std::reverse_copy(row, row + image->w, pixels.begin() + y * image->w);
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, image->w, image->h);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), image->w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

Setup build(int count, Kind kind) {
    Setup setup;
    Director::getInstance()->setFrameSize({float(kWidth), float(kHeight)});
    setup.device = RenderDevice::open({kWidth, kHeight, "bench", true, false});
    setup.renderer = std::make_unique<SdlRenderer>(setup.device->sdlRenderer());
    setup.sheet = makeSheet();
    setup.texture = kind == Kind::Flipped
                        ? mirroredSheet(setup.device->sdlRenderer(), setup.sheet.get())
                        : setup.sheet->deviceTexture(setup.device->sdlRenderer());
    setup.scene = Scene::create();
    unsigned seed = 12345;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        int cell = i % 16;
        Rect rect(float(cell % 4 * kFrame), float(cell / 4 * kFrame), kFrame, kFrame);
        Sprite* sprite = Sprite::createWithSpriteFrame(
            SpriteFrame::create(setup.sheet.get(), rect, false, {}, {kFrame, kFrame}));
        float height = kind == Kind::Column ? kColumnHeight : kHeight;
        sprite->setPosition(std::floor(next(0, kWidth)), std::floor(next(0, height)));
        if (kind == Kind::Scaled || kind == Kind::Transformed) {
            sprite->setScale(next(0.5f, 1.5f));
            sprite->setOpacity(uint8_t(next(128, 255)));
        }
        if (kind == Kind::Transformed) sprite->setRotation(next(1, 359));
        if (kind == Kind::Flipped) sprite->setFlippedX(true);
        setup.scene->addChild(sprite);

        // The same quad for the raw loop, in device pixels (y down).
        AffineTransform t = sprite->getNodeToWorldTransform();
        Vec2 corners[4] = {t.apply({0, 0}), t.apply({kFrame, 0}), t.apply({0, kFrame}),
                           t.apply({kFrame, kFrame})};
        Color4B color{255, 255, 255, sprite->getOpacity()};
        if (kind == Kind::Column && corners[0].y >= kHeight) continue;
        int u = int(rect.minX());
        if (kind == Kind::Flipped) u = kSheet - u - kFrame;
        setup.src.push_back({u, int(rect.minY()), kFrame, kFrame});
        setup.colors.push_back(color);
        if (kind == Kind::Transformed) {
            float size = kFrame * sprite->getScale();
            Vec2 centre = (corners[0] + corners[3]) * 0.5f;
            setup.turnedDst.push_back(
                {centre.x - size / 2, kHeight - centre.y - size / 2, size, size});
            setup.angles.push_back(sprite->getRotation());
        } else {
            // Each edge rounded to the nearest pixel, so that neighbours meet without a gap.
            auto edge = [](float v) { return int(std::round(v)); };
            int x0 = edge(corners[0].x), x1 = edge(corners[1].x);
            int y0 = edge(kHeight - corners[2].y), y1 = edge(kHeight - corners[0].y);
            setup.dst.push_back({x0, y0, x1 - x0, y1 - y0});
        }
    }
    return setup;
}

// Not inlined, so callgrind can count exactly the frame (--toggle-collect).
[[gnu::noinline]] void drawEngine(Setup& s) {
    s.renderer->beginFrame(Director::getInstance()->getWinSize());
    s.scene->visit(*s.renderer, DrawState{});
    s.renderer->endFrame();
    SDL_RenderFlush(s.device->sdlRenderer());
}

[[gnu::noinline]] void drawRaw(Setup& s) {
    SDL_Renderer* r = s.device->sdlRenderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (size_t i = 0; i < s.dst.size(); ++i) {
        SDL_SetTextureAlphaMod(s.texture, s.colors[i].a);
        SDL_RenderCopy(r, s.texture, &s.src[i], &s.dst[i]);
    }
    for (size_t i = 0; i < s.turnedDst.size(); ++i) {
        SDL_SetTextureAlphaMod(s.texture, s.colors[i].a);
        SDL_RenderCopyExF(r, s.texture, &s.src[i], &s.turnedDst[i], s.angles[i], nullptr,
                          SDL_FLIP_NONE);
    }
    SDL_RenderFlush(r);
}

double differingPixels(Setup& s) {
    drawEngine(s);
    FramePixels engineFrame = s.device->readPixels();
    drawRaw(s);
    return ::differingPixels(engineFrame, s.device->readPixels());
}

// The raw loop's own mirrored sheet goes with it; the engine's textures go with the device.
void release(Setup& s) {
    if (s.texture != s.sheet->deviceTexture(s.device->sdlRenderer())) {
        SDL_DestroyTexture(s.texture);
    }
    s.scene = nullptr;
    s.renderer.reset();
    s.device.reset();
    AutoreleasePool::drain();
}

void BM_Sprites(benchmark::State& state) {
    auto kind = static_cast<Kind>(state.range(1));
    Setup s = build(int(state.range(0)), kind);
    double differing = differingPixels(s);
    double engineTime = 0, rawTime = 0;
    unsigned drawCalls = 0;
    for (auto _ : state) {
        double e = seconds(drawEngine, s);
        drawCalls = s.renderer->getDrawCalls();
        rawTime += seconds(drawRaw, s);
        engineTime += e;
        state.SetIterationTime(e);
    }
    // The plain copies after, frames back to back as well: interleaved with the shipped
    // frames they would keep its copies of scaled sprites from being made.
    s.renderer->setPlainCopiesEnabled(true);
    double copiesTime = 0;
    for (int64_t i = 0; i < state.iterations(); ++i) copiesTime += seconds(drawEngine, s);
    s.renderer->setPlainCopiesEnabled(false);
    state.counters["ratio"] = engineTime / rawTime;
    state.counters["raw_ms"] = 1e3 * rawTime / double(state.iterations());
    state.counters["copies_vs_shipped"] = copiesTime / engineTime;
    state.counters["draw_calls"] = drawCalls;
    state.counters["differing_px"] = differing;
    release(s);
}

// Only the engine frame, for instruction counts under callgrind (no timing inside).
void BM_EngineOnly(benchmark::State& state) {
    Setup s = build(int(state.range(0)), static_cast<Kind>(state.range(1)));
    s.renderer->setPlainCopiesEnabled(state.range(2) != 0);
    for (auto _ : state) drawEngine(s);
    release(s);
}

void BM_RawOnly(benchmark::State& state) {
    Setup s = build(int(state.range(0)), static_cast<Kind>(state.range(1)));
    for (auto _ : state) drawRaw(s);
    release(s);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"sprites", "kind"});
    for (int kind : {int(Kind::Plain), int(Kind::Scaled), int(Kind::Transformed),
                     int(Kind::Flipped), int(Kind::Column)}) {
        for (int count : {250, 1000, 5000}) b->Args({count, kind});
    }
}

}  // namespace

BENCHMARK(BM_Sprites)->Apply(sizes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineOnly)
    ->ArgNames({"sprites", "kind", "copies"})
    ->ArgsProduct({{250, 1000}, {0, 1, 2, 3, 4}, {0, 1}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawOnly)
    ->ArgNames({"sprites", "kind"})
    ->ArgsProduct({{250, 1000}, {0, 1, 2, 3, 4}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
