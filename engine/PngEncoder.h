#pragma once
#include <string>

struct SDL_Surface;

namespace engine {

// An ARGB8888 surface as the bytes of a PNG file with alpha; empty when it cannot be encoded.
// Safe on a worker thread.
std::string encodePng(const SDL_Surface* image);

}  // namespace engine
