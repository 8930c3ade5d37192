#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class WordBreaking {
    WhenTooWide,  // a word wider than the line is broken between characters
    Never,        // such a word stays whole and overflows (text that shrinks to fit)
};

// Splits UTF-8 text into lines: at every "\n", and (when maxWidth > 0) between words so that
// no line is wider than maxWidth. A mark that stands apart from its word by typographic custom
// ("NOUVEAU !", "« Bonjour »", "¿ Qué ?") never starts or ends a line on its own.
// measure gives a string's width in the same units as maxWidth.
std::vector<std::string> breakLines(const std::string& text, int maxWidth,
                                    const std::function<int(const std::string&)>& measure,
                                    WordBreaking words = WordBreaking::WhenTooWide);

}  // namespace engine
