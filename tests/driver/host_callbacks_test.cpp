// The host callbacks as a script names them: "NAME ARG…" with typed, quotable arguments.
#include <gtest/gtest.h>

#include "desktop/HostCallbacks.h"

namespace {

using desktop::parseHostAnswer;

// Each row goes from text to answer, to text, and back to an answer. The expected text is the
// normal form: extra spaces collapse, a bool given as 0 becomes false, and a text argument gains
// quotes even if it came bare, so c01 returns as "c01" while the float 1.99 stays unquoted.
TEST(HostCallbacks, ALineReadsAsItsCallbackWithTypedValues) {
    struct Case {
        const char* line;
        const char* read;  // as hostAnswerText writes it back
    } cases[] = {
        {"videoMsg 1", "videoMsg 1"},
        {"  interstitialMsg   -7 ", "interstitialMsg -7"},
        {"InappCallback true", "InappCallback true"},
        {"InappCallback 0", "InappCallback false"},
        {"closeInterstitialCallBack", "closeInterstitialCallBack"},
        {"onSuccessEnd com.zentavo.kvrfishing.c01b",
         "onSuccessEnd \"com.zentavo.kvrfishing.c01b\""},
        {"onFailureEnd \"\"", "onFailureEnd \"\""},
        {"onProductRequestSuccessEnd c01 \"\" \"a b\" \"q\\\"u\\\\o\\nte\" \"€ 1,99\" 1.99",
         "onProductRequestSuccessEnd \"c01\" \"\" \"a b\" \"q\\\"u\\\\o\\nte\" \"€ 1,99\" 1.99"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto answer = parseHostAnswer(c.line, error);
        // This has to be an ASSERT because the answer is dereferenced just below; a failed parse
        // ends the test and skips the remaining rows.
        ASSERT_TRUE(answer) << c.line << ": " << error;
        const std::string text = desktop::hostAnswerText(*answer);
        EXPECT_EQ(text, c.read);
        // What a recording writes reads back as the same answer.
        auto again = parseHostAnswer(text, error);
        ASSERT_TRUE(again) << text << ": " << error;
        // Only the values are compared, since the text check above already covers the callback's
        // name.
        EXPECT_EQ(again->values, answer->values) << text;
    }
}

// Numeric rows sit just past a limit: 2147483648 is one above the largest 32-bit int, and 1e39
// exceeds a float's maximum of about 3.4e38. Echoed words keep 32 characters before the dots, and
// the bytes \x01 and \xff each become a question mark.
TEST(HostCallbacks, ALineThatDoesNotFitSaysWhy) {
    struct Case {
        const char* line;
        // A fragment of the message, so text after it may change freely.
        const char* error;
    } cases[] = {
        {"", "host needs a callback: one of InappCallback, interstitialMsg"},
        {"videoMessage 1", "unknown host callback 'videoMessage'; known: InappCallback"},
        {"videomsg 1", "unknown host callback 'videomsg'"},
        {"videoMsg", "bad arguments, expected 'host videoMsg CODE'"},
        {"videoMsg 1 2", "bad arguments, expected 'host videoMsg CODE'"},
        {"videoMsg one", "'one' is not an int (CODE of 'host videoMsg CODE')"},
        {"videoMsg 2147483648", "'2147483648' is not an int"},
        {"InappCallback yes", "'yes' is not a bool"},
        {"onProductRequestSuccessEnd a b c d e inf", "'inf' is not a float"},
        {"onProductRequestSuccessEnd a b c d e 1e39", "'1e39' is not a float"},
        {"onSuccessEnd \"abc", "a quoted text is not closed"},
        {"onSuccessEnd \"a\"b", "a quoted text must end its word"},
        {"onSuccessEnd \"\\q\"", "unknown escape"},
        {"rateCallback now", "bad arguments, expected 'host rateCallback'"},
        // Words of any length or bytes are echoed cut and printable.
        {"videoMsg\x01\xff 1",
         "unknown host callback 'videoMsg?"
         "?'"},
        {"4200000000000000000000000000000000000000",
         "callback '42000000000000000000000000000000...'"},
        {"videoMsg 1234567890123456789012345678901234567890",
         "'12345678901234567890123456789012...' is"},
    };
    for (const auto& c : cases) {
        // Fresh for each row, so an earlier row's message cannot satisfy the search below.
        std::string error;
        EXPECT_FALSE(parseHostAnswer(c.line, error)) << c.line;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line << ": " << error;
    }
}

}  // namespace
