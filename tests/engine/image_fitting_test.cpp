/*
 * Encodes made-up pictures in memory as PNG, JPEG and WebP, and checks the size, colours and log
 * lines that decodeImageFitting gives for them. A Picture is the common source: pngOf, jpegOf and
 * webpOf turn its rows into file bytes, the decoder turns these into an SDL surface, and pixelAt
 * and near compare chosen pixels. The last test sends a decoded surface through encodePng and
 * decodes it again. The tests free each surface they get.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <webp/encode.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/ImageFitting.h"
#include "engine/PngEncoder.h"
#include "tests/engine/CapturedLog.h"

using namespace engine;

namespace {

// A picture in BGRA bytes, made pixel by pixel.
struct Picture {
    int width, height;
    std::vector<uint8_t> bgra;
    Picture(int w, int h, const std::function<uint32_t(int x, int y)>& argb)
        : width(w), height(h), bgra(size_t(w) * h * 4) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint32_t c = argb(x, y);
                uint8_t* p = &bgra[(size_t(y) * w + x) * 4];
                // Takes 0xAARRGGBB apart into blue, green, red, alpha: 0xffff0000 becomes 00 00 ff
                // ff. The encoders below are told to expect this order.
                p[0] = c & 0xff, p[1] = (c >> 8) & 0xff, p[2] = (c >> 16) & 0xff, p[3] = c >> 24;
            }
        }
    }
    const uint8_t* row(int y) const { return &bgra[size_t(y) * width * 4]; }
};

void appendTo(png_structp png, png_bytep data, png_size_t count) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), count);
}

std::string pngOf(const Picture& picture, bool interlaced) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendTo, nullptr);
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    // Seven passes for Adam7, one otherwise. Each pass is given all the rows again, and libpng
    // picks the pixels that belong to it.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < picture.height; ++y) png_write_row(png, picture.row(y));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string jpegOf(const Picture& picture, bool progressive) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    // Starting from null and zero, the library allocates the buffer itself. Both variables are
    // final only after jpeg_finish_compress, and the buffer is then the caller's to free.
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = picture.width;
    info.image_height = picture.height;
    info.input_components = 4;
    // A libjpeg-turbo extension for four-byte pixels; alpha is ignored. It has to be set before
    // jpeg_set_defaults, which picks the file's colour space from it.
    info.in_color_space = JCS_EXT_BGRA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(picture.row(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<char*>(bytes), size);
    std::free(bytes);
    return out;
}

std::string webpOf(const Picture& picture, bool lossless) {
    uint8_t* bytes = nullptr;
    const size_t size = lossless ? WebPEncodeLosslessBGRA(picture.bgra.data(), picture.width,
                                                          picture.height, picture.width * 4, &bytes)
                                 : WebPEncodeBGRA(picture.bgra.data(), picture.width,
                                                  picture.height, picture.width * 4, 90, &bytes);
    std::string out(reinterpret_cast<char*>(bytes), size);
    WebPFree(bytes);
    return out;
}

uint32_t pixelAt(const SDL_Surface* image, int x, int y) {
    // The pitch is in bytes and may exceed width times 4, so a row is pitch / 4 pixels long. This
    // holds for 32-bit surfaces alone, and the tests read the value as 0xAARRGGBB.
    return static_cast<const uint32_t*>(image->pixels)[y * image->pitch / 4 + x];
}

::testing::AssertionResult near(uint32_t expected, uint32_t actual, int tolerance) {
    // Compares byte by byte, since one step in a high channel would be a huge difference between
    // whole numbers. With tolerance 1, 0x80ff0000 matches 0x7ffe0000.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = int((expected >> shift) & 0xff), b = int((actual >> shift) & 0xff);
        if (std::abs(a - b) > tolerance) {
            return ::testing::AssertionFailure()
                   << std::hex << "expected " << expected << ", got " << actual;
        }
    }
    return ::testing::AssertionSuccess();
}

constexpr uint32_t kRed = 0xffff0000, kBlue = 0xff0000ff;

TEST(ImageFittingTest, EachFormatIsShrunkToTheSizeItIsShownAtAsItIsDecoded) {
    // Red on the left, blue on the right, 400 x 200: shown at 180 x 90.
    const Picture halves(400, 200, [](int x, int) { return x < 200 ? kRed : kBlue; });
    struct Case {
        const char* name;
        std::string bytes;
        int tolerance;
    };
    const Case cases[] = {
        {"png", pngOf(halves, false), 0},          {"interlaced png", pngOf(halves, true), 0},
        {"jpeg", jpegOf(halves, false), 24},       {"progressive jpeg", jpegOf(halves, true), 24},
        {"lossy webp", webpOf(halves, false), 24}, {"lossless webp", webpOf(halves, true), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 180 of 400 is a scale of 0.45, so 200 rows become 90. The colour border falls at column
        // 90; the samples at 40 and 140 keep clear of it, as scaling and lossy coding may blend
        // colours there.
        SDL_Surface* shown = decodeImageFitting(c.bytes, c.name, 180);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->w, 180);
        EXPECT_EQ(shown->h, 90);
        EXPECT_TRUE(near(kRed, pixelAt(shown, 40, 45), c.tolerance));
        EXPECT_TRUE(near(kBlue, pixelAt(shown, 140, 45), c.tolerance));
        SDL_FreeSurface(shown);
    }
    // One that fits keeps its size.
    SDL_Surface* same = decodeImageFitting(pngOf(halves, false), "fits", 400);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->w, 400);
    SDL_FreeSurface(same);
}

// Averaging straight colours would darken an icon's edge towards the colour of its invisible
// pixels; weighted by alpha, the edge keeps the colour it shows.
TEST(ImageFittingTest, InvisiblePixelsLendNoColourToAnEdge) {
    const Picture edge(360, 360, [](int x, int) { return x < 181 ? 0x0000ff00u : kRed; });
    SDL_Surface* shown = decodeImageFitting(pngOf(edge, false), "edge", 180);
    ASSERT_NE(shown, nullptr);
    const uint32_t straddling = pixelAt(shown, 90, 10);  // source columns 180 and 181
    // Alpha averages 0 and 255 to 127.5, about 0x80, while the colour comes from the red pixel
    // alone. An unweighted average would be half green.
    EXPECT_TRUE(near(0x80ff0000, straddling, 1));
    EXPECT_TRUE(near(0x00000000, pixelAt(shown, 10, 10), 0));
    SDL_FreeSurface(shown);
}

// The WebP header is built from two pieces with explicit lengths, 21 and 4 bytes, because it
// contains zero bytes, at which a plain C string would end.
TEST(ImageFittingTest, APictureThatWouldHoldTooMuchToDecodeIsRefusedWithALine) {
    // A progressive JPEG keeps every coefficient of the picture: 4000 x 3000 takes some 36 MB.
    const Picture large(4000, 3000, [](int, int) { return kBlue; });
    // A lossless WebP announcing 3000 x 3000 pixels: refused from its header alone.
    const std::string header = std::string("RIFF\x11\0\0\0WEBPVP8L\x05\0\0\0\x2f", 21) +
                               std::string("\xb7\xcb\xed\x02", 4);
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"progressive jpeg", jpegOf(large, true), "is a JPEG that needs more than 32 MB to decode"},
        {"lossless webp", header, "is a lossless WebP of 3000 x 3000 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the count of one line covers that case's refusal alone.
        CapturedLog log;
        EXPECT_EQ(decodeImageFitting(c.bytes, c.name, 180), nullptr);
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.countContaining(c.says), 1u) << log.text();
    }
}

TEST(ImageFittingTest, AShrunkPictureIsSavedAsAPngOfItsPixels) {
    // The half-transparent blue shows whether alpha and colour both survive encodePng: saved
    // multiplied by alpha, the blue would be about 0x80 instead of 0xff.
    const Picture halves(400, 200, [](int x, int) { return x < 200 ? kRed : 0x800000ffu; });
    SDL_Surface* shown = decodeImageFitting(pngOf(halves, false), "halves", 180);
    ASSERT_NE(shown, nullptr);
    // The limit equals the saved width, so the second decoding need not scale and the pixels can
    // be compared exactly.
    SDL_Surface* again = decodeImageFitting(encodePng(shown), "saved", 180);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->w, 180);
    EXPECT_EQ(pixelAt(again, 40, 45), pixelAt(shown, 40, 45));
    EXPECT_EQ(pixelAt(again, 140, 45), 0x800000ffu);
    SDL_FreeSurface(again);
    SDL_FreeSurface(shown);
}

}  // namespace
