// Parts of an image decoded on their own, and a sheet no screen has shown yet drawn from them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <webp/encode.h>

#include <array>
#include <filesystem>

#include "RenderFixture.h"
#include "engine/Assets.h"
#include "engine/ImageDecoder.h"
#include "engine/PixmanRenderer.h"
#include "engine/RenderDevice.h"
#include "engine/SdlRenderer.h"
#include "engine/Texture2D.h"

using namespace engine;

namespace {

// Colour and alpha that change from pixel to pixel, so that a part decoded from the wrong rows
// or with the colour planes shifted by one shows.
SDL_Surface* busyImage(int width, int height) {
    SDL_Surface* image =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < width; ++x) {
            uint32_t a = (x * 7 + y * 3) % 256, r = (x * 13) % 256, g = (y * 11) % 256,
                     b = ((x ^ y) * 5) % 256;
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return image;
}

// As the game's sheets are: lossy colour with an alpha plane.
std::string lossyWebp(SDL_Surface* image) {
    uint8_t* encoded = nullptr;
    size_t size = WebPEncodeBGRA(static_cast<const uint8_t*>(image->pixels), image->w, image->h,
                                 image->pitch, 80, &encoded);
    std::string bytes(reinterpret_cast<char*>(encoded), size);
    WebPFree(encoded);
    return bytes;
}

std::string png(SDL_Surface* image, const std::filesystem::path& dir) {
    std::filesystem::path path = dir / "busy.png";
    IMG_SavePNG(image, path.c_str());
    std::string bytes;
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return bytes;
}

// How many pixels of part differ from whole's at (x, y).
int differingPixels(SDL_Surface* whole, SDL_Surface* part, int x, int y) {
    int differing = 0;
    for (int row = 0; row < part->h; ++row) {
        const auto* got = static_cast<const uint32_t*>(part->pixels) + row * (part->pitch / 4);
        const auto* want =
            static_cast<const uint32_t*>(whole->pixels) + (y + row) * (whole->pitch / 4) + x;
        for (int column = 0; column < part->w; ++column) differing += got[column] != want[column];
    }
    return differing;
}

}  // namespace

TEST(ImagePart, APartHasThePixelsTheWholeImageHasThere) {
    std::filesystem::path dir = makeTempDir("image-part");
    SDL_Surface* source = busyImage(96, 80);
    struct Format {
        const char* name;
        std::string bytes;
    } formats[] = {{"lossy WebP", lossyWebp(source)}, {"PNG", png(source, dir)}};
    SDL_FreeSurface(source);
    struct Part {
        int x, y, width, height;
    } parts[] = {
        {0, 0, 96, 80},    // all of it
        {3, 5, 17, 9},     // odd corner: WebP crops from even ones
        {2, 4, 20, 10},    // even corner
        {79, 69, 17, 11},  // against the right and bottom edges
        {95, 0, 1, 1},     // one pixel
    };
    for (const Format& format : formats) {
        SDL_Surface* whole = decodeImage(format.bytes, "busy");
        ASSERT_NE(whole, nullptr) << format.name;
        for (const Part& p : parts) {
            SCOPED_TRACE(std::string(format.name) + " part at " + std::to_string(p.x) + "," +
                         std::to_string(p.y));
            SDL_Surface* part = decodeImagePart(format.bytes, "busy", p.x, p.y, p.width, p.height);
            ASSERT_NE(part, nullptr);
            ASSERT_EQ(part->w, p.width);
            ASSERT_EQ(part->h, p.height);
            EXPECT_EQ(differingPixels(whole, part, p.x, p.y), 0);
            SDL_FreeSurface(part);
        }
        SDL_FreeSurface(whole);
    }
    std::filesystem::remove_all(dir);
}

TEST(ImagePart, APartOutsideTheImageIsRefusedWithALogLine) {
    SDL_Surface* source = busyImage(32, 32);
    std::string bytes = lossyWebp(source);
    SDL_FreeSurface(source);
    LogCapture log;
    for (auto [x, y, width, height] : {std::array{30, 0, 4, 4}, std::array{0, -1, 4, 4},
                                       std::array{0, 0, 0, 4}, std::array{0, 30, 4, 4}}) {
        EXPECT_EQ(decodeImagePart(bytes, "small.webp", x, y, width, height), nullptr);
    }
    EXPECT_EQ(log.countContaining("in image 'small.webp' (32 x 32)"), 4u);
}

