#include "engine/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <webp/decode.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/ImageHeader.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace engine {
namespace {

SDL_Surface* copyOfPart(SDL_Surface* image, int x, int y, int width, int height) {
    SDL_Surface* part =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!part) return nullptr;
    for (int row = 0; row < height; ++row) {
        const auto* from =
            static_cast<const uint8_t*>(image->pixels) + (y + row) * image->pitch + x * 4;
        std::copy(from, from + width * 4, static_cast<uint8_t*>(part->pixels) + row * part->pitch);
    }
    return part;
}

SDL_Surface* decodeWebp(const std::string& bytes, const std::string& name, int width, int height) {
    auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        logf("texture: no memory for image '%s' (%d x %d)", name.c_str(), width, height);
        return nullptr;
    }
    // BGRA bytes are ARGB8888 words on a little-endian machine, the only kind we build for.
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN);
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    size_t size = static_cast<size_t>(surface->pitch) * height;
    if (!WebPDecodeBGRAInto(data, bytes.size(), pixels, size, surface->pitch)) {
        logf("texture: cannot decode image '%s'", name.c_str());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

// The part's columns, from the top row down to its bottom edge: libwebp 1.2 shifts the alpha of
// a crop that starts lower. It crops from even columns (the colour planes are half size) and
// treats the crop's edges as the picture's, where colours are interpolated differently, so a
// margin is decoded around the part.
SDL_Surface* decodeWebpPart(const std::string& bytes, const std::string& name, int x, int y,
                            int width, int height, int imageWidth, int imageHeight) {
    constexpr int kMargin = 2;
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) return nullptr;
    const int left = std::max(0, x - kMargin) & ~1, top = 0;
    const int decodedWidth = std::min(imageWidth, x + width + kMargin) - left;
    const int decodedHeight = std::min(imageHeight, y + height + kMargin) - top;
    SDL_Surface* decoded = SDL_CreateRGBSurfaceWithFormat(0, decodedWidth, decodedHeight, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!decoded) {
        logf("texture: no memory for a part of image '%s' (%d x %d)", name.c_str(), width, height);
        return nullptr;
    }
    config.options.use_cropping = 1;
    config.options.crop_left = left;
    config.options.crop_top = top;
    config.options.crop_width = decodedWidth;
    config.options.crop_height = decodedHeight;
    config.output.colorspace = MODE_BGRA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = static_cast<uint8_t*>(decoded->pixels);
    config.output.u.RGBA.stride = decoded->pitch;
    config.output.u.RGBA.size = static_cast<size_t>(decoded->pitch) * decodedHeight;
    const bool ok = WebPDecode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                               &config) == VP8_STATUS_OK;
    WebPFreeDecBuffer(&config.output);
    if (!ok) {
        logf("texture: cannot decode a part of image '%s'", name.c_str());
        SDL_FreeSurface(decoded);
        return nullptr;
    }
    SDL_Surface* part = copyOfPart(decoded, x - left, y - top, width, height);
    SDL_FreeSurface(decoded);
    return part;
}

// `type` is SDL_image's name of the format the header showed, so nothing else is tried.
SDL_Surface* decodeOther(const std::string& bytes, const std::string& name, const char* type) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = IMG_LoadTyped_RW(stream, 1, type);
    if (!surface) {
        logf("texture: cannot read image '%s': %s", name.c_str(), IMG_GetError());
        return nullptr;
    }
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// Sheets of 10 to 30 MB are decoded, copied to the device and freed while the game starts.
// glibc raises its mmap threshold to the size of the first large block freed, and then keeps
// later ones in its heaps: a hundred megabytes resident that nothing uses. A fixed threshold
// hands large blocks back to the system when they are freed.
void returnLargeBlocksWhenFreed() {
#ifdef __GLIBC__
    static std::once_flag once;
    std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, 1 << 20); });
#endif
}

}  // namespace

