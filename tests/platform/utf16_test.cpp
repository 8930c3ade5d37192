#include <gtest/gtest.h>

#include "platform/Utf16.h"

namespace {

TEST(Utf16, TextCrossesBothWaysUnchanged) {
    const std::pair<std::string, std::u16string> cases[] = {
        {"", u""},
        {"coins=1000250", u"coins=1000250"},
        {"0,99\u00a0€", u"0,99\u00a0€"},
        {"Привет مرحبا 日本語", u"Привет مرحبا 日本語"},
        {"🐟🎣", u"\xD83D\xDC1F\xD83C\xDFA3"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"\U0010FFFF\u07FF\u0800\uFFFD", u"\U0010FFFF\u07FF\u0800\uFFFD"},
    };
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(utf8ToUtf16(utf8), utf16) << utf8;
        EXPECT_EQ(utf16ToUtf8(utf16), utf8) << utf8;
    }
}

// One replacement character for each piece of a malformed sequence, as Unicode recommends.
TEST(Utf16, MalformedUtf8BecomesReplacementCharacters) {
    const std::pair<std::string, std::u16string> cases[] = {
        {"a\xff"
         "b",
         u"a\uFFFDb"},
        {"\x80\xbf", u"\uFFFD\uFFFD"},                      // continuation bytes alone
        {"\xc0\xaf", u"\uFFFD\uFFFD"},                      // overlong '/'
        {"\xe0\x80\xaf", u"\uFFFD\uFFFD\uFFFD"},            // overlong, three bytes
        {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
        {"\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xe2\x82"
         "x",
         u"\uFFFDx"},                 // cut short before another character
        {"\xf0\x9f\x90", u"\uFFFD"},  // cut short by the end
    };
    for (const auto& [utf8, utf16] : cases) EXPECT_EQ(utf8ToUtf16(utf8), utf16);
}

TEST(Utf16, LoneSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(utf16ToUtf8(u"\xD83Dx"), "\uFFFDx");
    EXPECT_EQ(utf16ToUtf8(u"x\xDC1F"), "x\uFFFD");
    EXPECT_EQ(utf16ToUtf8(u"\xDC1F\xD83D"), "\uFFFD\uFFFD");
}

}  // namespace
