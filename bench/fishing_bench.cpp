// The fishing screen during a cast, on the real assets: the frame update, and the frame drawn
// by the compositor (as the window and headless runs draw it: the still water from its
// strips) with the water at the surface and at every 50 m down to 500 m, beside a raw SDL2
// loop on SDL's software renderer that draws the same quads (those the scene draws node by
// node and does not cull in that frame) the cheapest way SDL offers: opaque quads copied
// without blending, and every upright quad drawn at another size than its texels' or tinted
// (the walls and depth markers with their opacity, the tiles and backgrounds on the larger
// devices, the fish) from a copy made at its size, with its colour, outside the timing, as a
// program that scales its pictures to the device once would. --size WxH sets the device
// (default 640x1136).
// Counters: fish, shadows, bubbles = the population in the column; casts = the casts the update
// run went through; quads, culled = the compositor's counts per frame (mean), max_quads = the
// most in one frame; ratio = engine time / raw time; raw_ms; raw_calls = the raw loop's SDL draw
// calls per frame; over_12 = pixels where the engine's frame and the raw loop's differ by more
// than 12 in a channel, max_diff = the largest difference of one channel.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>
#include "FrameComparison.h"
#include "GameBenchMain.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/Promotion.h"
#include "data/Utils.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/FolderAssetReader.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/PixmanRenderer.h"
#include "engine/Random.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "game/FishSprite.h"
#include "game/GameScene.h"
#include "game/WaterBackground.h"

using namespace engine;

