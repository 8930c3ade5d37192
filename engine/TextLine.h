#pragma once
#include <string>

#include "engine/Math.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// How a label's lines run: left to right as written, or by the bidirectional algorithm for
// text with right-to-left letters (then rightToLeft is the direction of its paragraphs).
struct TextDirection {
    bool bidirectional = false;
    bool rightToLeft = false;

    // shapeRightToLeft: the label's renderer shapes right-to-left scripts at all.
    static TextDirection of(const std::string& text, bool shapeRightToLeft);
};

// One line's width in pixels, outline not included.
int measureLine(TTF_Font* font, const std::string& line, TextDirection direction);

// One line drawn in colour into a new ARGB8888 surface; outline is the width the font's outline
// adds on each side. Mixed directions are drawn run by run, each shaped in its own direction
// and set side by side in visual order. Null for an empty line or when the font fails.
SDL_Surface* renderLine(TTF_Font* font, const std::string& line, Color4B color,
                        TextDirection direction, int outline);

}  // namespace engine
