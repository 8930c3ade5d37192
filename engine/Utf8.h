#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Byte length of the UTF-8 sequence that starts with lead (1 for a stray byte).
size_t utf8SequenceLength(unsigned char lead);

// The code points of text; a sequence cut short by the end of the text reads as U+FFFD. With
// starts, also the byte offset where each code point begins.
std::u32string decodeUtf8(std::string_view text, std::vector<size_t>* starts = nullptr);

}  // namespace engine