namespace {

int kWidth = 640, kHeight = 1136;
constexpr float kFrame = 1.0f / 60;

void frames(int count) {
    for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop(kFrame);
}

void loadSheetsOnce() {
    static bool loaded = false;
    if (loaded) return;
    for (int i = 0; i <= 6; ++i) {
        std::string base = "main-" + std::to_string(i);
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(base + ".plist", base + ".webp");
    }
    loaded = true;
}

// The real assets, a fresh store in a temporary folder, a seeded random source, a virtual
// clock and the fishing screen with the intro skipped.
class FishingScreen {
  public:
    FishingScreen() {
        dataDir_ =
            std::filesystem::temp_directory_path() / ("fishing-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        engine::FolderAssetReader::install({FISHING_ASSET_DIR});
        FileUtils::shared().setWritablePath(dataDir_.string());
        KeyValueStore::purgeShared();
        Utils::purgeUtils();
        Random::shared().seed(1234);
        Clock::shared().useVirtual(1'800'000'000.0);
        Director* director = Director::getInstance();
        director->reset();
        director->setFrameSize({float(kWidth), float(kHeight)});
        director->setDesignResolutionSize(640, 1136);  // fixed width, as the game sets it
        loadSheetsOnce();
        KeyValueStore::shared().setInt("saved_accept", 1);  // no terms dialog over the boat
        setPromotionAddress("");                            // and no server to ask
        Scene* screen = GameScene::createScene();
        director->runWithScene(screen);
        frames(1);
        game = static_cast<GameScene*>(screen->getChildByTag(GameScene::kLayerTag));
        if (!game || !game->water()) return;
        tap({320, 600});  // skips the intro
    }
    ~FishingScreen() {
        Director::getInstance()->reset();
        Utils::purgeUtils();
        KeyValueStore::purgeShared();
        AutoreleasePool::drain();
        std::filesystem::remove_all(dataDir_);
    }
    FishingScreen(const FishingScreen&) = delete;
    FishingScreen& operator=(const FishingScreen&) = delete;

    bool ready() const { return game && game->water() && game->state() == GameScene::kReady; }

    void tap(Vec2 p) {
        EventDispatcher& events = Director::getInstance()->getEventDispatcher();
        events.dispatchTouch(TouchPhase::Began, 0, p);
        frames(1);
        events.dispatchTouch(TouchPhase::Ended, 0, p);
        frames(12);  // past the double-tap guard
    }

    // A fresh cast (a new population); returns once the hook is in the water.
    void cast() {
        if (game->state() != GameScene::kReady) game->changeState(GameScene::kReady);
        game->changeState(GameScene::kCasting);
        for (int i = 0; i < 120 && !game->hook()->isVisible(); ++i) frames(1);
    }

    void reportPopulation(benchmark::State& state) const {
        int fish = 0, shadows = 0, bubbles = 0;
        for (Node* child : game->water()->getChildren()) {
            if (auto* object = dynamic_cast<FishSprite*>(child)) {
                (object->uncatchable ? shadows : fish)++;
            } else if (auto* sprite = dynamic_cast<Sprite*>(child)) {
                bubbles += sprite->getSpriteFrameName().starts_with("bubble");
            }
        }
        state.counters["fish"] = fish;
        state.counters["shadows"] = shadows;
        state.counters["bubbles"] = bubbles;
    }

    GameScene* game = nullptr;

  private:
    std::filesystem::path dataDir_;
};

// The engine's frame update during casts: the descent and the ascent with catching. A cast
// that ends is replaced by a new one outside the measurement.
void BM_CastUpdate(benchmark::State& state) {
    FishingScreen screen;
    if (!screen.ready()) {
        state.SkipWithError("the fishing screen did not reach the Ready state");
        return;
    }
    GameScene* game = screen.game;
    screen.cast();
    screen.reportPopulation(state);
    Director* director = Director::getInstance();
    int casts = 1;
    for (auto _ : state) {
        if (game->state() != GameScene::kCasting && game->state() != GameScene::kReeling) {
            state.PauseTiming();
            screen.cast();
            ++casts;
            state.ResumeTiming();
        }
        director->mainLoop(kFrame);
    }
    state.counters["casts"] = casts;
}

void labelsIn(Node* node, std::vector<Label*>& out) {
    if (auto* label = dynamic_cast<Label*>(node)) out.push_back(label);
    for (Node* child : node->getChildren()) labelsIn(child, out);
}

// Casts, catches and collects with the heads-up display, each frame's labels brought up to date
// as a draw would: counts the labels that had to be rendered again though their text was the
// same as in the frame before (there should be none), beside those whose text changed.
void BM_HudLabels(benchmark::State& state) {
    FishingScreen screen;
    if (!screen.ready()) {
        state.SkipWithError("the fishing screen did not reach the Ready state");
        return;
    }
    GameScene* game = screen.game;
    Director* director = Director::getInstance();
    std::vector<Label*> labels;
    std::unordered_map<Label*, std::string> lastText, nowText;
    long sameTextRenders = 0, changedRenders = 0, collects = 0;
    screen.cast();
    for (auto _ : state) {
        if (game->state() == GameScene::kReady) screen.cast();
        if (game->openRewardDialog()) {
            Utils::sharedUtils()->lastClickTime = 0;
            game->menuPressed(nullptr, 31);
            ++collects;
        }
        director->mainLoop(kFrame);
        labels.clear();
        labelsIn(director->getRunningScene(), labels);
        for (Label* label : labels) {
            auto seen = lastText.find(label);
            if (!label->isRendered()) {
                const bool same = seen != lastText.end() && seen->second == label->getString();
                (same ? sameTextRenders : changedRenders)++;
                label->getTexture();  // renders it, as the frame's draw would
            }
            nowText[label] = label->getString();
        }
        // Only labels of the last frame: a new label may take a freed one's address.
        lastText.swap(nowText);
        nowText.clear();
    }
    state.counters["rerendered_same_text"] = static_cast<double>(sameTextRenders);
    state.counters["rendered_changed"] = static_cast<double>(changedRenders);
    state.counters["collects"] = static_cast<double>(collects);
}

// One frame as a plain SDL2 program would draw it: every quad the engine drew, in order, with
// the same textures (flipped quads from the same mirrored copies), clips and blend modes.
struct RawOp {
    enum Kind { Copy, Fill, Geometry, Clip } kind = Copy;
    SDL_Texture* texture = nullptr;
    SDL_Rect src{}, dst{};  // Copy: texels and pixels; Fill: pixels; Clip: the clip
    bool unclipped = false;
    SDL_Color color{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
};

struct RawFrame {
    std::vector<RawOp> ops;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;  // relative to the op's first vertex
    int drawCalls = 0;

    void clear() {
        ops.clear();
        vertices.clear();
        indices.clear();
        drawCalls = 0;
    }
};

// Each edge rounded to the nearest pixel, so that quads side by side meet without a gap.
SDL_Rect pixelRect(const Vec2 d[4]) {
    int x0 = int(std::round(std::min(d[0].x, d[1].x))),
        x1 = int(std::round(std::max(d[0].x, d[1].x)));
    int y0 = int(std::round(std::min(d[0].y, d[2].y))),
        y1 = int(std::round(std::max(d[0].y, d[2].y)));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Forwards everything to the engine's SdlRenderer and writes down, as raw SDL operations, each
// quad that it actually drew (its quad count grew), so the raw loop draws what is visible.
class RecordingRenderer : public Renderer {
  public:
    RecordingRenderer(SdlRenderer& inner, RawFrame& frame) : inner_(inner), frame_(frame) {}

    void begin(Size winSize) {
        frame_.clear();
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(inner_.sdlRenderer(), &width, &height);
        scale_ = winSize.width > 0 ? float(width) / winSize.width : 1.0f;
        outputHeight_ = float(height);
        blend_ = SDL_BLENDMODE_BLEND;
    }

    void drawTexturedQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4],
                          Color4B color) override {
        unsigned before = inner_.getQuadCount();
        inner_.drawTexturedQuad(texture, corners, uv, color);
        if (inner_.getQuadCount() != before) recordTextured(texture, corners, uv, color);
    }

    void drawStillQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4],
                       Color4B color) override {
        unsigned before = inner_.getQuadCount();
        inner_.drawStillQuad(texture, corners, uv, color);
        if (inner_.getQuadCount() != before) recordTextured(texture, corners, uv, color);
    }