// A sheet of 256 × 256 no screen has shown: both backends draw a small part of it from that
// part alone and a large part from the whole sheet, the same pixels either way.
class DeferredSheet : public ::testing::Test {
  protected:
    static constexpr int kSide = 256;

    void SetUp() override {
        dir = makeTempDir("deferred-sheet");
        FolderAssetReader::install({dir.string()});
        SDL_Surface* image = busyImage(kSide, kSide);
        writeText(dir / "sheet.webp", lossyWebp(image));
        SDL_FreeSurface(image);
        target = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
        compositor.setTarget(target);
        device = RenderDevice::open({kSide, kSide, "test", true, false});
        ASSERT_TRUE(device);
        sdl = std::make_unique<SdlRenderer>(device->sdlRenderer());
    }
    void TearDown() override {
        sdl.reset();
        device.reset();
        SDL_FreeSurface(target);
        AutoreleasePool::drain();
        setAssetReader(nullptr);
        std::filesystem::remove_all(dir);
    }

    // A square of texels [x, x + side) on both axes, drawn at the same place on the screen,
    // flipped left to right when asked.
    struct Part {
        int x, y, side;
        bool flipped = false;
    };

    // The parts, in one frame.
    std::vector<uint32_t> draw(bool compositing, Texture2D* sheet, const std::vector<Part>& parts) {
        Renderer& renderer = compositing ? static_cast<Renderer&>(compositor) : *sdl;
        if (compositing) {
            compositor.beginFrame({float(kSide), float(kSide)});
        } else {
            sdl->beginFrame({float(kSide), float(kSide)});
        }
        for (const Part& p : parts) {
            float top = float(kSide - p.y), bottom = top - float(p.side);
            float left = float(p.x), right = float(p.x + p.side);
            if (p.flipped) std::swap(left, right);
            Vec2 corners[4] = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
            Vec2 uv[4] = {{float(p.x), float(p.y + p.side)},
                          {float(p.x + p.side), float(p.y + p.side)},
                          {float(p.x), float(p.y)},
                          {float(p.x + p.side), float(p.y)}};
            renderer.drawTexturedQuad(sheet, corners, uv, {255, 255, 255, 255});
        }
        if (!compositing) {
            sdl->endFrame();
            return device->readPixels().argb;
        }
        compositor.endFrame();
        const auto* pixels = static_cast<const uint32_t*>(target->pixels);
        return {pixels, pixels + kSide * kSide};
    }

    std::filesystem::path dir;
    SDL_Surface* target = nullptr;
    PixmanRenderer compositor;
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<SdlRenderer> sdl;
};

TEST_F(DeferredSheet, ASmallPartIsDrawnFromItselfAndALargeOneFromTheWholeSheet) {
    struct Frame {
        std::vector<Part> parts;
        bool stillDeferred;
    };
    const std::vector<std::vector<Frame>> runs = {
        {
            {{{37, 101, 20}}, true},     // 1/164 of the sheet
            {{{0, 0, 64, true}}, true},  // 1/16, flipped
            {{{100, 90, 65}}, false},    // over 1/16: the sheet is decoded whole
            {{{37, 101, 20}}, false},
        },
        // The sheet decoded whole in the frame that drew a part of it before.
        {{{{37, 101, 20}, {100, 90, 65}}, false}},
    };
    for (bool compositing : {true, false}) {
        for (const std::vector<Frame>& run : runs) {
            RefPtr<Texture2D> decoded = Texture2D::createWithFile("sheet.webp");
            RefPtr<Texture2D> deferred = Texture2D::createDeferred("sheet.webp");
            ASSERT_TRUE(decoded && deferred);
            for (const Frame& frame : run) {
                SCOPED_TRACE(std::string(compositing ? "compositor" : "SDL") + ", part at " +
                             std::to_string(frame.parts[0].x) + "," +
                             std::to_string(frame.parts[0].y));
                std::vector<uint32_t> want = draw(compositing, decoded.get(), frame.parts);
                EXPECT_EQ(draw(compositing, deferred.get(), frame.parts), want);
                EXPECT_EQ(deferred->isDeferred(), frame.stillDeferred);
            }
        }
    }
}
