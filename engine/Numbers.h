#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// Decimal numbers of the game's files and commands, read the same whatever locale the process
// runs in and whatever C++ library it is built with ('.' is always the decimal point).

// The number at the start of text, after any spaces and one '+'; how many characters it took,
// 0 when text starts with no number. "inf" and "nan" are numbers here: callers that need a
// finite one check for it.
size_t readNumberPrefix(std::string_view text, float& out);

// The whole text (one '+' allowed) as a finite number; nothing for anything else.
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);

}  // namespace engine
