#include "engine/ImageHeader.h"

#include <webp/decode.h>

namespace engine {
namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

unsigned byteAt(std::string_view bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

uint32_t bigEndian(std::string_view bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | byteAt(bytes, at + i);
    return value;
}

// Sizes beyond int are as refused as any other beyond the limit.
int side(uint32_t value) {
    return value > 0x7fffffffu ? 0x7fffffff : static_cast<int>(value);
}

ImageHeader webpHeader(std::string_view bytes) {
    ImageHeader header{ImageFormat::webp};
    WebPGetInfo(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &header.width,
                &header.height);
    return header;
}

// The IHDR chunk comes first: its length and name, then width and height.
ImageHeader pngHeader(std::string_view bytes) {
    ImageHeader header{ImageFormat::png};
    if (bytes.size() >= 24 && bytes.substr(12, 4) == "IHDR") {
        header.width = side(bigEndian(bytes, 16, 4));
        header.height = side(bigEndian(bytes, 20, 4));
    }
    return header;
}

bool isFrameStart(unsigned marker) {
    // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments up to the first frame header, which holds height and width.
ImageHeader jpegHeader(std::string_view bytes) {
    ImageHeader header{ImageFormat::jpeg};
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (byteAt(bytes, at) != 0xFF) return header;
        const unsigned marker = byteAt(bytes, at + 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const size_t length = bigEndian(bytes, at + 2, 2);
        if (isFrameStart(marker)) {
            if (at + 9 <= bytes.size()) {
                header.height = side(bigEndian(bytes, at + 5, 2));
                header.width = side(bigEndian(bytes, at + 7, 2));
            }
            return header;
        }
        if (length < 2) return header;
        at += 2 + length;
    }
    return header;
}

}  // namespace

ImageHeader readImageHeader(std::string_view bytes) {
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP") {
        return webpHeader(bytes);
    }
    if (bytes.substr(0, kPngSignature.size()) == kPngSignature) return pngHeader(bytes);
    if (bytes.size() >= 3 && byteAt(bytes, 0) == 0xFF && byteAt(bytes, 1) == 0xD8 &&
        byteAt(bytes, 2) == 0xFF) {
        return jpegHeader(bytes);
    }
    return {};
}

}  // namespace engine
