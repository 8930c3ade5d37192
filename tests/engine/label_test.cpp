#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "RenderFixture.h"
#include "engine/Label.h"

using namespace engine;

namespace {

// The extent of the pixels that differ from black, in design units (origin bottom-left).
struct Ink {
    int count = 0;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

Ink inkOf(const FramePixels& frame, float scale) {
    Ink ink;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            Color4B c = frame.at(x, y);
            if (c.r + c.g + c.b < 60) continue;
            ++ink.count;
            ink.minX = std::min(ink.minX, x / scale);
            ink.maxX = std::max(ink.maxX, (x + 1) / scale);
            ink.minY = std::min(ink.minY, (frame.height - y - 1) / scale);
            ink.maxY = std::max(ink.maxY, (frame.height - y) / scale);
        }
    }
    return ink;
}

// The number of non-transparent pixels of a label's texture.
int opaquePixels(Label* label) {
    Texture2D* texture = label->getTexture();
    if (!texture) return 0;
    SDL_Surface* s = texture->getSurface();
    int count = 0;
    for (int y = 0; y < s->h; ++y) {
        auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) count += (row[x] >> 24) > 128;
    }
    return count;
}

class LabelTest : public RenderFixture {
  protected:
    // A label with its box's lower-left corner at (x, y).
    Label* place(Label* label, float x, float y) {
        label->setAnchorPoint({0, 0});
        label->setPosition(x, y);
        scene->addChild(label);
        return label;
    }
    Ink drawInk() { return inkOf(draw(), director->getContentScale()); }
};

TEST_F(LabelTest, ShrinkToFitKeepsLongTextInsideItsBox) {
    const std::string text = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG, AGAIN AND AGAIN";
    Label* label = place(Label::createWithTTF(text, kFont, 40, {200, 50}, TextHAlignment::CENTER,
                                              TextVAlignment::CENTER),
                         100, 500);
    label->enableOutline({0, 0, 0, 255}, 2);
    label->setOverflow(Label::Overflow::SHRINK);
    Ink ink = drawInk();
    EXPECT_LT(label->getRenderedFontSize(), 40);
    EXPECT_GT(ink.count, 100);
    EXPECT_GE(ink.minX, 100 - 1);
    EXPECT_LE(ink.maxX, 300 + 1);
    EXPECT_GE(ink.minY, 500 - 1);
    EXPECT_LE(ink.maxY, 550 + 1);
    EXPECT_EQ(Size(200, 50), label->getContentSize());

    // Without shrinking the same text wraps to lines that spill out of the box.
    label->setOverflow(Label::Overflow::NONE);
    ink = drawInk();
    EXPECT_FLOAT_EQ(40, label->getRenderedFontSize());
    EXPECT_LT(ink.minY, 500 - 20);
    EXPECT_GT(ink.maxY, 550 + 20);
    EXPECT_GE(ink.minX, 100 - 1);
    EXPECT_LE(ink.maxX, 300 + 1);
}

// Bands of rows with ink in a label's texture: its lines of text.
int inkBands(Label* label) {
    SDL_Surface* s = label->getTexture()->getSurface();
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < s->h; ++y) {
        auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        bool ink = false;
        for (int x = 0; x < s->w && !ink; ++x) ink = (row[x] >> 24) > 128;
        bands += ink && !inBand;
        inBand = ink;
    }
    return bands;
}