    // The raw loop copies it without blending too.
    void drawOpaqueQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4]) override {
        unsigned before = inner_.getQuadCount();
        inner_.drawOpaqueQuad(texture, corners, uv);
        if (inner_.getQuadCount() != before) {
            recordTextured(texture, corners, uv, {255, 255, 255, 255}, SDL_BLENDMODE_NONE);
        }
    }

    void recordTextured(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4], Color4B color,
                        SDL_BlendMode blend = SDL_BLENDMODE_BLEND) {
        Vec2 d[4];
        toDevice(corners, d);
        SDL_Color tint{color.r, color.g, color.b, color.a};
        bool transposed = uv[0].x == uv[1].x;
        if (isUpright(d) && !transposed) {
            bool mirrorX = (d[1].x - d[0].x) * (uv[1].x - uv[0].x) < 0;
            bool mirrorY = (d[0].y - d[2].y) * (uv[0].y - uv[2].y) < 0;
            int mirror = (mirrorX ? Texture2D::kMirrorX : 0) | (mirrorY ? Texture2D::kMirrorY : 0);
            float w = float(texture->getPixelsWide()), h = float(texture->getPixelsHigh());
            float u0 = std::min(uv[0].x, uv[1].x), u1 = std::max(uv[0].x, uv[1].x);
            float v0 = std::min(uv[0].y, uv[2].y), v1 = std::max(uv[0].y, uv[2].y);
            if (mirrorX) std::tie(u0, u1) = std::pair(w - u1, w - u0);
            if (mirrorY) std::tie(v0, v1) = std::pair(h - v1, h - v0);
            RawOp op;
            op.kind = RawOp::Copy;
            op.texture = texture->deviceTexture(inner_.sdlRenderer(), mirror);
            op.src = {int(u0), int(v0), int(u1 - u0), int(v1 - v0)};
            op.dst = pixelRect(d);
            op.color = tint;
            op.blend = blend_ == SDL_BLENDMODE_BLEND ? blend : blend_;
            push(op);
            return;
        }
        float invW = 1.0f / float(texture->getPixelsWide());
        float invH = 1.0f / float(texture->getPixelsHigh());
        SDL_FPoint normalized[4];
        for (int i = 0; i < 4; ++i) normalized[i] = {uv[i].x * invW, uv[i].y * invH};
        pushGeometry(texture->deviceTexture(inner_.sdlRenderer()), d, normalized, tint, transposed);
    }

    void drawSolidQuad(const Vec2 corners[4], Color4B color) override {
        unsigned before = inner_.getQuadCount();
        inner_.drawSolidQuad(corners, color);
        if (inner_.getQuadCount() == before) return;
        Vec2 d[4];
        toDevice(corners, d);
        SDL_Color tint{color.r, color.g, color.b, color.a};
        if (!isUpright(d)) {
            pushGeometry(nullptr, d, nullptr, tint, false);
            return;
        }
        RawOp op;
        op.kind = RawOp::Fill;
        op.dst = pixelRect(d);
        op.color = tint;
        op.blend = color.a == 255 && blend_ == SDL_BLENDMODE_BLEND ? SDL_BLENDMODE_NONE : blend_;
        push(op);
    }

    void pushClip(const Rect& worldRect) override {
        inner_.pushClip(worldRect);
        recordClip();
    }
    void popClip() override {
        inner_.popClip();
        recordClip();
    }
    Rect visibleRect() const override { return inner_.visibleRect(); }
    void setBlendMode(BlendMode mode) override {
        inner_.setBlendMode(mode);
        blend_ = mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    }
    BlendMode blendMode() const override { return inner_.blendMode(); }

  private:
    void toDevice(const Vec2 corners[4], Vec2 d[4]) const {
        for (int i = 0; i < 4; ++i) {
            d[i] = {corners[i].x * scale_, outputHeight_ - corners[i].y * scale_};
        }
    }

    void push(const RawOp& op) {
        frame_.ops.push_back(op);
        frame_.drawCalls += op.kind != RawOp::Clip;
    }

    void pushGeometry(SDL_Texture* texture, const Vec2 d[4], const SDL_FPoint* uv, SDL_Color c,
                      bool transposed) {
        RawOp op;
        op.kind = RawOp::Geometry;
        op.texture = texture;
        op.color = c;
        op.blend = blend_;
        op.firstVertex = int(frame_.vertices.size());
        op.firstIndex = int(frame_.indices.size());
        for (int i = 0; i < 4; ++i) {
            frame_.vertices.push_back({{d[i].x, d[i].y}, c, uv ? uv[i] : SDL_FPoint{0, 0}});
        }
        if (transposed) {
            // Two triangles of an upright rectangle become a copy, which cannot turn the
            // texture: a fan around the centre keeps them triangles.
            SDL_FPoint centre{(uv[0].x + uv[3].x) / 2, (uv[0].y + uv[3].y) / 2};
            frame_.vertices.push_back({{(d[0].x + d[3].x) / 2, (d[0].y + d[3].y) / 2}, c, centre});
            for (int k : {0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4}) frame_.indices.push_back(k);
        } else {
            for (int k : {0, 1, 2, 2, 1, 3}) frame_.indices.push_back(k);
        }
        op.vertexCount = int(frame_.vertices.size()) - op.firstVertex;
        op.indexCount = int(frame_.indices.size()) - op.firstIndex;
        push(op);
    }

    void recordClip() {
        RawOp op;
        op.kind = RawOp::Clip;
        op.unclipped = !SDL_RenderIsClipEnabled(inner_.sdlRenderer());
        SDL_RenderGetClipRect(inner_.sdlRenderer(), &op.dst);
        push(op);
    }

    SdlRenderer& inner_;
    RawFrame& frame_;
    float scale_ = 1, outputHeight_ = 0;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
};

