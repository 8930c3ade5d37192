/*
 * Converts option and script words to values without keeping any state, giving an empty optional
 * for whatever it rejects, so callers test the result and word the error themselves. The frame
 * size, insets, language and start time are cut into pieces where needed, passed through
 * parseInteger or parseNumber, and then held to their own ranges.
 */
#include "desktop/Parse.h"

#include <charconv>
#include <cmath>
#include <string>

#include "data/LoadReport.h"
#include "engine/ImageHeader.h"
#include "engine/Numbers.h"

namespace desktop {

std::optional<int64_t> parseInteger(std::string_view text) {
    // from_chars accepts a leading minus but not a plus, so one plus is dropped first: "+12" reads
    // as 12.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow sets error, while "12px" stops early and leaves end short of the text's end.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    return value;
}

std::optional<double> parseNumber(std::string_view text) {
    return engine::parseDouble(text);
}

std::optional<bool> parseBool(std::string_view text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return {};
}

std::optional<engine::Size> parseFrameSize(std::string_view text) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return {};
    auto width = parseInteger(text.substr(0, x));
    auto height = parseInteger(text.substr(x + 1));
    // The screenshots are pictures of this size, and no picture is larger.
    constexpr int64_t kLargest = engine::kMaxImageSide;
    // The range is checked on the integers, before the casts to float. In "1x2x3" the height text
    // is "2x3", which parseInteger refuses.
    if (!width || !height || *width <= 0 || *height <= 0 || *width > kLargest ||
        *height > kLargest) {
        return {};
    }
    return engine::Size(static_cast<float>(*width), static_cast<float>(*height));
}

std::optional<Insets> parseInsets(std::string_view text) {
    float values[4];
    for (int i = 0; i < 4; ++i) {
        // The last piece takes all the remaining text, so a fifth value isn't silently dropped.
        size_t comma = i < 3 ? text.find(',') : text.size();
        if (comma == std::string_view::npos) return {};
        auto value = parseNumber(text.substr(0, comma));
        // A finite double such as 1e39 is too large for a float, so the narrowed value is tested.
        if (!value || *value < 0 || !std::isfinite(static_cast<float>(*value))) return {};
        values[i] = static_cast<float>(*value);
        // The last piece has no comma after it; removing one more character would run past the
        // view.
        text.remove_prefix(i < 3 ? comma + 1 : comma);
    }
    return Insets{values[0], values[1], values[2], values[3]};
}

std::optional<int> parseLanguageNumber(std::string_view text) {
    // Platform language numbers are small; anything larger is a typo.
    constexpr int64_t kLargest = 1000;
    auto number = parseInteger(text);
    if (!number || *number < 0 || *number > kLargest) return {};
    return static_cast<int>(*number);
}

// Every 64-bit value: a recorded window run writes the seed it drew from the whole range.
std::optional<uint64_t> parseSeed(std::string_view text) {
    // Unsigned from_chars takes no minus, so "-1" is refused instead of wrapping round.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    uint64_t seed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    return seed;
}

std::optional<double> parseStartTime(std::string_view text) {
    // 9999-12-31 23:59:59 UTC; later times no longer convert to a calendar date.
    constexpr double kLatest = 253402300799.0;
    auto start = parseNumber(text);
    if (!start || *start < 0 || *start > kLatest) return {};
    return start;
}

std::string shown(std::string_view word) {
    constexpr size_t kLongest = 32;
    return printable(word, kLongest);
}

}  // namespace desktop
