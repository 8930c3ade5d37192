/*
 * Decodes a picture so that its longer side is at most a given number of pixels, avoiding a
 * full-size copy where the format permits. The entry point reads the header, passes pictures that
 * already fit to decodeImage, and otherwise works out the target size and chooses a path by
 * format. The PNG and JPEG paths feed BGRA rows to a RowShrinker bound to the target surface,
 * while libwebp scales straight into it. Row buffers and shrinkers belong to the callers of the
 * functions that use setjmp, so an error jump skips no destructor. A path that fails frees its
 * target and returns null.
 */
#include "engine/ImageFitting.h"

#include <SDL.h>
#include <jerror.h>
#include <jpeglib.h>
#include <png.h>
#include <webp/decode.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/ImageDecoder.h"
#include "engine/ImageHeader.h"
#include "engine/Log.h"
#include "engine/RowShrinker.h"

// Rows come as BGRA bytes, which are ARGB8888 words on a little-endian machine, the only kind
// we build for.
static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN);

namespace engine {
namespace {

struct Fit {
    int width;
    int height;
};

// One scale serves both sides, which keeps the proportions: 4000 x 1000 with maxSide 256 gives
// 0.064, hence 256 x 64. A very thin picture could round to nothing, so each side is kept at 1 or
// more: 3000 x 2 with maxSide 100 becomes 100 x 1.
Fit fitted(const ImageHeader& header, int maxSide) {
    const double scale = double(maxSide) / std::max(header.width, header.height);
    return {std::max(1, int(std::lround(header.width * scale))),
            std::max(1, int(std::lround(header.height * scale)))};
}

SDL_Surface* newSurface(Fit fit) {
    return SDL_CreateRGBSurfaceWithFormat(0, fit.width, fit.height, 32, SDL_PIXELFORMAT_ARGB8888);
}

// A whole picture decoded and then shrunk: for pictures small enough that holding them costs
// little (an interlaced PNG of a few rows).
SDL_Surface* shrunkWhole(const std::string& bytes, const std::string& name, Fit fit) {
    SDL_Surface* whole = decodeImage(bytes, name);
    if (!whole) return nullptr;
    SDL_Surface* target = newSurface(fit);
    if (target) {
        RowShrinker shrinker(whole->w, whole->h, target);
        for (int y = 0; y < whole->h; ++y) {
            // Rows are stepped by pitch, since a surface may pad them beyond width * 4 bytes.
            shrinker.addRow(static_cast<const uint8_t*>(whole->pixels) + y * whole->pitch);
        }
    }
    SDL_FreeSurface(whole);
    return target;
}

// --- PNG, a row at a time. libpng reports errors by a long jump back into the decoding
// function, which therefore holds no object with a destructor that the jump could skip.

struct PngSource {
    const std::string* bytes;
    // Offset of the next unread byte. It advances only after the length check in readPngBytes, so
    // it never passes the end and the subtraction there cannot wrap.
    size_t at;
    // Stays empty unless an error is reported; decodePngFitting then says the file is cut short.
    // Longer messages are truncated.
    char error[160];
};

void readPngBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->bytes->size() - source->at < count) png_error(png, "the file is cut short");
    std::memcpy(out, source->bytes->data() + source->at, count);
    source->at += count;
}