// A quad's copy at its size, as a raw program would make it once at load.
struct SizedCopy {
    SDL_Texture* source;
    SDL_Rect src;
    int width, height;
    SDL_Color color;
    SDL_Texture* texture;
};

struct RenderSetup {
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<PixmanRenderer> compositor;
    SDL_Surface* frame = nullptr;
    RawFrame raw;
    std::vector<SizedCopy> copies;

    ~RenderSetup() {
        for (SizedCopy& copy : copies) SDL_DestroyTexture(copy.texture);
        compositor.reset();
        if (frame) SDL_FreeSurface(frame);
    }
};

SDL_Texture* sizedCopy(RenderSetup& s, const RawOp& op) {
    for (const SizedCopy& copy : s.copies) {
        if (copy.source == op.texture && copy.width == op.dst.w && copy.height == op.dst.h &&
            std::memcmp(&copy.src, &op.src, sizeof op.src) == 0 &&
            std::memcmp(&copy.color, &op.color, sizeof op.color) == 0) {
            return copy.texture;
        }
    }
    SDL_Renderer* r = s.device->sdlRenderer();
    SDL_Texture* texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             op.dst.w, op.dst.h);
    if (!texture) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, texture);
    SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
    SDL_SetTextureAlphaMod(op.texture, op.color.a);
    SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, op.texture, &op.src, nullptr);
    SDL_SetRenderTarget(r, previous);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    s.copies.push_back({op.texture, op.src, op.dst.w, op.dst.h, op.color, texture});
    return texture;
}