TEST_F(LabelTest, ShrinkingNeverBreaksAWordOrLeavesAMarkAlone) {
    struct Case {
        const char* text;
        Size box;
        int lines;  // 0: as many as the size that fits gives
    };
    const Case cases[] = {
        {"\xc2\xa1"
         "Consigue x2!",
         {120, 80},
         2},
        {"NOUVEAU !", {150, 60}, 1},
        {"Bonus \xc3\xa0 gagner : 500 pi\xc3\xa8"
         "ces",
         {150, 90},
         0},
        {"\xd0\x9f\xd0\xbe\xd0\xbb\xd1\x83\xd1\x87\xd0\xb8\xd1\x82\xd0\xb5 x2", {100, 80}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Label* label = Label::createWithTTF(c.text, kFont, 40, c.box, TextHAlignment::CENTER,
                                            TextVAlignment::CENTER);
        label->enableOutline({0, 0, 0, 255}, 2);
        label->setOverflow(Label::Overflow::SHRINK);
        float size = label->getRenderedFontSize();
        EXPECT_LT(size, 40);
        if (c.lines) {
            EXPECT_EQ(inkBands(label), c.lines);
        }
        // The size leaves room for every word whole: none had to be broken.
        std::string text = c.text;
        for (size_t start = 0; start < text.size();) {
            size_t space = std::min(text.find(' ', start), text.size());
            Label* word = Label::createWithTTF(text.substr(start, space - start), kFont, size);
            word->enableOutline({0, 0, 0, 255}, 2);
            EXPECT_LE(word->getContentSize().width, c.box.width) << word->getString();
            start = space + 1;
        }
    }
}

struct Placement {
    TextHAlignment h;
    TextVAlignment v;
    // Where the ink's middle lies in the 400 × 200 box, as fractions of it.
    float x, y;
};

TEST_F(LabelTest, AlignmentPlacesShortTextInTheBox) {
    const Placement cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 0, 1},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, 0.5f, 0.5f},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 1, 0},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(testing::Message() << "h " << int(c.h) << " v " << int(c.v));
        scene->removeAllChildren();
        place(Label::createWithTTF("Hi", kFont, 40, {400, 200}, c.h, c.v), 100, 300);
        Ink ink = drawInk();
        ASSERT_GT(ink.count, 20);
        float width = ink.maxX - ink.minX, height = ink.maxY - ink.minY;
        // The ink's nearest edge touches the box side it is aligned to (glyph side bearings
        // and line spacing leave a few units).
        float expectedX = 100 + c.x * (400 - width) + width / 2;
        float expectedY = 300 + c.y * (200 - height) + height / 2;
        EXPECT_NEAR(expectedX, (ink.minX + ink.maxX) / 2, 8);
        EXPECT_NEAR(expectedY, (ink.minY + ink.maxY) / 2, 14);
    }
}

TEST_F(LabelTest, LinesBreakAtNewlinesAndWrapAtTheBoxWidth) {
    Label* oneLine = Label::createWithTTF("Wrap me", kFont, 40);
    Label* twoLines = Label::createWithTTF("Wrap\nme", kFont, 40);
    Size one = oneLine->getContentSize(), two = twoLines->getContentSize();
    EXPECT_GT(one.width, two.width);
    EXPECT_NEAR(2 * one.height, two.height, one.height * 0.4f);

    Label* wrapped = Label::createWithTTF("Wrap me", kFont, 40, {two.width + 10, 0});
    EXPECT_NEAR(two.height, wrapped->getContentSize().height, 1);
    EXPECT_LE(wrapped->getTextureRect().size.width, two.width + 10);

    // An unbounded label's content size follows its text at once.
    oneLine->setString("Wrap me, wrap me");
    EXPECT_GT(oneLine->getContentSize().width, one.width * 1.8f);
}

TEST_F(LabelTest, RendersOnlyWhenSomethingChanged) {
    Label* label = place(Label::createWithTTF("12", kFont, 30, {100, 40}), 10, 10);
    std::vector<uint32_t> twelve = draw().argb;
    SDL_Surface* first = label->getTexture()->getSurface();
    label->setString("12");
    draw();
    EXPECT_EQ(first, label->getTexture()->getSurface());
    // The same box size: the device copy is refreshed in place, and the screen shows it.
    label->setString("13");
    EXPECT_NE(twelve, draw().argb);
    EXPECT_NE(first, label->getTexture()->getSurface());
    label->setString("12");
    EXPECT_EQ(twelve, draw().argb);
    PropertyList facts;
    label->describe(facts);
    EXPECT_EQ((PropertyList{{"text", std::string("12")}}), facts);
}

