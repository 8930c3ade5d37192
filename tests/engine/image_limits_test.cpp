/*
 * Checks that a picture's size is judged from its header, against a limit of 4096 pixels a side,
 * before memory is taken for its pixels. Small builders write just enough of a WebP, PNG or JPEG
 * to announce a size, so a few bytes can claim a huge picture. The first test reads such headers
 * directly, the second hands them to the decoder and watches the log and the peak memory, and the
 * third loads a file from disk as a single texture and through the sheet preloader.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/FolderAssetReader.h"
#include "engine/ImageDecoder.h"
#include "engine/ImageHeader.h"
#include "engine/SheetPreloader.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "tests/engine/CapturedLog.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Lowest byte first, as RIFF files store numbers: littleEndian(5, 4) gives 05 00 00 00.
std::string littleEndian(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
    return out;
}

// Highest byte first, as PNG and JPEG store numbers: bigEndian(13, 4) gives 00 00 00 0d.
std::string bigEndian(uint32_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xff);
    return out;
}

// A lossless WebP header and nothing more: 25 bytes announcing the picture's size.
std::string webpLossless(uint32_t width, uint32_t height) {
    // Each side is stored as its size minus one in 14 bits, width lowest, so sides must be 1 to
    // 16384. 16384 becomes 0x3fff, the largest value that fits; a wider picture would spill into
    // the height.
    const uint32_t bits = (width - 1) | ((height - 1) << 14);
    const std::string chunk = "VP8L" + littleEndian(5, 4) + "\x2f" + littleEndian(bits, 4);
    // The RIFF size counts what follows it: 4 bytes of "WEBP" and the 13 of the chunk, 17 in all.
    return "RIFF" + littleEndian(static_cast<uint32_t>(4 + chunk.size()), 4) + "WEBP" + chunk;
}

// A PNG's signature and IHDR chunk (its checksum left out: no decoder reaches it).
std::string pngHeader(uint32_t width, uint32_t height) {
    // The explicit lengths matter: without the 5, the last literal would end at its first zero
    // byte.
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13, 4) + "IHDR" + bigEndian(width, 4) +
           bigEndian(height, 4) + std::string("\x08\x06\x00\x00\x00", 5);
}

// A JPEG start, an APP0 segment, then a baseline frame header.
std::string jpegHeader(uint32_t width, uint32_t height) {
    // The segment length counts its own two bytes and the 14 that follow.
    const std::string app0 =
        "\xff\xe0" + bigEndian(16, 2) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14);
    // Height comes before width in a JPEG frame. The data stops after the component count,
    // although the announced 17 bytes include the component entries.
    return "\xff\xd8" + app0 + "\xff\xc0" + bigEndian(17, 2) + "\x08" + bigEndian(height, 2) +
           bigEndian(width, 2) + "\x03";
}

std::string realPng(int width, int height) {
    SDL_Surface* image =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(image, nullptr, 0xff336699);
    // The PNG must fit into these 4096 bytes, which is ample for the tiny pictures used here; the
    // write position then tells how many to keep.
    std::string bytes(4096, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    IMG_SavePNG_RW(image, out, 0);
    bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(image);
    return bytes;
}

// The highest resident size the process has reached, in kilobytes on Linux. It never falls, so
// memory already freed again still shows.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(ImageHeader, FormatAndSizeComeFromTheHeaderAlone) {
    struct Case {
        const char* what;
        std::string bytes;
        ImageFormat format;
        int width, height;
        bool fits;
    };
    // A side too large for an int is expected as 0x7fffffff. Cut or unknown headers report 0 x 0,
    // which counts as within the limit, so the format and size have to be checked besides
    // fitsTheLimit. The JPEG is cut at byte 20, just where its frame would start, and the PNG two
    // bytes into its width.
    const Case cases[] = {
        {"lossless WebP of 16384 a side", webpLossless(16384, 16384), ImageFormat::webp, 16384,
         16384, false},
        {"lossless WebP at the limit", webpLossless(4096, 4096), ImageFormat::webp, 4096, 4096,
         true},
        {"PNG one pixel too wide", pngHeader(4097, 1), ImageFormat::png, 4097, 1, false},
        {"PNG beyond any int", pngHeader(0xffffffffu, 2), ImageFormat::png, 0x7fffffff, 2, false},
        {"real PNG", realPng(3, 2), ImageFormat::png, 3, 2, true},
        {"JPEG of 20000 x 300", jpegHeader(20000, 300), ImageFormat::jpeg, 20000, 300, false},
        {"JPEG cut before its frame", jpegHeader(20, 30).substr(0, 20), ImageFormat::jpeg, 0, 0,
         true},
        {"PNG cut in its header", pngHeader(20, 30).substr(0, 18), ImageFormat::png, 0, 0, true},
        {"GIF", "GIF89a\x10\x00\x10\x00", ImageFormat::unknown, 0, 0, true},
        {"nothing", "", ImageFormat::unknown, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ImageHeader header = readImageHeader(c.bytes);
        EXPECT_EQ(header.format, c.format);
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
        EXPECT_EQ(header.fitsTheLimit(), c.fits);
    }
}

TEST(ImageDecoder, PicturesOverTheLimitAreRefusedBeforeAnythingIsAllocated) {
    const long before = peakKilobytes();
    struct Case {
        const char* what;
        std::string bytes;
        const char* logged;
    };
    const Case cases[] = {
        {"38 bytes of WebP", webpLossless(16384, 16384) + std::string(13, '\0'), "over the 4096"},
        {"PNG", pngHeader(4097, 4097), "is 4097 x 4097 pixels, over the 4096 x 4096"},
        {"JPEG", jpegHeader(60000, 60000), "over the 4096"},
        {"GIF", "GIF89a\x10\x00\x10\x00", "not a WebP, PNG or JPEG file"},
        {"cut PNG", pngHeader(20, 30).substr(0, 18), "broken header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CapturedLog log;
        EXPECT_EQ(decodeImage(c.bytes, "icon.png"), nullptr);
        EXPECT_EQ(log.countContaining(c.logged), 1u) << log.text();
        EXPECT_EQ(log.countContaining("'icon.png'"), 1u);
    }
    // At four bytes a pixel the smallest oversized picture here, 4097 x 4097, would fill slightly
    // more than these 64 MiB, and the 16384 x 16384 one a whole GiB.
    EXPECT_LT(peakKilobytes() - before, 64 * 1024) << "no picture was made";

    // An ordinary picture must still decode, and the surface belongs to the caller, who frees it.
    SDL_Surface* small = decodeImage(realPng(3, 2), "small.png");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->w, 3);
    EXPECT_EQ(small->format->format, SDL_PIXELFORMAT_ARGB8888);
    SDL_FreeSurface(small);
}

// Both ways a picture enters the game meet the limit: a single picture (a downloaded icon, a
// sprite's image) and a sheet loaded ahead on the worker.
TEST(ImageDecoder, EveryWayInMeetsTheLimit) {
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern holds the real
    // folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "image-limits-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    std::ofstream(dir / "huge.webp", std::ios::binary) << webpLossless(16384, 16384);
    FolderAssetReader::install({dir.string()});

    CapturedLog log;
    EXPECT_EQ(Texture2D::createWithFile("huge.webp"), nullptr);
    EXPECT_EQ(log.countContaining("'huge.webp' is 16384 x 16384 pixels"), 1u) << log.text();
    {
        SheetPreloader preloader({{"", "huge.webp", true}});
        // The sheet is loaded on a worker, so the preloader is finished before the log is read.
        // The same capture goes on, so the count rises from 1 to 2.
        preloader.finish();
    }
    EXPECT_EQ(log.countContaining("'huge.webp' is 16384 x 16384 pixels"), 2u) << log.text();
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("huge.webp"), nullptr);
    // The reader is uninstalled before its folder is deleted, so later tests do not read from a
    // path that is gone.
    setAssetReader(nullptr);
    fs::remove_all(dir);
}

}  // namespace