// The recorded frame's stretched or tinted copies from copies made at their size.
void useSizedCopies(RenderSetup& s) {
    for (RawOp& op : s.raw.ops) {
        bool stretched = op.src.w != op.dst.w || op.src.h != op.dst.h;
        bool tinted =
            op.color.r != 255 || op.color.g != 255 || op.color.b != 255 || op.color.a != 255;
        if (op.kind != RawOp::Copy || !(stretched || tinted)) continue;
        if (SDL_Texture* copy = sizedCopy(s, op)) {
            op.texture = copy;
            op.src = {0, 0, op.dst.w, op.dst.h};
            op.color = {255, 255, 255, 255};
        }
    }
}

// Not inlined, so callgrind can count exactly the frame (--toggle-collect).
[[gnu::noinline]] void drawEngine(RenderSetup& s) {
    s.compositor->render(*Director::getInstance());
}

[[gnu::noinline]] void drawRaw(RenderSetup& s) {
    SDL_Renderer* r = s.device->sdlRenderer();
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const RawOp& op : s.raw.ops) {
        switch (op.kind) {
            case RawOp::Copy:
                SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
                SDL_SetTextureAlphaMod(op.texture, op.color.a);
                SDL_SetTextureBlendMode(op.texture, op.blend);
                SDL_RenderCopy(r, op.texture, &op.src, &op.dst);
                break;
            case RawOp::Fill:
                SDL_SetRenderDrawBlendMode(r, op.blend);
                SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
                SDL_RenderFillRect(r, &op.dst);
                break;
            case RawOp::Geometry:
                if (op.texture) {
                    SDL_SetTextureColorMod(op.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(op.texture, 255);
                    SDL_SetTextureBlendMode(op.texture, op.blend);
                } else {
                    SDL_SetRenderDrawBlendMode(r, op.blend);
                }
                SDL_RenderGeometry(r, op.texture, &s.raw.vertices[size_t(op.firstVertex)],
                                   op.vertexCount, &s.raw.indices[size_t(op.firstIndex)],
                                   op.indexCount);
                break;
            case RawOp::Clip:
                SDL_RenderSetClipRect(r, op.unclipped ? nullptr : &op.dst);
                break;
        }
    }
    s.device->present();
}

void record(RenderSetup& s) {
    Director* director = Director::getInstance();
    RecordingRenderer recorder(*s.renderer, s.raw);
    recorder.begin(director->getWinSize());
    s.renderer->beginFrame(director->getWinSize());
    director->drawScene(recorder);
    s.renderer->endFrame();
    s.device->present();
    useSizedCopies(s);
}

struct Difference {
    double pixels = 0;
    int largest = 0;
};