TEST_F(LabelTest, ArabicIsShapedRightToLeftBySystemFontPath) {
    // "Hello world" in Arabic: letters join, and the first letter is the rightmost.
    const std::string arabic =
        "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 \xd8\xa8\xd8\xa7\xd9\x84"
        "\xd8\xb9\xd8\xa7\xd9\x84\xd9\x85";
    Label* shaped = Label::createWithSystemFont(arabic, "Arial", 40);
    Label* plain = Label::createWithTTF(arabic, kFont, 40);
    EXPECT_GT(opaquePixels(shaped), 200);
    SDL_Surface* a = shaped->getTexture()->getSurface();
    SDL_Surface* b = plain->getTexture()->getSurface();
    bool same = a->w == b->w && a->h == b->h;
    for (int y = 0; same && y < a->h; ++y) {
        same = std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch,
                           static_cast<uint8_t*>(b->pixels) + y * b->pitch, a->w * 4) == 0;
    }
    EXPECT_FALSE(same) << "the system-font path should shape right to left";

    // The first word ("marhaba") ends up on the right: its image is the right part.
    Label* firstWord = Label::createWithSystemFont(arabic.substr(0, 10), "Arial", 40);
    Label* secondWord = Label::createWithSystemFont(arabic.substr(11), "Arial", 40);
    auto columnInk = [](SDL_Surface* s, int x) {
        int n = 0;
        for (int y = 0; y < s->h; ++y) {
            n += (static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] >> 24) > 128;
        }
        return n;
    };
    SDL_Surface* first = firstWord->getTexture()->getSurface();
    SDL_Surface* second = secondWord->getTexture()->getSurface();
    int matchesRight = 0, matchesLeft = 0;
    for (int x = 0; x < first->w; ++x) {
        matchesRight += columnInk(first, x) == columnInk(a, a->w - first->w + x);
    }
    for (int x = 0; x < second->w; ++x) matchesLeft += columnInk(second, x) == columnInk(a, x);
    EXPECT_GT(matchesRight, first->w * 8 / 10);
    EXPECT_GT(matchesLeft, second->w * 8 / 10);
}

// Where needle's alpha appears in haystack, rows aligned at the top; -1 when nowhere.
int findImage(SDL_Surface* haystack, SDL_Surface* needle) {
    auto alpha = [](SDL_Surface* s, int x, int y) {
        return static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] >> 24;
    };
    if (needle->h > haystack->h) return -1;
    for (int x = 0; x + needle->w <= haystack->w; ++x) {
        bool same = true;
        for (int y = 0; same && y < needle->h; ++y) {
            for (int dx = 0; same && dx < needle->w; ++dx) {
                same = alpha(haystack, x + dx, y) == alpha(needle, dx, y);
            }
        }
        if (same) return x;
    }
    return -1;
}

