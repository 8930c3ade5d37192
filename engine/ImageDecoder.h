#pragma once
#include <string>

struct SDL_Surface;

namespace engine {

// An image file's bytes as an ARGB8888 surface (the renderer's own format, so uploads are plain
// copies); null and one log line when they are no image. WebP decodes straight into that
// format; other formats go through SDL_image and a conversion. Safe on a worker thread.
SDL_Surface* decodeImage(const std::string& bytes, const std::string& name);

// A mirrored copy of an ARGB8888 image (Texture2D::Mirror flags); null when out of memory.
SDL_Surface* mirroredImage(const SDL_Surface* image, int mirror);

}  // namespace engine
