/*
 * Turns text into a texture and draws it as one quad, doing the costly work as late as it can.
 * Changes that may alter the measured size go through changed(), which splits the text into
 * paragraphs and sets the content size at once; colour and alignment changes only mark the label
 * dirty. refresh() then lays out and renders when the label is dirty or the content scale differs
 * from the last render, and draw() and the getters for rendered results call it first. Layout and
 * rendering count in pixels, and results are divided by the scale to give node units.
 */
#include "engine/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/FontCache.h"
#include "engine/TextLayout.h"
#include "engine/TextLine.h"

namespace engine {
namespace {

// Draws src over dst at (x, y), both ARGB8888 with straight alpha.
void compositeOver(SDL_Surface* dst, SDL_Surface* src, int x, int y) {
    // Parts outside dst are clipped. Rows are found through pitch, which counts bytes and may
    // exceed the width times four.
    for (int sy = 0; sy < src->h; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= dst->h) continue;
        auto* srcRow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                         sy * src->pitch);
        auto* dstRow =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst->w) continue;
            uint32_t s = srcRow[sx], d = dstRow[dx];
            unsigned sa = s >> 24, da = d >> 24;
            if (sa == 0) continue;
            // Half-transparent white (alpha 128) over opaque black: outA = 128 * 255 + 255 * 127 =
            // 65025, so the alpha stays 255 and each channel becomes 128. The sums stay below
            // 2^24, well within unsigned.
            unsigned outA = sa * 255 + da * (255 - sa);  // alpha × 255
            if (outA == 0) continue;
            auto channel = [&](int shift) {
                unsigned sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                return (sc * sa * 255 + dc * da * (255 - sa) + outA / 2) / outA;
            };
            dstRow[dx] =
                ((outA + 127) / 255) << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
        }
    }
}

float currentScale() {
    // Callers divide by this value, so a scale of zero or less becomes 1.
    float scale = Director::getInstance()->getContentScale();
    return scale > 0 ? scale : 1.0f;
}

// Rounds to the nearest pixel, so a small positive size can become 0; callers that need at least
// one pixel clamp the result.
int toPixels(float units, float scale) {
    return static_cast<int>(std::lround(units * scale));
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& box, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    label->init(text, fontFile, fontSize, box, hAlignment, vAlignment, false);
    label->autorelease();
    return label;
}

// Unlike createWithTTF, a font that has no file is replaced by one of the system fonts, in init.
Label* Label::createWithSystemFont(const std::string& text, const std::string& fontFileOrName,
                                   float fontSize, const Size& box, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    auto* label = new Label();
    label->init(text, fontFileOrName, fontSize, box, hAlignment, vAlignment, true);
    label->autorelease();
    return label;
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize,
                 const Size& box, TextHAlignment h, TextVAlignment v, bool systemFont) {
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    box_ = box;
    hAlignment_ = h;
    vAlignment_ = v;
    systemFont_ = systemFont;
    FontCache* fonts = FontCache::getInstance();
    // The first system font that has a file wins. When none has, fontFile_ keeps the requested
    // name, fontMissing_ becomes true and the label stays without a texture.
    if (systemFont && !fonts->hasFontFile(fontFile)) {
        for (const std::string& candidate : fonts->systemFonts()) {
            if (fonts->hasFontFile(candidate)) {
                fontFile_ = candidate;
                break;
            }
        }
    }
    // The font cache has said why (once for each file).
    fontMissing_ = !fonts->hasFontFile(fontFile_);
    // Has to come last: it reads the font, size, box and systemFont_ set above.
    changed();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    changed();
}

void Label::setTextColor(const Color4B& color) {
    if (color == textColor_) return;
    textColor_ = color;
    // The colour has no part in the measured size, so a new render is enough.
    dirty_ = true;
}

void Label::enableOutline(const Color4B& color, int width) {
    outlineColor_ = color;
    // Zero or a negative width turns the outline off. Any outline adds to both the width and the
    // height, hence the new measurement.
    outlineWidth_ = std::max(0, width);
    changed();
}

void Label::setOverflow(Overflow overflow) {
    if (overflow == overflow_) return;
    overflow_ = overflow;
    // The overflow mode decides whether long words are broken, which can change the measured size.
    changed();
}

void Label::setDimensions(float width, float height) {
    if (Size(width, height) == box_) return;
    box_ = Size(width, height);
    changed();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    changed();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == hAlignment_) return;
    hAlignment_ = alignment;
    // Alignment only moves lines within the image; the line breaks and the content size stay.
    dirty_ = true;
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == vAlignment_) return;
    vAlignment_ = alignment;
    dirty_ = true;
}

