#pragma once
#include <string>
#include <vector>

namespace engine {

// A stretch of one line that runs in a single direction; its text is in reading order.
struct DirectionalRun {
    std::string text;
    bool rightToLeft = false;

    bool operator==(const DirectionalRun& other) const = default;
};

// True when the paragraph's first strong letter belongs to a right-to-left script: the
// direction its lines run in and the side numbers and Latin names are set against.
bool isRightToLeftParagraph(const std::string& text);

// The runs of one line (UTF-8) in the order they appear from left to right, by the Unicode
// bidirectional algorithm: in a right-to-left line "x 1.000 $" the number still reads left to
// right. Empty for an empty line.
std::vector<DirectionalRun> visualRuns(const std::string& line, bool rightToLeftParagraph);

}  // namespace engine
