#pragma once
#include <string>

struct SDL_Surface;

namespace engine {

// An image file's bytes decoded to at most `maxSide` pixels a side (its aspect kept; a picture
// that fits keeps its size), as an ARGB8888 surface, without ever holding it at full size: PNG
// and JPEG are shrunk a few rows at a time as they are decoded (JPEG first by its own scaling),
// lossy WebP by its decoder. A format that must hold more of the picture than kMaxFittingBytes
// to decode it (a progressive JPEG, a lossless WebP of many pixels) is refused, so a large
// picture costs about what a small one does. Null and one log line naming the picture when the
// bytes are no WebP, PNG or JPEG image, or announce more than kMaxImageSide (as decodeImage).
// Safe on a worker thread.
SDL_Surface* decodeImageFitting(const std::string& bytes, const std::string& name, int maxSide);

inline constexpr size_t kMaxFittingBytes = 32 << 20;

}  // namespace engine
