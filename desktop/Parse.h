#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"

// Strict text-to-value conversions shared by the command line and the script: the whole text
// must be the value, and numbers must be finite.
namespace desktop {

std::optional<int64_t> parseInteger(std::string_view text);
std::optional<double> parseNumber(std::string_view text);
// A word of a script as an error message quotes it: at most 32 bytes (then "..."), anything
// but printable ASCII as "?", so that a bad line of any length or content reads clearly.
std::string shown(std::string_view word);
std::optional<bool> parseBool(std::string_view text);
// "WxH", both positive.
std::optional<engine::Size> parseFrameSize(std::string_view text);

// Safe-area insets in device pixels, in the order top, bottom, left, right.
struct Insets {
    float top = 0, bottom = 0, left = 0, right = 0;
    bool operator==(const Insets&) const = default;
};
// "T,B,L,R", none negative, each a finite float.
std::optional<Insets> parseInsets(std::string_view text);

// The set-up values the command line and a script's set-up lines share.
std::optional<int> parseLanguageNumber(std::string_view text);
std::optional<uint64_t> parseSeed(std::string_view text);
// Unix seconds, from 0 to the last second of the year 9999 (the calendar's limit).
std::optional<double> parseStartTime(std::string_view text);

}  // namespace desktop