// A picture is decoded only once its header has shown a format and a size within the limit,
// so that a few bytes announcing a huge picture never make the process allocate for it.
bool isDecodable(const ImageHeader& header, const std::string& name) {
    if (header.format == ImageFormat::unknown) {
        logf("texture: cannot read image '%s': not a WebP, PNG or JPEG file", name.c_str());
    } else if (!header.hasSize()) {
        logf("texture: cannot read image '%s': broken header", name.c_str());
    } else if (!header.fitsTheLimit()) {
        logf("texture: image '%s' is %d x %d pixels, over the %d x %d the game decodes: refused",
             name.c_str(), header.width, header.height, kMaxImageSide, kMaxImageSide);
    } else {
        return true;
    }
    return false;
}

SDL_Surface* decodeImage(const std::string& bytes, const std::string& name) {
    const ImageHeader header = readImageHeader(bytes);
    if (!isDecodable(header, name)) return nullptr;
    returnLargeBlocksWhenFreed();
    switch (header.format) {
        case ImageFormat::webp:
            return decodeWebp(bytes, name, header.width, header.height);
        case ImageFormat::png:
            return decodeOther(bytes, name, "PNG");
        default:
            return decodeOther(bytes, name, "JPG");
    }
}

SDL_Surface* decodeImagePart(const std::string& bytes, const std::string& name, int x, int y,
                             int width, int height) {
    const ImageHeader header = readImageHeader(bytes);
    if (!isDecodable(header, name)) return nullptr;
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > header.width ||
        y + height > header.height) {
        logf("texture: no part %d,%d %d x %d in image '%s' (%d x %d)", x, y, width, height,
             name.c_str(), header.width, header.height);
        return nullptr;
    }
    returnLargeBlocksWhenFreed();
    if (header.format == ImageFormat::webp) {
        return decodeWebpPart(bytes, name, x, y, width, height, header.width, header.height);
    }
    SDL_Surface* whole = decodeImage(bytes, name);
    if (!whole) return nullptr;
    SDL_Surface* part = copyOfPart(whole, x, y, width, height);
    SDL_FreeSurface(whole);
    return part;
}

SDL_Surface* mirroredImage(const SDL_Surface* image, int mirror) {
    int width = image->w, height = image->h;
    SDL_Surface* copy =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!copy) return nullptr;
    for (int y = 0; y < height; ++y) {
        auto* source = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(image->pixels) + y * image->pitch);
        int row = (mirror & Texture2D::kMirrorY) ? height - 1 - y : y;
        auto* target =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(copy->pixels) + row * copy->pitch);
        if (mirror & Texture2D::kMirrorX) {
            std::reverse_copy(source, source + width, target);
        } else {
            std::copy(source, source + width, target);
        }
    }
    return copy;
}

namespace {

template <class Change>
void eachPixel(SDL_Surface* image, Change change) {
    for (int y = 0; y < image->h; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < image->w; ++x) {
            uint32_t a = row[x] >> 24;
            if (a != 255) row[x] = change(row[x], a);
        }
    }
}

}  // namespace

void premultiplyInPlace(SDL_Surface* image) {
    eachPixel(image, [](uint32_t p, uint32_t a) {
        // c * a / 255, rounded.
        auto scale = [a](uint32_t c) {
            uint32_t t = c * a + 128;
            return (t + (t >> 8)) >> 8;
        };
        return a << 24 | scale(p >> 16 & 0xFF) << 16 | scale(p >> 8 & 0xFF) << 8 | scale(p & 0xFF);
    });
}

void unpremultiplyInPlace(SDL_Surface* image) {
    eachPixel(image, [](uint32_t p, uint32_t a) {
        if (a == 0) return 0u;
        auto scale = [a](uint32_t c) { return std::min(255u, (c * 255 + a / 2) / a); };
        return a << 24 | scale(p >> 16 & 0xFF) << 16 | scale(p >> 8 & 0xFF) << 8 | scale(p & 0xFF);
    });
}

}  // namespace engine
