/*
 * Turns UTF-8 bytes into code points, the lead byte of each sequence deciding how far to step.
 */
#include "engine/Utf8.h"

namespace engine {

size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::u32string decodeUtf8(std::string_view text, std::vector<size_t>* starts) {
    std::u32string out;
    if (starts) starts->clear();
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t length = utf8SequenceLength(lead);
        if (starts) starts->push_back(i);
        if (i + length > text.size()) {
            out.push_back(0xFFFD);
            break;
        }
        // The mask strips the length marker from the lead: 0x7F >> 2 is 0x1F, so C3 A9 gives 3,
        // then 3 << 6 | 0x29 = 0xE9.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) c = c << 6 | (text[i + k] & 0x3F);
        out.push_back(c);
        i += length;
    }
    return out;
}

}  // namespace engine
