#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The longest message a log line carries; the rest is cut off and counted.
inline constexpr size_t kMaxLogMessageBytes = 2000;

// A message as a log line may show it, whatever it holds (a server's body, a host's string, a
// name read from an asset): control characters (line breaks, escape sequences, the marks that
// turn text right to left) and bytes that are no UTF-8 are written as \n, \t, \xNN or \u{NNNN},
// so that one message stays one readable line; past `maxBytes` it is cut at a whole character
// and ends with how many bytes were left out.
std::string escapedForLog(std::string_view text, size_t maxBytes = kMaxLogMessageBytes);

}  // namespace engine
