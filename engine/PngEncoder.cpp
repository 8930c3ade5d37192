/*
 * Turns an ARGB8888 surface into PNG bytes held in a string. encodePng checks the surface and
 * calls writeRows, which feeds libpng one row at a time; libpng hands its output to appendBytes,
 * which grows that string. An error inside libpng comes back as a jump into writeRows, which frees
 * the libpng structs and returns false, and encodePng then drops whatever was already written.
 */
#include "engine/PngEncoder.h"

#include <SDL.h>
#include <png.h>

namespace engine {
namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t count) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), count);
}

void flushNothing(png_structp) {}

// libpng requires that an error handler does not return, so this one leaves by the jump.
[[noreturn]] void onError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// libpng's errors jump back here: nothing in it has a destructor that the jump could skip.
bool writeRows(const SDL_Surface* image, std::string& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // png and info are set before setjmp and not changed after it, so both still hold their values
    // when an error jumps back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image->w), static_cast<png_uint_32>(image->h),
                 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // ARGB8888 words are BGRA bytes on a little-endian machine.
    png_set_bgr(png);
    for (int y = 0; y < image->h; ++y) {
        png_write_row(png, static_cast<png_const_bytep>(image->pixels) + y * image->pitch);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string encodePng(const SDL_Surface* image) {
    std::string out;
    if (!image || image->format->format != SDL_PIXELFORMAT_ARGB8888 || !writeRows(image, out)) {
        return {};
    }
    return out;
}

}  // namespace engine
