/*
 * Writes a frame's 32-bit pixels row by row as an 8-bit RGB PNG through libpng. An empty frame, a
 * file that cannot be opened and an error inside libpng all return false.
 */
#include "tools/atlas/Png.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace atlas {

bool writePng(const std::string& path, const engine::FramePixels& frame) {
    if (frame.empty()) return false;
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so a failure in any call below ends in
    // this branch, which frees its structures.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(frame.width), png_uint_32(frame.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // ARGB8888 words lie in memory as B, G, R, A on a little-endian machine; the frame is
    // opaque, so the fourth byte goes.
    png_set_bgr(png);
    // Drops the fourth byte of each word, as the header declares only three channels. It follows
    // png_write_info because libpng looks at the colour type set there.
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < frame.height; ++y) {
        auto* row = reinterpret_cast<png_bytep>(
            const_cast<uint32_t*>(frame.argb.data() + size_t(y) * size_t(frame.width)));
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fflush(file.get()) == 0;
}

}  // namespace atlas