// The texture waits for the next draw; only a size the box does not fix is measured now,
// because the content size must be right as soon as the text is set.
void Label::changed() {
    dirty_ = true;
    paragraphs_.clear();
    // Splits at each newline and keeps empty parts: "a\n\nb" gives "a", "" and "b", and empty text
    // gives one empty paragraph. Each paragraph gets its own direction, found before its text is
    // moved away.
    for (size_t start = 0;;) {
        const size_t end = text_.find('\n', start);
        std::string paragraph = text_.substr(start, end == std::string::npos ? end : end - start);
        const TextDirection direction = TextDirection::of(paragraph, systemFont_);
        paragraphs_.push_back({std::move(paragraph), direction});
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (box_.width > 0 && box_.height > 0) {
        setContentSize(box_);
        return;
    }
    float scale = currentScale();
    // A requested outline never rounds away: width 1 at scale 0.25 rounds to 0 pixels and is
    // raised to 1.
    int outline = outlineWidth_ > 0 ? std::max(1, toPixels(float(outlineWidth_), scale)) : 0;
    std::vector<Line> lines;
    int width = 0, height = 0, lineSkip = 0;
    // Measures at the requested font size, not a shrunk one. Without text or a font, the sides
    // that the box leaves open become 0.
    if (fontMissing_ || text_.empty() ||
        !layout(std::max(1, toPixels(fontSize_, scale)), outline, lines, width, height, lineSkip)) {
        width = height = 0;
    }
    setContentSize({box_.width > 0 ? box_.width : float(width) / scale,
                    box_.height > 0 ? box_.height : float(height) / scale});
}

// Returns false only when the font cannot be had, and then leaves the output arguments untouched.
// The width and height it gives include the outline on both sides.
bool Label::layout(int pixelSize, int outline, std::vector<Line>& lines, int& width, int& height,
                   int& lineSkip) {
    TTF_Font* font = FontCache::getInstance()->getFont(fontFile_, pixelSize);
    if (!font) return false;
    float scale = currentScale();
    int boxWidth = box_.width > 0 ? toPixels(box_.width, scale) : 0;
    // The outline takes its share of the box first: a 200-pixel box with outline 2 leaves 196 for
    // the glyphs. The minimum of 1 keeps a very narrow box apart from 0, the value for a box
    // without a width.
    int wrapWidth = boxWidth > 0 ? std::max(1, boxWidth - 2 * outline) : 0;
    lines.clear();
    width = 0;
    // Shrinking makes room for a long word; only text that may spill breaks one.
    WordBreaking words =
        overflow_ == Overflow::SHRINK ? WordBreaking::Never : WordBreaking::WhenTooWide;
    for (const Paragraph& paragraph : paragraphs_) {
        auto measureText = [&](const std::string& text) {
            return measureLine(font, text, paragraph.direction);
        };
        for (std::string& text : breakLines(paragraph.text, wrapWidth, measureText, words)) {
            // Measured before the text is moved into the line, and with the direction that is
            // stored for rendering it.
            int lineWidth = measureText(text) + 2 * outline;
            width = std::max(width, lineWidth);
            lines.push_back({std::move(text), lineWidth, paragraph.direction});
        }
    }
    lineSkip = TTF_FontLineSkip(font);
    // The last line counts with its font height instead of the skip: three lines with skip 20,
    // font height 18 and outline 2 take 2 * 20 + 18 + 4 = 62.
    height = int(lines.size() - 1) * lineSkip + TTF_FontHeight(font) + 2 * outline;
    return true;
}

void Label::refresh() {
    float scale = currentScale();
    if (!dirty_ && scale == renderedScale_) return;
    // Cleared before the work, so a failed render is not repeated every frame but waits for the
    // next change of the label or the scale.
    dirty_ = false;
    renderedScale_ = scale;
    renderedFontSize_ = fontSize_;
    renderedLines_.clear();
    if (fontMissing_ || text_.empty()) {
        texture_ = nullptr;
        return;
    }
    int outline = outlineWidth_ > 0 ? std::max(1, toPixels(float(outlineWidth_), scale)) : 0;
    int boxWidth = toPixels(box_.width, scale), boxHeight = toPixels(box_.height, scale);
    int size = std::max(1, toPixels(fontSize_, scale));
    std::vector<Line> lines;
    int width = 0, height = 0, lineSkip = 0;
    if (!layout(size, outline, lines, width, height, lineSkip)) {
        texture_ = nullptr;
        return;
    }
    auto fits = [&] {
        // A side of 0 is unbounded and accepts any extent.
        return (boxWidth <= 0 || width <= boxWidth) && (boxHeight <= 0 || height <= boxHeight);
    };
    if (overflow_ == Overflow::SHRINK && (boxWidth > 0 || boxHeight > 0) && !fits()) {
        // The largest size that fits; the smallest size when none does.
        int low = 1, high = size - 1;
        // The full size has just failed, so the search starts below it. Rounding the middle up
        // guarantees progress when low and high are neighbours. With size 20 and 13 the largest
        // that fits, it tries 10, 15, 12, 13 and 14, then stops at 13.
        while (low < high) {
            int middle = (low + high + 1) / 2;
            layout(middle, outline, lines, width, height, lineSkip);
            if (fits()) {
                low = middle;
            } else {
                high = middle - 1;
            }
        }
        size = low;
        // The last size tried may have been one that did not fit, so the lines and extents are
        // made again for the chosen one.
        layout(size, outline, lines, width, height, lineSkip);
        renderedFontSize_ = float(size) / scale;
    }
    for (const Line& line : lines) renderedLines_.push_back(line.text);
    SDL_Surface* surface = renderLines(lines, size, outline, lineSkip, boxWidth, boxHeight, height);
    if (!surface) {
        texture_ = nullptr;
    } else if (texture_) {
        texture_->setSurface(surface);
    } else {
        texture_ = Texture2D::createWithSurface(surface);
    }
}

SDL_Surface* Label::renderLines(const std::vector<Line>& lines, int pixelSize, int outline,
                                int lineSkip, int boxWidth, int boxHeight, int blockHeight) {
    TTF_Font* font = FontCache::getInstance()->getFont(fontFile_, pixelSize);
    TTF_Font* outlineFont =
        outline > 0 ? FontCache::getInstance()->getFont(fontFile_, pixelSize, outline) : nullptr;
    int blockWidth = 0;
    for (const Line& line : lines) blockWidth = std::max(blockWidth, line.width);
    // Positions relative to the box's top-left corner (the text's own extent when unbounded).
    int refWidth = boxWidth > 0 ? boxWidth : blockWidth;
    int refHeight = boxHeight > 0 ? boxHeight : blockHeight;
    // top is negative when centred or bottom-aligned text is taller than the box: a block of 140
    // centred in 100 starts at -20.
    int top = vAlignment_ == TextVAlignment::TOP      ? 0
              : vAlignment_ == TextVAlignment::CENTER ? (refHeight - blockHeight) / 2
                                                      : refHeight - blockHeight;
    std::vector<int> lefts;
    int textLeft = refWidth, textRight = 0;
    // The image covers at least the box and grows wherever text spills out. In the example above
    // minY is -20 and maxY 120, giving a height of 140, so nothing is cut off.
    int minX = 0, minY = std::min(0, top), maxX = refWidth,
        maxY = std::max(refHeight, top + blockHeight);
    for (const Line& line : lines) {
        int left = hAlignment_ == TextHAlignment::LEFT     ? 0
                   : hAlignment_ == TextHAlignment::CENTER ? (refWidth - line.width) / 2
                                                           : refWidth - line.width;
        lefts.push_back(left);
        textLeft = std::min(textLeft, left);
        textRight = std::max(textRight, left + line.width);
        minX = std::min(minX, left);
        maxX = std::max(maxX, left + line.width);
    }
    int width = maxX - minX, height = maxY - minY;
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line has nothing to draw but still takes its place, since y follows from the
        // index.
        if (lines[i].text.empty()) continue;
        // Subtracting minX and minY moves box coordinates into the surface, whose first pixel is
        // the leftmost and topmost point.
        int x = lefts[i] - minX, y = top + int(i) * lineSkip - minY;
        if (outlineFont) {
            if (SDL_Surface* back = renderLine(outlineFont, lines[i].text, outlineColor_,
                                               lines[i].direction, outline)) {
                compositeOver(surface, back, x, y);
                SDL_FreeSurface(back);
            }
        }
        if (SDL_Surface* front =
                renderLine(font, lines[i].text, textColor_, lines[i].direction, 0)) {
            // The fill goes on after the outline so that it stays on top, inset by the outline's
            // width to sit in its middle.
            compositeOver(surface, front, x + outline, y + outline);
            SDL_FreeSurface(front);
        }
    }
    // Where the image lies in node space (y up): the box's top-left is at (-minX, -minY).
    float scale = renderedScale_;
    // Flips y: box height 100 and maxY 120 at scale 2 put the lower edge at (100 - 120) / 2 = -10,
    // ten units below the box.
    textureRect_ = Rect(float(minX) / scale, float(refHeight - maxY) / scale, float(width) / scale,
                        float(height) / scale);
    textRect_ = Rect(float(textLeft) / scale, float(refHeight - top - blockHeight) / scale,
                     float(textRight - textLeft) / scale, float(blockHeight) / scale);
    return surface;
}

