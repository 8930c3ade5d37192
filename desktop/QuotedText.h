#pragma once
#include <optional>
#include <string>
#include <string_view>

// Texts in double quotes on a script line: they may hold spaces and the escapes \" and \\ and
// \n, and "" is the empty text. The host command's arguments and the store's string values
// read them the same way, and a recording writes them so.
namespace desktop {

// The text of a quoted word whose opening quote is just before `at`; `at` ends past the
// closing quote. Nothing, with the reason in error, when the quote is not closed or an escape
// is unknown.
std::optional<std::string> readQuotedWord(std::string_view line, size_t& at, std::string& error);
// The text in double quotes, escaped as readQuotedWord reads it back.
std::string quotedText(std::string_view text);

}  // namespace desktop
