/*
 * Checks how a line of mixed Arabic and Latin text is split into runs of one direction, and how a
 * paragraph's overall direction is found. Runs are compared as whole lists, so text, direction and
 * order must all match.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BidiText.h"

namespace engine {
// Failures name the runs.
void PrintTo(const DirectionalRun& run, std::ostream* out) {
    *out << (run.rightToLeft ? "rtl '" : "ltr '") << run.text << "'";
}
}  // namespace engine

namespace {

using engine::DirectionalRun;
using Runs = std::vector<DirectionalRun>;

const std::string kHello = "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7";  // "marhaba"
const std::string kYouHave = "\xd9\x84\xd8\xaf\xd9\x8a\xd9\x83";        // "ladayka"

TEST(BidiTest, RunsComeInVisualOrderWithNumbersAndNamesLeftToRight) {
    struct Case {
        const char* what;
        std::string line;
        bool rightToLeft;
        Runs runs;
    };
    // Runs are listed from left to right on screen. In a right-to-left line the Arabic that is
    // read first is listed last, so a greeting followed by 120 gives \"120\" and then the
    // greeting. Closing punctuation takes the line's direction, which puts the \"!\" at the far
    // left.
    const Case cases[] = {
        {"Latin alone", "Catch 3 fish", false, {{"Catch 3 fish", false}}},
        {"Arabic with a number", kHello + " 120", true, {{"120", false}, {kHello + " ", true}}},
        {"Arabic with an amount",
         kYouHave + " $ 1.000",
         true,
         {{"1.000", false}, {kYouHave + " $ ", true}}},
        {"Arabic with a Latin name",
         kHello + " Bob!",
         true,
         {{"!", true}, {"Bob", false}, {kHello + " ", true}}},
        {"Arabic inside a Latin line",
         "Hi " + kHello + " 2",
         false,
         {{"Hi ", false}, {"2", false}, {kHello + " ", true}}},
        {"a trailing space keeps the line's side",
         kHello + " 7 ",
         true,
         {{" ", true}, {"7", false}, {kHello + " ", true}}},
        {"empty", "", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::visualRuns(c.line, c.rightToLeft), c.runs);
    }
}

TEST(BidiTest, TheFirstStrongLetterGivesTheParagraphsDirection) {
    // The dollar sign and digits are skipped as neutral; text without any letter counts as left to
    // right.
    EXPECT_TRUE(engine::isRightToLeftParagraph("$ 1.000 " + kHello + " Bob"));
    EXPECT_FALSE(engine::isRightToLeftParagraph("Bob " + kHello));
    EXPECT_FALSE(engine::isRightToLeftParagraph("1.000"));
}

}  // namespace