float Label::getRenderedFontSize() {
    refresh();
    return renderedFontSize_;
}

// The reference is to the label's own list, which a later refresh() clears and fills again.
const std::vector<std::string>& Label::getRenderedLines() {
    refresh();
    return renderedLines_;
}

// Counts at the requested font size, even if the text is drawn shrunk. Box height 100, font height
// 18, outline 2 and skip 20 leave room for 78, so 1 + 78 / 20 = 4 lines. A box too low for one
// line still gives 1; 0 means no box height or no font.
int Label::getLinesTheBoxHolds() const {
    if (box_.height <= 0 || fontMissing_) return 0;
    float scale = currentScale();
    TTF_Font* font =
        FontCache::getInstance()->getFont(fontFile_, std::max(1, toPixels(fontSize_, scale)));
    if (!font) return 0;
    int outline = outlineWidth_ > 0 ? std::max(1, toPixels(float(outlineWidth_), scale)) : 0;
    int room = toPixels(box_.height, scale) - TTF_FontHeight(font) - 2 * outline;
    return 1 + std::max(0, room) / std::max(1, TTF_FontLineSkip(font));
}

Texture2D* Label::getTexture() {
    refresh();
    return texture_.get();
}

Rect Label::getTextureRect() {
    refresh();
    return textureRect_;
}

