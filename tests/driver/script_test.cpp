#include <gtest/gtest.h>

#include <string>

#include "desktop/Script.h"

using desktop::script::parseLine;

namespace {

struct LineCase {
    const char* text;
    const char* error;  // empty: the line is a command
};

// Values the game cannot use: positions beyond float range reach the renderers as infinities,
// and times beyond the calendar make the clock's date conversion overflow.
TEST(ScriptLineTest, ValuesBeyondFloatsAndTheCalendarAreRefused) {
    const LineCase cases[] = {
        {"tap 1e39 0", "bad arguments, expected 'tap X Y'"},
        {"touch down 0 -1e39", "bad arguments, expected 'touch down|move|up X Y'"},
        {"drag 0 0 1e39 0 1", "bad arguments, expected 'drag X1 Y1 X2 Y2 SECONDS'"},
        {"safe-area 1e39,0,0,0", "bad arguments, expected 'safe-area T,B,L,R'"},
        {"start 170001e300", "bad arguments, expected 'start TIME'"},
        {"start 253402300800", "bad arguments, expected 'start TIME'"},
        {"start 253402300799", ""},
        {"clock +1e300", "clock jumps are limited to 1e11 s"},
        {"clock -1e11", ""},
        {"tap 3e38 -3e38", ""},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.text);
        desktop::script::Line line = parseLine(c.text);
        EXPECT_EQ(c.error, line.error);
        EXPECT_EQ(line.error.empty(), line.command.has_value());
    }
}

}  // namespace
