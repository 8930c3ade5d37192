/*
 * Reads decimal numbers through fast_float, either as a prefix with its length or as a whole text
 * that must be one finite number.
 */
#include "engine/Numbers.h"

#include <fast_float/fast_float.h>

#include <cmath>

namespace engine {
namespace {

std::string_view withoutPlus(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

template <typename T>
std::optional<T> parseWhole(std::string_view text) {
    text = withoutPlus(text);
    T value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = fast_float::from_chars(text.data(), end, value);
    // Checking stop against end refuses trailing text, so "1.5x" gives nothing; leading spaces
    // fail too, as from_chars skips none.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return {};
    return value;
}

}  // namespace

size_t readNumberPrefix(std::string_view text, float& out) {
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return 0;
    std::string_view number = withoutPlus(text.substr(start));
    auto [stop, error] = fast_float::from_chars(number.data(), number.data() + number.size(), out);
    if (error != std::errc()) return 0;
    // Counted from the start of text, so skipped spaces and the plus are included: " +2.5" gives
    // 5.
    return static_cast<size_t>(stop - text.data());
}

std::optional<float> parseFloat(std::string_view text) {
    return parseWhole<float>(text);
}

std::optional<double> parseDouble(std::string_view text) {
    return parseWhole<double>(text);
}

}  // namespace engine