Rect Label::getTextRect() {
    refresh();
    return textRect_;
}

// Gives the image's bounds without rendering. False means they cannot be foretold, as when text
// may spill from its box or only one side is fixed, and draw() must then render to find out.
bool Label::knownImageRect(Rect& out) const {
    if (!dirty_ && renderedScale_ == currentScale()) {
        out = textureRect_;
        return true;
    }
    // Text without a box is measured into its content size, and shrunk text fits its box; a
    // unit of margin covers rounding to pixels.
    bool boxed = box_.width > 0 && box_.height > 0;
    bool unboxed = box_.width <= 0 && box_.height <= 0;
    if (!unboxed && !(boxed && overflow_ == Overflow::SHRINK)) return false;
    const Size& size = getContentSize();
    out = Rect(-1, -1, size.width + 2, size.height + 2);
    return true;
}

void Label::draw(Renderer& renderer, const DrawState& self) {
    // Returns before refresh(), so an invisible label stays dirty and costs no rendering.
    if (self.opacity == 0) return;
    // Off screen: not even rendered (a column holds a hundred depth markers).
    Rect image;
    if (knownImageRect(image) &&
        !self.transform.applyToRect(image).intersects(renderer.visibleRect())) {
        return;
    }
    refresh();
    if (!texture_) return;
    const AffineTransform& t = self.transform;
    const Rect& r = textureRect_;
    Vec2 corners[4] = {t.apply({r.minX(), r.minY()}), t.apply({r.maxX(), r.minY()}),
                       t.apply({r.minX(), r.maxY()}), t.apply({r.maxX(), r.maxY()})};
    float w = float(texture_->getPixelsWide()), h = float(texture_->getPixelsHigh());
    // In pixels, not 0 to 1. Image rows run downwards while node space has y up, so the two lower
    // corners take v = h.
    Vec2 uv[4] = {{0, h}, {w, h}, {0, 0}, {w, 0}};
    // The text colour is already in the image, so only the node's colour is passed here, with both
    // opacities multiplied: 128 and 128 give 64.
    Color4B color{self.color.r, self.color.g, self.color.b,
                  uint8_t(unsigned(self.opacity) * textColor_.a / 255)};
    // A still label (a depth marker) may be drawn from a copy with its opacity in it.
    if (isStill()) {
        renderer.drawStillQuad(texture_.get(), corners, uv, color);
    } else {
        renderer.drawTexturedQuad(texture_.get(), corners, uv, color);
    }
}

void Label::describe(PropertyList& out) const {
    out.emplace_back("text", text_);
}

}  // namespace engine
