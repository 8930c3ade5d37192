#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Splits UTF-8 text into lines: at every "\n", and (when maxWidth > 0) between words so that
// no line is wider than maxWidth; a word wider than that is broken between characters.
// measure gives a string's width in the same units as maxWidth.
std::vector<std::string> breakLines(const std::string& text, int maxWidth,
                                    const std::function<int(const std::string&)>& measure);

}  // namespace engine