Difference compareWithRaw(RenderSetup& s) {
    record(s);
    drawEngine(s);
    FramePixels engineFrame = RenderDevice::pixelsOf(s.frame);
    drawRaw(s);
    FramePixels rawFrame = s.device->readPixels();
    Difference d;
    for (size_t i = 0; i < engineFrame.argb.size() && i < rawFrame.argb.size(); ++i) {
        int worst = 0;
        for (int shift : {0, 8, 16, 24}) {
            int a = int(engineFrame.argb[i] >> shift & 0xFF),
                b = int(rawFrame.argb[i] >> shift & 0xFF);
            worst = std::max(worst, std::abs(a - b));
        }
        d.largest = std::max(d.largest, worst);
        d.pixels += worst > 12;
    }
    return d;
}

// The frame drawn during a cast with the water held at one depth (in meters; 0: the surface,
// the water at rest) while the fish and bubbles keep moving; each iteration first advances one
// frame and records its quads, unmeasured.
void BM_CastRender(benchmark::State& state) {
    FishingScreen screen;
    if (!screen.ready()) {
        state.SkipWithError("the fishing screen did not reach the Ready state");
        return;
    }
    GameScene* game = screen.game;
    screen.cast();
    // Held still: the cast stays in its descent, so nothing is caught and the state holds.
    game->water()->stopAllActions();
    auto meters = float(state.range(0));
    game->water()->setPositionY(meters == 0 ? game->waterRestY() : game->water()->getY(meters));
    screen.reportPopulation(state);

    RenderSetup s;
    s.device = RenderDevice::open({kWidth, kHeight, "bench", true, false});
    if (!s.device) {
        state.SkipWithError("no offscreen render device");
        return;
    }
    s.renderer = std::make_unique<SdlRenderer>(s.device->sdlRenderer());
    s.frame = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    s.compositor = std::make_unique<PixmanRenderer>();
    s.compositor->setTarget(s.frame);
    frames(1);
    // Twice: the first frame at a depth composes and bakes what it shows.
    compareWithRaw(s);
    Difference difference = compareWithRaw(s);

    double engineTime = 0, rawTime = 0;
    double quads = 0, culled = 0, rawCalls = 0, maxQuads = 0;
    for (auto _ : state) {
        frames(1);
        record(s);
        double e = seconds(drawEngine, s);
        quads += s.compositor->getQuadCount();
        culled += s.compositor->getCulledCount();
        maxQuads = std::max(maxQuads, double(s.compositor->getQuadCount()));
        rawCalls += s.raw.drawCalls;
        rawTime += seconds(drawRaw, s);
        engineTime += e;
        state.SetIterationTime(e);
    }
    double n = double(state.iterations());
    state.counters["ratio"] = engineTime / rawTime;
    state.counters["raw_ms"] = 1e3 * rawTime / n;
    state.counters["quads"] = quads / n;
    state.counters["max_quads"] = maxQuads;
    state.counters["culled"] = culled / n;
    state.counters["raw_calls"] = rawCalls / n;
    state.counters["over_12"] = difference.pixels;
    state.counters["max_diff"] = difference.largest;
}

}  // namespace

BENCHMARK(BM_CastUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HudLabels)->Unit(benchmark::kMillisecond)->Iterations(3600);
BENCHMARK(BM_CastRender)
    ->ArgName("meters")
    ->DenseRange(0, 500, 50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // --size WxH (or --size=WxH), taken out before the benchmark library reads the rest.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        if (arg == "--size" && i + 1 < argc) {
            value = argv[++i];
        } else if (arg.starts_with("--size=")) {
            value = arg.substr(7);
        } else {
            rest.push_back(argv[i]);
            continue;
        }
        if (std::sscanf(value.c_str(), "%dx%d", &kWidth, &kHeight) != 2 || kWidth <= 0 ||
            kHeight <= 0) {
            std::fprintf(stderr, "fishing_bench: --size WxH, not '%s'\n", value.c_str());
            return 1;
        }
    }
    int count = int(rest.size());
    return runGameBenchmarks(count, rest.data());
}
