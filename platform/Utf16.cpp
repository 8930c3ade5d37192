/*
 * Converts by decoding one code point at a time and appending it in the other encoding. The append
 * helpers check nothing and rely on the two public functions to pass only valid points, with
 * U+FFFD standing in for anything malformed. Empty text gives an empty string, and embedded zero
 * characters pass through like any other.
 */
#include "platform/Utf16.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void appendUtf16(std::u16string& out, char32_t point) {
    if (point < 0x10000) {
        out.push_back(static_cast<char16_t>(point));
        return;
    }
    // U+1F600 leaves 0xF600 here: its upper bits, 0x3D, give 0xD83D and its low ten bits, 0x200,
    // give 0xDE00.
    point -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
}

void appendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        // U+20AC becomes E2 82 AC: 4 bits in the lead byte, then 6 in each of the next two.
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

// The sequence a lead byte starts: its length and the range its second byte must be in, which
// rules out overlong forms, surrogates and points beyond U+10FFFF. Length 0: not a lead byte.
struct Lead {
    int length;
    unsigned char low, high;
    char32_t bits;
};

Lead lead(unsigned char byte) {
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF, char32_t{byte} & 0x1Fu};
    if (byte == 0xE0) return {3, 0xA0, 0xBF, 0};
    // Must be tested before the E1 to EF range, which contains ED too: a second byte of A0 or more
    // would produce a surrogate.
    if (byte == 0xED) return {3, 0x80, 0x9F, 0xD};
    if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF, char32_t{byte} & 0x0Fu};
    if (byte == 0xF0) return {4, 0x90, 0xBF, 0};
    if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF, char32_t{byte} & 0x07u};
    if (byte == 0xF4) return {4, 0x80, 0x8F, 4};
    return {0, 0, 0, 0};
}

}  // namespace

// A malformed sequence is replaced up to the first byte that cannot continue it, one U+FFFD
// for each such piece, as the Unicode standard recommends.
std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input, since no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out.push_back(byte);
            ++i;
            continue;
        }
        const Lead start = lead(byte);
        char32_t point = start.bits;
        // Starts at 1 so that a byte that leads nothing (length 0) skips the loop, is replaced
        // alone and still moves i forward.
        int taken = 1;
        for (; taken < start.length && i + taken < text.size(); ++taken) {
            const auto next = static_cast<unsigned char>(text[i + taken]);
            const unsigned char low = taken == 1 ? start.low : 0x80;
            const unsigned char high = taken == 1 ? start.high : 0xBF;
            if (next < low || next > high) break;
            point = (point << 6) | (next & 0x3Fu);
        }
        // For E2 82 41 the loop stops at 41 with two bytes taken: they become one U+FFFD, and 41
        // is then read as a plain A.
        appendUtf16(out, taken == start.length ? point : kReplacement);
        i += taken;
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600; the extra increment
            // skips the low half.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            unit = kReplacement;
        }
        appendUtf8(out, unit);
    }
    return out;
}
