#pragma once
#include <string>
#include <string_view>

// Text between the game (UTF-8) and the host's strings (UTF-16). Malformed input, such as a
// stray byte or a lone surrogate, becomes U+FFFD instead of failing, so no text from either
// side can break a call.
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);
