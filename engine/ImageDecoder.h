#pragma once
#include <string>

struct SDL_Surface;

namespace engine {

struct ImageHeader;

// An image file's bytes as an ARGB8888 surface (the renderer's own format, so uploads are plain
// copies); null and one log line when they are no WebP, PNG or JPEG image, or announce a side
// over kMaxImageSide (engine/ImageHeader.h) - that is read from the header before anything is
// allocated. WebP decodes straight into that format; PNG and JPEG go through SDL_image and a
// conversion. Every image of the game passes here (sheets, single pictures, downloaded icons).
// Safe on a worker thread.
SDL_Surface* decodeImage(const std::string& bytes, const std::string& name);

// The part [x, x + width) x [y, y + height) of such an image, the same pixels decodeImage gives
// there: a WebP decodes only its rows down to the part's bottom edge and keeps only the part;
// other formats decode whole and copy it out. Null and one log line when it cannot.
SDL_Surface* decodeImagePart(const std::string& bytes, const std::string& name, int x, int y,
                             int width, int height);

// Whether a picture with this header may be decoded; one log line naming the picture when not.
bool isDecodable(const ImageHeader& header, const std::string& name);

// Colours multiplied by alpha, as a compositor blends them, and back (where alpha is neither 0
// nor 255 the way back loses a little).
void premultiplyInPlace(SDL_Surface* image);
void unpremultiplyInPlace(SDL_Surface* image);

// A mirrored copy of an ARGB8888 image (Texture2D::Mirror flags); null when out of memory.
SDL_Surface* mirroredImage(const SDL_Surface* image, int mirror);

}  // namespace engine
