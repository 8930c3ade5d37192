#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// The largest picture the game decodes or draws into: a side of at most this many pixels
// (the sheets of the game are at most 3072 wide, phones' screens and textures 4096). An image
// file that announces more is refused before anything is allocated for it.
inline constexpr int kMaxImageSide = 4096;

enum class ImageFormat { unknown, webp, png, jpeg };

struct ImageHeader {
    ImageFormat format = ImageFormat::unknown;
    int width = 0;  // 0 when the header is broken or cut short
    int height = 0;

    bool hasSize() const { return width > 0 && height > 0; }
    bool fitsTheLimit() const { return width <= kMaxImageSide && height <= kMaxImageSide; }
};

// The format and size an image file's bytes announce, read from the header alone.
ImageHeader readImageHeader(std::string_view bytes);

}  // namespace engine
