#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FolderAssetReader.h"
#include "engine/FontCache.h"
#include "engine/Log.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

// Colours of the test sheet. "quad.png" is four 16 × 16 squares: kTopLeft, kTopRight,
// kBottomLeft, kBottomRight as seen upright; "rot.png" is the same picture stored turned
// clockwise; "red.png", "green.png" are solid; "trim.png" is a 16 × 16 red square trimmed from
// the top-right quarter of a 32 × 32 original.
inline constexpr engine::Color4B kTopLeft{255, 0, 0, 255};
inline constexpr engine::Color4B kTopRight{0, 255, 0, 255};
inline constexpr engine::Color4B kBottomLeft{0, 0, 255, 255};
inline constexpr engine::Color4B kBottomRight{255, 255, 0, 255};
inline constexpr engine::Color4B kRed{255, 0, 0, 255};
inline constexpr engine::Color4B kGreen{0, 255, 0, 255};

// Debian's fonts-dejavu-core: the test font, served as an asset, and the system font.
inline const std::string kFontFolder = "/usr/share/fonts/truetype/dejavu";
inline const std::string kFont = "DejaVuSans.ttf";

inline void fill(SDL_Surface* s, int x, int y, int w, int h, engine::Color4B c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

inline std::filesystem::path makeTempDir(const char* stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / stem).string() + "-XXXXXX";
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A 64 × 64 sheet "sheet.png" with its frame list "sheet.plist" (format 2) in dir.
inline void writeTestSheet(const std::filesystem::path& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    fill(s, 0, 0, 64, 64, {0, 0, 0, 0});
    fill(s, 0, 0, 32, 32, kRed);
    fill(s, 32, 0, 32, 32, kGreen);
    // quad.png at (0, 32), upright.
    fill(s, 0, 32, 16, 16, kTopLeft);
    fill(s, 16, 32, 16, 16, kTopRight);
    fill(s, 0, 48, 16, 16, kBottomLeft);
    fill(s, 16, 48, 16, 16, kBottomRight);
    // rot.png at (32, 32), turned clockwise: bottom-left comes to the top-left, and so on.
    fill(s, 32, 32, 16, 16, kBottomLeft);
    fill(s, 48, 32, 16, 16, kTopLeft);
    fill(s, 32, 48, 16, 16, kBottomRight);
    fill(s, 48, 48, 16, 16, kTopRight);
    IMG_SavePNG(s, (dir / "sheet.png").c_str());
    SDL_FreeSurface(s);

    auto frame = [](const char* name, const char* rect, const char* offset, bool rotated,
                    const char* source) {
        return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
               "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
               (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" + source +
               "</string></dict>\n";
    };
    writeText(dir / "sheet.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
              "<key>frames</key><dict>\n" +
                  frame("red.png", "{{0,0},{32,32}}", "{0,0}", false, "{32,32}") +
                  frame("green.png", "{{32,0},{32,32}}", "{0,0}", false, "{32,32}") +
                  frame("quad.png", "{{0,32},{32,32}}", "{0,0}", false, "{32,32}") +
                  frame("rot.png", "{{32,32},{32,32}}", "{0,0}", true, "{32,32}") +
                  frame("trim.png", "{{0,0},{16,16}}", "{8,8}", false, "{32,32}") +
                  "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                  "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>\n");
}

// Collects log lines while alive.
class LogCapture {
  public:
    LogCapture() {
        previous_ = engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(std::move(previous_)); }
    size_t countContaining(const std::string& part) const {
        size_t n = 0;
        for (const auto& line : lines) n += line.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

  private:
    engine::LogSink previous_;
};

// A headless 320 × 568 frame (half the design scale: 640 × 1136 design units) with the test
// sheet loaded; draws a scene and reads the pixels back. Assets are the files of a temporary
// folder (the sheet's, and whatever a test writes there) and the test font.
class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 320, kHeight = 568;

    void SetUp() override {
        director = engine::Director::getInstance();
        director->reset();
        director->setFrameSize({float(kWidth), float(kHeight)});
        device = engine::RenderDevice::open({kWidth, kHeight, "test", true, false});
        ASSERT_TRUE(device);
        renderer = std::make_unique<engine::SdlRenderer>(device->sdlRenderer());
        dir = makeTempDir("render-test");
        engine::FolderAssetReader::install({dir.string(), kFontFolder});
        engine::FontCache::getInstance()->setSystemFonts({kFontFolder + "/" + kFont});
        writeTestSheet(dir);
        sheet = "sheet.plist";
        ASSERT_EQ(5u, engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet));
        scene = engine::Scene::create();
    }

    void TearDown() override {
        scene = nullptr;
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AutoreleasePool::drain();
        renderer.reset();
        device.reset();
        director->setFrameSize({640, 1136});
        director->reset();
        engine::FontCache::getInstance()->clear();
        engine::setAssetReader(nullptr);
        std::filesystem::remove_all(dir);
    }

    // Draws the scene and reads the frame back.
    const engine::FramePixels& draw() {
        renderer->beginFrame(director->getWinSize());
        scene->visit(*renderer, engine::DrawState{});
        renderer->endFrame();
        pixels = device->readPixels();
        return pixels;
    }

    // The pixel under a point in design units (origin bottom-left).
    engine::Color4B at(float x, float y) const {
        float scale = director->getContentScale();
        return pixels.at(int(x * scale), int(float(kHeight) - y * scale));
    }

    engine::Director* director = nullptr;
    std::unique_ptr<engine::RenderDevice> device;
    std::unique_ptr<engine::SdlRenderer> renderer;
    std::filesystem::path dir;
    std::string sheet;
    engine::RefPtr<engine::Scene> scene;
    engine::FramePixels pixels;
};

// Colours agree within a small tolerance per channel (blending rounds).
inline ::testing::AssertionResult colorNear(engine::Color4B expected, engine::Color4B actual,
                                            int tolerance = 3) {
    auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (off(expected.r, actual.r) || off(expected.g, actual.g) || off(expected.b, actual.b)) {
        return ::testing::AssertionFailure()
               << "expected (" << int(expected.r) << "," << int(expected.g) << ","
               << int(expected.b) << ") got (" << int(actual.r) << "," << int(actual.g) << ","
               << int(actual.b) << ")";
    }
    return ::testing::AssertionSuccess();
}