// libpng requires that its error handler not return. The text is copied into the caller's
// PngSource first, where it outlives the jump.
[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->error, sizeof source->error, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// In an interlaced PNG the last of its seven passes holds every odd row whole: for a picture
// shrunk to half its height or less, those rows alone are the picture.
constexpr int kLastPass = 6;

// Reads every pass into the same row buffer, which must hold width * 4 bytes. The earlier passes
// of an interlaced file are decoded only to reach the last one, and their rows are overwritten
// unused.
bool decodePngRows(PngSource& source, RowShrinker& shrinker, uint8_t* row, bool interlaced,
                   int width, int height) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // One test covers both failures, because info is also null when png could not be made.
    if (!info) {
        std::snprintf(source.error, sizeof source.error, "no memory");
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Errors raised below come back here with a nonzero value. png and info are not reassigned
    // after this point, so their values are still valid for the cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, readPngBytes);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);
    // The row buffer and the shrinker were sized from readImageHeader's result; a wider picture
    // here would write past the buffer.
    if (int(png_get_image_width(png, info)) != width ||
        int(png_get_image_height(png, info)) != height) {
        png_error(png, "the header changed its size");
    }
    // These transforms bring every PNG colour type to 8-bit BGRA: palettes, low-depth grey and
    // transparency chunks are expanded, 16-bit samples scaled down, grey spread to three channels,
    // and opaque alpha added where there is none.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected row size");
    // A file without interlacing starts at the last pass, so the loop runs once over all its rows.
    for (int pass = interlaced ? 0 : kLastPass; pass <= kLastPass; ++pass) {
        const int rows = interlaced ? int(PNG_PASS_ROWS(height, pass)) : height;
        // libpng skips passes without columns by itself, so reading rows for one would fall out of
        // step. A picture 4 pixels wide has none in pass 1, which starts at column 4.
        if (interlaced && PNG_PASS_COLS(width, pass) == 0) continue;
        for (int y = 0; y < rows; ++y) {
            png_read_row(png, row, nullptr);
            if (pass == kLastPass) shrinker.addRow(row);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

SDL_Surface* decodePngFitting(const std::string& bytes, const std::string& name,
                              const ImageHeader& header, Fit fit) {
    // The interlace method is the last byte of the header chunk, which readImageHeader found.
    const bool interlaced = bytes.size() > 28 && bytes[28] != 0;
    const int rows = interlaced ? int(PNG_PASS_ROWS(header.height, kLastPass)) : header.height;
    // With 1000 interlaced rows the last pass holds 500: enough for a fitted height of 256, but
    // not for 600, which needs the whole picture.
    if (rows < fit.height) return shrunkWhole(bytes, name, fit);
    SDL_Surface* target = newSurface(fit);
    if (!target) {
        logf("texture: no memory for image '%s'", name.c_str());
        return nullptr;
    }
    std::vector<uint8_t> row(size_t(header.width) * 4);
    // The source height is the number of rows that will be fed, which for an interlaced file is
    // only the odd ones.
    RowShrinker shrinker(header.width, rows, target);
    PngSource source{&bytes, 0, {}};
    if (!decodePngRows(source, shrinker, row.data(), interlaced, header.width, header.height) ||
        !shrinker.complete()) {
        logf("texture: cannot read image '%s': %s", name.c_str(),
             source.error[0] ? source.error : "the file is cut short");
        SDL_FreeSurface(target);
        return nullptr;
    }
    return target;
}

// --- JPEG, a few rows at a time after libjpeg's own scaling by 1/2, 1/4 or 1/8. Errors end in a
// long jump, as for PNG.

struct JpegErrors {
    // Must stay the first member: onJpegError casts libjpeg's pointer to it back to the whole
    // JpegErrors.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Replaces libjpeg's default handler, which prints to stderr.
void onJpegMessage(j_common_ptr) {}

// The largest of libjpeg's reductions that still leaves at least the fitted size.
int jpegReduction(const ImageHeader& header, Fit fit) {
    // Tried from the strongest down, with sizes rounded up as libjpeg does. For 4000 x 3000 fitted
    // to 600 x 450, 1/8 gives only 500 x 375, so 4 is chosen (1000 x 750).
    for (int reduction : {8, 4, 2}) {
        const int width = (header.width + reduction - 1) / reduction;
        const int height = (header.height + reduction - 1) / reduction;
        if (width >= fit.width && height >= fit.height) return reduction;
    }
    return 1;
}

// Adobe's CMYK as libjpeg hands it over (inverted), turned into BGRA in place.
void cmykToBgra(uint8_t* row, int width) {
    for (int x = 0; x < width; ++x) {
        uint8_t* pixel = row + 4 * x;
        // All four samples are read before any is overwritten. Inverted, 255 means no ink, so each
        // colour is its sample dimmed by k: bytes 255, 128, 0, 255 become blue 0, green 128, red
        // 255.
        const unsigned c = pixel[0], m = pixel[1], y = pixel[2], k = pixel[3];
        pixel[0] = static_cast<uint8_t>(y * k / 255);
        pixel[1] = static_cast<uint8_t>(m * k / 255);
        pixel[2] = static_cast<uint8_t>(c * k / 255);
        pixel[3] = 255;
    }
}

bool decodeJpegRows(const std::string& bytes, JpegErrors& errors, RowShrinker& shrinker,
                    uint8_t* row, const ImageHeader& header, int reduction) {
    jpeg_decompress_struct info;
    // The error manager and the jump target must be in place before jpeg_create_decompress, which
    // can already report an error.
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onJpegError;
    errors.manager.output_message = onJpegMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // What libjpeg would need beyond this (the whole picture's coefficients, for a progressive
    // file) it refuses, having nowhere else to keep it.
    info.mem->max_memory_to_use = long(kMaxFittingBytes);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (int(info.image_width) != header.width || int(info.image_height) != header.height) {
        std::snprintf(errors.message, sizeof errors.message, "the header changed its size");
        jpeg_destroy_decompress(&info);
        return false;
    }
    // libjpeg turns YCCK into CMYK but neither into RGB, so those rows are converted by
    // cmykToBgra; other colour spaces come out as BGRA directly.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(reduction);
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[] = {row};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
        if (cmyk) cmykToBgra(row, int(info.output_width));
        shrinker.addRow(row);
    }
    jpeg_destroy_decompress(&info);
    return true;
}

SDL_Surface* decodeJpegFitting(const std::string& bytes, const std::string& name,
                               const ImageHeader& header, Fit fit) {
    const int reduction = jpegReduction(header, fit);
    // Rounded up to match libjpeg's scaled output, since the row buffer is sized from it: 1001
    // pixels at 1/8 give 126, not 125.
    const int width = (header.width + reduction - 1) / reduction;
    const int height = (header.height + reduction - 1) / reduction;
    SDL_Surface* target = newSurface(fit);
    if (!target) {
        logf("texture: no memory for image '%s'", name.c_str());
        return nullptr;
    }
    std::vector<uint8_t> row(size_t(width) * 4);
    RowShrinker shrinker(width, height, target);
    JpegErrors errors{};
    if (!decodeJpegRows(bytes, errors, shrinker, row.data(), header, reduction) ||
        !shrinker.complete()) {
        // The code outlives the decompressor because the error manager sits in this function's
        // errors. libjpeg raises this one when the memory limit would force it to spill to a
        // temporary store.
        if (errors.manager.msg_code == JERR_NO_BACKING_STORE) {
            logf(
                "texture: image '%s' is a JPEG that needs more than %zu MB to decode, more "
                "than a picture shown smaller may take: refused",
                name.c_str(), kMaxFittingBytes >> 20);
        } else {
            logf("texture: cannot read image '%s': %s", name.c_str(),
                 errors.message[0] ? errors.message : "the file is cut short");
        }
        SDL_FreeSurface(target);
        return nullptr;
    }
    return target;
}

// --- WebP: the lossy decoder scales as it goes; a lossless picture is decoded whole first.

SDL_Surface* decodeWebpFitting(const std::string& bytes, const std::string& name,
                               const ImageHeader& header, Fit fit) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config) ||
        WebPGetFeatures(data, bytes.size(), &config.input) != VP8_STATUS_OK) {
        logf("texture: cannot read image '%s': broken header", name.c_str());
        return nullptr;
    }
    constexpr int kLossless = 2;
    // Checked before the target is allocated, at 4 bytes a pixel: 5000 x 4000 counts as 80,000,000
    // bytes.
    if (config.input.format == kLossless &&
        size_t(header.width) * size_t(header.height) * 4 > kMaxFittingBytes) {
        logf(
            "texture: image '%s' is a lossless WebP of %d x %d pixels, more than a picture "
            "shown smaller may take to decode: refused",
            name.c_str(), header.width, header.height);
        return nullptr;
    }
    SDL_Surface* target = newSurface(fit);
    if (!target) {
        logf("texture: no memory for image '%s'", name.c_str());
        return nullptr;
    }
    config.options.use_scaling = 1;
    config.options.scaled_width = fit.width;
    config.options.scaled_height = fit.height;
    config.output.colorspace = MODE_BGRA;
    // libwebp writes into the target's own pixels, so WebPFreeDecBuffer leaves them alone and the
    // surface keeps ownership.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = static_cast<uint8_t*>(target->pixels);
    config.output.u.RGBA.stride = target->pitch;
    config.output.u.RGBA.size = size_t(target->pitch) * size_t(fit.height);
    const VP8StatusCode status = WebPDecode(data, bytes.size(), &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) {
        logf("texture: cannot decode image '%s'", name.c_str());
        SDL_FreeSurface(target);
        return nullptr;
    }
    return target;
}

}  // namespace

SDL_Surface* decodeImageFitting(const std::string& bytes, const std::string& name, int maxSide) {
    const ImageHeader header = readImageHeader(bytes);
    if (!isDecodable(header, name)) return nullptr;
    // Pictures are never enlarged: one within maxSide on both sides comes back at its own size.
    if (header.width <= maxSide && header.height <= maxSide) return decodeImage(bytes, name);
    // A maxSide of zero or less is treated as 1, which keeps the scale positive.
    const Fit fit = fitted(header, std::max(1, maxSide));
    switch (header.format) {
        case ImageFormat::webp:
            return decodeWebpFitting(bytes, name, header, fit);
        case ImageFormat::png:
            return decodePngFitting(bytes, name, header, fit);
        // isDecodable has already refused the unknown format, so what remains is handled as JPEG.
        default:
            return decodeJpegFitting(bytes, name, header, fit);
    }
}

}  // namespace engine
