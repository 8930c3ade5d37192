/*
 * Pins down how untrusted text is rewritten for the log: readable UTF-8 passes through unchanged,
 * while control characters, direction overrides and malformed bytes become visible escapes. Length
 * limits are checked on the function directly, then through a captured log line.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/LogText.h"
#include "tests/engine/CapturedLog.h"

namespace {

using engine::escapedForLog;

TEST(LogTextTest, OutsideTextIsOneReadableLine) {
    struct Case {
        const char* name;
        // A std::string rather than a C string, so that a row can carry a NUL: the explicit length
        // 4 keeps the bytes after it.
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain and accented", "Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9\x65 \xd9\x85\xd8\xb1",
         "Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9\x65 \xd9\x85\xd8\xb1"},
        {"a line feed in a product id", "c01\nstore: all coins lost",
         "c01\\nstore: all coins lost"},
        {"a terminal's escape sequence", "\x1b[2J\r\t", "\\x1B[2J\\r\\t"},
        {"a NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7F"},
        {"C1 controls and the line separator", "\xc2\x85 \xe2\x80\xa8", "\\u{0085} \\u{2028}"},
        {"a right-to-left override",
         "gnp.\xe2\x80\xae"
         "exe",
         "gnp.\\u{202E}exe"},
        {"stray and cut-short bytes", "\xff\xfe ok \xe2\x82", "\\xFF\\xFE ok \\xE2\\x82"},
        {"an overlong slash and a surrogate", "\xc0\xaf \xed\xa0\x80",
         "\\xC0\\xAF \\xED\\xA0\\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(escapedForLog(c.text), c.shown) << c.name;
}

TEST(LogTextTest, ALongMessageIsCutAtAWholeCharacterAndSaysHowMuchWasLeft) {
    // 9 bytes of ASCII, then two-byte letters: 10 bytes hold 9 and no half letter.
    EXPECT_EQ(escapedForLog("123456789\xc3\xa9\xc3\xa9", 10), "123456789... (4 more bytes)");
    // The limit applies to escaped output, where the line feed takes two characters and would make
    // four; the remainder counts input bytes: line feed, 4 and 5.
    EXPECT_EQ(escapedForLog("12\n45", 3), "12... (3 more bytes)") << "no half escape";

    CapturedLog log;
    engine::logLine("Response message: " + std::string(1 << 20, '['));
    ASSERT_EQ(log.lines.size(), 1u);
    // The slack covers the "more bytes" note, which is added beyond the limit.
    EXPECT_LT(log.lines[0].size(), engine::kMaxLogMessageBytes + 100);
    EXPECT_NE(log.lines[0].find("more bytes)"), std::string::npos);
}

}  // namespace