TEST_F(LabelTest, NumbersAndLatinNamesInArabicReadLeftToRight) {
    const std::string hello = "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7";
    struct Case {
        std::string text, embedded, reversed;
    };
    const Case cases[] = {
        {hello + " 120", "120", "021"},
        {hello + " 1.000 $", "1.000", "000.1"},
        {hello + " Bob", "Bob", "boB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.embedded);
        SDL_Surface* line =
            Label::createWithSystemFont(c.text, "Arial", 40)->getTexture()->getSurface();
        SDL_Surface* ahead =
            Label::createWithSystemFont(c.embedded, "Arial", 40)->getTexture()->getSurface();
        SDL_Surface* backwards =
            Label::createWithSystemFont(c.reversed, "Arial", 40)->getTexture()->getSurface();
        SDL_Surface* word =
            Label::createWithSystemFont(hello, "Arial", 40)->getTexture()->getSurface();
        // The Arabic word comes first, so it is the rightmost; the number or name stands to
        // its left in its own order.
        int at = findImage(line, ahead);
        EXPECT_GE(at, 0) << "'" << c.embedded << "' is not drawn as written";
        EXPECT_LT(findImage(line, backwards), 0) << "'" << c.embedded << "' is drawn reversed";
        EXPECT_EQ(findImage(line, word), line->w - word->w);
        EXPECT_LT(at + ahead->w, line->w - word->w);
    }
}

// Each line between line breaks runs its own way: a price on a line of its own under an Arabic
// word is drawn as the price alone is, "$" first, as in a label of only the price.
TEST_F(LabelTest, ALineOfItsOwnRunsItsOwnWay) {
    const std::string hello = "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7";
    SDL_Surface* lines =
        Label::createWithSystemFont(hello + "\n$ 500", "Arial", 40)->getTexture()->getSurface();
    SDL_Surface* price =
        Label::createWithSystemFont("$ 500", "Arial", 40)->getTexture()->getSurface();
    bool found = false;
    for (int y = 0; !found && y + price->h <= lines->h; ++y) {
        SDL_Rect rows{0, y, lines->w, price->h};
        SDL_Surface* band =
            SDL_CreateRGBSurfaceWithFormat(0, lines->w, price->h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(lines, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(lines, &rows, band, nullptr);
        found = findImage(band, price) >= 0;
        SDL_FreeSurface(band);
    }
    EXPECT_TRUE(found) << "the price's line is not drawn as the price alone";
}

TEST_F(LabelTest, CyrillicAndAccentedLatinRender) {
    for (const char* text : {"\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82",  // Привет
                             "Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9\x65"}) {           // Crème brûlée
        SCOPED_TRACE(text);
        Label* label = Label::createWithTTF(text, kFont, 40);
        EXPECT_GT(opaquePixels(label), 150);
        EXPECT_GT(label->getContentSize().width, 100);
    }
}

TEST_F(LabelTest, MissingFontLogsOnceAndStaysEmpty) {
    LogCapture log;
    Label* label = place(Label::createWithTTF("text", "fonts/missing.ttf", 30, {100, 40}), 0, 0);
    label->setString("other text");
    draw();
    EXPECT_EQ(1u, log.lines.size());
    EXPECT_EQ(1u, log.countContaining("font 'fonts/missing.ttf' not found"));
    EXPECT_EQ(nullptr, label->getTexture());
    EXPECT_EQ(Size(100, 40), label->getContentSize());
    EXPECT_EQ(0u, renderer->getQuadCount());
}

// The Arabic labels name a font asset on the system-font path: when that file is gone, empty
// or damaged, the platform's font shows instead, and the log says which file and why, once.
TEST_F(LabelTest, AnUnusableFontIsLoggedByNameOnceAndTheSystemFontShows) {
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // the file's content, or none for no file
        const char* says;
    };
    const Case cases[] = {
        {"gone", std::nullopt, "not found"},
        {"empty", "", "is empty"},
        {"damaged", std::string("\x00\x01\x00\x00\x00\x0c", 6) + std::string(200, 'x'),
         "is not a usable font"},
    };
    const std::string arabic = "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7";  // "hello"
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string("arabic-") + c.name + ".ttf";
        if (c.bytes) writeText(dir / file, *c.bytes);
        LogCapture log;
        Label* first = Label::createWithSystemFont(arabic, file, 40);
        Label* second = Label::createWithSystemFont(arabic, file, 30);
        EXPECT_GT(opaquePixels(first), 100) << "the system font shows";
        EXPECT_GT(opaquePixels(second), 50);
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.countContaining("font '" + file + "' " + c.says), 1u)
            << (log.lines.empty() ? "" : log.lines[0]);
    }
}

}  // namespace

// Off screen a label is not even rendered; once it comes into view it shows, and text that
// overflows its box into view is never taken for off screen.
TEST_F(LabelTest, LabelsOffScreenWaitUntilTheyShow) {
    std::vector<Label*> markers;
    for (int n = 0; n < 20; ++n) {
        markers.push_back(
            place(Label::createWithTTF(std::to_string(n), kFont, 40, {100, 50},
                                       TextHAlignment::CENTER, TextVAlignment::CENTER),
                  500, 2000.0f + n * 240));
        markers.back()->setOverflow(Label::Overflow::SHRINK);
    }
    Label* unboxed = place(Label::createWithTTF("free", kFont, 40), -400, 100);
    // Its box lies below the screen, its lines run up into it.
    Label* overflowing = place(Label::createWithTTF("a\nb\nc\nd\ne\nf", kFont, 60, {200, 40},
                                                    TextHAlignment::LEFT, TextVAlignment::BOTTOM),
                               200, -120);
    EXPECT_GT(drawInk().maxY, 0);
    for (Label* marker : markers) EXPECT_FALSE(marker->isRendered());
    EXPECT_FALSE(unboxed->isRendered());
    EXPECT_TRUE(overflowing->isRendered());

    markers[3]->setPositionY(300);
    unboxed->setPositionX(20);
    Ink ink = drawInk();
    EXPECT_TRUE(markers[3]->isRendered());
    EXPECT_TRUE(unboxed->isRendered());
    EXPECT_FALSE(markers[4]->isRendered());
    EXPECT_GT(ink.maxX, 500);
    EXPECT_LT(ink.minX, 100);
}
