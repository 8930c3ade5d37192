#include "engine/TextLine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/BidiText.h"
#include "engine/Utf8.h"

namespace engine {
namespace {

// True when the text holds a letter of a right-to-left script: Hebrew, Arabic, Syriac, Thaana
// and the Arabic presentation forms.
bool hasRightToLeftLetters(const std::string& text) {
    for (char32_t cp : decodeUtf8(text)) {
        if ((cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) ||
            (cp >= 0xFE70 && cp <= 0xFEFF)) {
            return true;
        }
    }
    return false;
}

// Fonts are shared between labels, so every use sets the direction it needs.
void setDirection(TTF_Font* font, bool rightToLeft) {
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, rightToLeft ? "Arab" : "Zyyy");
}

std::vector<DirectionalRun> runsOf(const std::string& line, TextDirection direction) {
    if (!direction.bidirectional) return {{line, false}};
    return visualRuns(line, direction.rightToLeft);
}

int runWidth(TTF_Font* font, const DirectionalRun& run) {
    setDirection(font, run.rightToLeft);
    int width = 0, height = 0;
    TTF_SizeUTF8(font, run.text.c_str(), &width, &height);
    return width;
}

SDL_Surface* renderRun(TTF_Font* font, const DirectionalRun& run, Color4B color) {
    setDirection(font, run.rightToLeft);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

struct RunImage {
    SDL_Surface* image;  // null for a run the font draws nothing of (spaces, a failure)
    int advance;         // the run's width without the outline
};

// The runs' images side by side: the outline's runs then sit exactly beneath the letters'.
SDL_Surface* joinRuns(const std::vector<RunImage>& runs, int outline) {
    int width = 2 * outline, height = 0;
    for (const RunImage& run : runs) {
        width += run.advance;
        if (run.image) height = std::max(height, run.image->h);
    }
    SDL_Surface* line =
        width > 0 && height > 0
            ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
            : nullptr;
    if (line) SDL_FillRect(line, nullptr, 0);
    int x = 0;
    for (const RunImage& run : runs) {
        if (run.image && line) {
            // Runs do not overlap: their pixels are copied as they are.
            SDL_SetSurfaceBlendMode(run.image, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, 0, run.image->w, run.image->h};
            SDL_BlitSurface(run.image, nullptr, line, &at);
        }
        if (run.image) SDL_FreeSurface(run.image);
        x += run.advance;
    }
    return line;
}

}  // namespace

TextDirection TextDirection::of(const std::string& text, bool shapeRightToLeft) {
    TextDirection direction;
    direction.bidirectional = shapeRightToLeft && hasRightToLeftLetters(text);
    direction.rightToLeft = direction.bidirectional && isRightToLeftParagraph(text);
    return direction;
}

int measureLine(TTF_Font* font, const std::string& line, TextDirection direction) {
    int width = 0;
    if (line.empty()) return 0;
    for (const DirectionalRun& run : runsOf(line, direction)) width += runWidth(font, run);
    return width;
}

SDL_Surface* renderLine(TTF_Font* font, const std::string& line, Color4B color,
                        TextDirection direction, int outline) {
    if (line.empty()) return nullptr;
    std::vector<DirectionalRun> runs = runsOf(line, direction);
    if (runs.size() == 1) return renderRun(font, runs[0], color);
    std::vector<RunImage> images;
    for (const DirectionalRun& run : runs) {
        SDL_Surface* image = renderRun(font, run, color);
        images.push_back({image, (image ? image->w : runWidth(font, run)) - 2 * outline});
    }
    return joinRuns(images, outline);
}

}  // namespace engine
