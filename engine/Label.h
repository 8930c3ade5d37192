#pragma once
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/TextLine.h"
#include "engine/Texture2D.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Text from a TrueType/OpenType font, rendered into a texture at the device's pixel density.
// With a box (width × height, 0 = unbounded) the text wraps at the box width and is aligned
// inside the box, which is then the content size; without one the content size is the text's.
// The texture is remade only when text, font, size, box or style changed, at the next draw.
class Label : public Node {
  public:
    enum class Overflow {
        NONE,    // text that does not fit spills out of the box
        SHRINK,  // the font size shrinks until the text fits the box
    };

    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& box = Size(),
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // The platform text renderer: shapes right-to-left scripts (Arabic). fontFileOrName is a
    // font file, or else any name, which selects the system's default font.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontFileOrName,
                                       float fontSize, const Size& box = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    const char* typeName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    // An outline of width design units beneath the letters; 0 removes it.
    void enableOutline(const Color4B& color, int width);
    void setOverflow(Overflow overflow);
    Overflow getOverflow() const { return overflow_; }
    void setDimensions(float width, float height);
    Size getDimensions() const { return box_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);
    void setAlignment(TextHAlignment h, TextVAlignment v) {
        setHorizontalAlignment(h);
        setVerticalAlignment(v);
    }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // The rendered text, brought up to date: the font size after shrinking (design units),
    // the texture (null for empty text or a missing font) and where it lies in node space.
    float getRenderedFontSize();
    Texture2D* getTexture();
    Rect getTextureRect();
    // Where the lines themselves lie in node space (the texture can be as large as the box).
    Rect getTextRect();
    // The lines the text was broken into at that size.
    const std::vector<std::string>& getRenderedLines();
    // How many lines of the label's own font size its box has room for (at least one): the
    // lines it was laid out for. 0 without a box height or a font.
    int getLinesTheBoxHolds() const;
    // Whether the current text has been rendered (labels off screen wait until they show).
    bool isRendered() const { return !dirty_; }

    void draw(Renderer& renderer, const DrawState& self) override;
    void describe(PropertyList& out) const override;

  private:
    using Node::init;
    bool init(const std::string& text, const std::string& fontFile, float fontSize, const Size& box,
              TextHAlignment h, TextVAlignment v, bool systemFont);
    void changed();
    // Re-measures and re-renders the text when something changed since the last time.
    void refresh();
    // Where the image lies in node space without rendering it; false when only rendering tells.
    bool knownImageRect(Rect& out) const;

    // A stretch of the text between line breaks: the bidirectional algorithm gives each its own
    // direction, so a line of only a price under an Arabic word reads as the price alone does.
    struct Paragraph {
        std::string text;
        TextDirection direction;
    };
    struct Line {
        std::string text;
        int width = 0;
        TextDirection direction;
    };
    // Lines and their extent at a pixel font size; false when the font is missing.
    bool layout(int pixelSize, int outline, std::vector<Line>& lines, int& width, int& height,
                int& lineSkip);
    SDL_Surface* renderLines(const std::vector<Line>& lines, int pixelSize, int outline,
                             int lineSkip, int boxWidth, int boxHeight, int blockHeight);

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12;
    Size box_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Overflow overflow_ = Overflow::NONE;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineWidth_ = 0;
    bool systemFont_ = false;
    std::vector<Paragraph> paragraphs_;
    bool fontMissing_ = false;

    // The rendered state and what it was rendered for.
    bool dirty_ = true;
    float renderedScale_ = 0;
    float renderedFontSize_ = 0;
    std::vector<std::string> renderedLines_;
    RefPtr<Texture2D> texture_;
    Rect textureRect_;
    Rect textRect_;
};

}  // namespace engine
