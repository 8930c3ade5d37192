#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TextLayout.h"
#include "engine/Utf8.h"

namespace {

using engine::WordBreaking;
using Lines = std::vector<std::string>;

// Every character 10 units wide.
int tenPerCharacter(const std::string& text) {
    return static_cast<int>(engine::decodeUtf8(text).size()) * 10;
}

TEST(TextLayoutTest, LinesBreakBetweenWordsAndKeepStandingMarksWithTheirWord) {
    struct Case {
        const char* text;
        int width;
        WordBreaking words;
        Lines lines;
    };
    const Case cases[] = {
        {"one two three", 0, WordBreaking::WhenTooWide, {"one two three"}},
        {"one two three", 70, WordBreaking::WhenTooWide, {"one two", "three"}},
        {"one  two", 40, WordBreaking::WhenTooWide, {"one", "two"}},
        {"one\ntwo three", 200, WordBreaking::WhenTooWide, {"one", "two three"}},
        // A word wider than the line: broken when the text may spill, whole when it shrinks.
        {"\xc2\xa1"
         "Consigue x2!",
         60,
         WordBreaking::WhenTooWide,
         {"\xc2\xa1"
          "Consi",
          "gue", "x2!"}},
        {"\xc2\xa1"
         "Consigue x2!",
         60,
         WordBreaking::Never,
         {"\xc2\xa1"
          "Consigue",
          "x2!"}},
        // French spacing: the mark after a space stays on its word's line.
        {"NOUVEAU !", 80, WordBreaking::Never, {"NOUVEAU !"}},
        {"NOUVEAU !", 80, WordBreaking::WhenTooWide, {"NOUVEAU !"}},
        {"Prix : 500", 60, WordBreaking::Never, {"Prix :", "500"}},
        {"\xc2\xab Bonjour \xc2\xbb dit-il",
         110,
         WordBreaking::Never,
         {"\xc2\xab Bonjour \xc2\xbb", "dit-il"}},
        {"\xc2\xbf Qu\xc3\xa9 ? S\xc3\xad",
         70,
         WordBreaking::Never,
         {"\xc2\xbf Qu\xc3\xa9 ?", "S\xc3\xad"}},
        {"Attendez\xe2\x80\xa6 ok", 80, WordBreaking::Never, {"Attendez\xe2\x80\xa6", "ok"}},
        // A mark with no word before it stands where it is.
        {"! wow", 30, WordBreaking::Never, {"!", "wow"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " in " << c.width);
        EXPECT_EQ(engine::breakLines(c.text, c.width, tenPerCharacter, c.words), c.lines);
    }
}

}  // namespace
