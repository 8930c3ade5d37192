/*
 * Makes one left-to-right pass with a look ahead of one character; inserted values are not scanned
 * again, so a "%s" inside a value stays as it is.
 */
#include "data/TextPattern.h"

std::string fillPlaceholders(std::string_view pattern,
                             std::initializer_list<std::string_view> values) {
    std::string text;
    text.reserve(pattern.size());
    auto next = values.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A '%' at the very end sees '\0' and is copied.
        const char following = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (c == '%' && following == '%') {
            text += '%';
            ++i;
        } else if (c == '%' && (following == 's' || following == 'd') && next != values.end()) {
            text += *next++;
            ++i;
        } else {
            text += c;
        }
    }
    return text;
}
