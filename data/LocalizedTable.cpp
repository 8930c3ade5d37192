/*
 * Parses a language file into a map from id to text. parseLocalizedFile takes off the final line
 * feed, parseLocalizedTable skips empty and comment lines, and parseEntry cuts each remaining line
 * at its first "=", strips the quotes and closing semicolon, checks the text and stores it if the
 * id is new. Problems travel back as a string, which goes into the report if there is one.
 */
#include "data/LocalizedTable.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "data/LoadReport.h"

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    // substr with npos as its start would throw, so an all-blank text returns early.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view trimLeading(std::string_view text, char c) {
    while (!text.empty() && text.front() == c) text.remove_prefix(1);
    return text;
}

std::string_view trimTrailing(std::string_view text, char c) {
    while (!text.empty() && text.back() == c) text.remove_suffix(1);
    return text;
}

bool isComment(std::string_view line) {
    if (line.find("/*") != std::string_view::npos) return true;
    return line.find("//") != std::string_view::npos && line.find("://") == std::string_view::npos;
}

// The two characters backslash and 'n' stand for a line break.
std::string unescapeLineBreaks(std::string_view value) {
    std::string text;
    text.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += value[i];
        }
    }
    return text;
}

// Well-formed UTF-8 without a NUL byte: anything else would draw as boxes or end the text
// early (a text that starts with a NUL draws as nothing at all).
bool isDrawableText(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead == 0) return false;
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // Bytes 0x80 to 0xC1 cannot start a character. The length test must come before the loop
        // below, which reads text[i + k].
        if ((lead >= 0x80 && lead < 0xC2) || lead > 0xF4 || i + length > text.size()) return false;
        // Keeps the payload bits of the lead byte: for 0xC3 0xA9 the mask is 0x1F, leaving 3, and
        // the loop makes (3 << 6) | 0x29 = 0xE9.
        uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // Indexed by length: a smaller code point was written with too many bytes, as 0xE0 0x80
        // 0x80 is for 0. Surrogates are refused too.
        const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point < 0xE000)) {
            return false;
        }
        i += length;
    }
    return true;
}

bool isFourDigitId(std::string_view key) {
    return key.size() == 4 &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads one entry line; returns what was wrong with it, empty when nothing was.
std::string parseEntry(std::string_view line, int lineNumber, LocalizedTable& table,
                       std::map<std::string, int, std::less<>>& firstLines) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return "no \"=\", so no entry";
    // The character just before "=" is the separating blank.
    std::string_view key = trimBlanks(line.substr(0, equals == 0 ? 0 : equals - 1));
    key = trimTrailing(trimLeading(key, '"'), '"');
    const std::string_view raw = trimBlanks(line.substr(equals + 1));
    // The semicolon has to go before the quote it hides: "Hi"; becomes Hi"; then Hi" and at last
    // Hi.
    const std::string_view value = trimTrailing(trimTrailing(trimLeading(raw, '"'), ';'), '"');
    // Returning before the id is recorded lets a later line with the same id supply the text
    // without counting as a repeat.
    if (!isDrawableText(value)) return "the text is not UTF-8, so its id shows instead";
    std::string problems;
    auto add = [&](const std::string& problem) {
        problems += (problems.empty() ? "" : ", ") + problem;
    };
    if (!isFourDigitId(key)) {
        const std::string id = printable(key);
        add("\"" + id + "\" is no four-digit id");
    }
    // Three characters are the least that hold separate opening and closing quotes; a lone ";
    // would pass the other two tests.
    if (raw.size() < 3 || raw.front() != '"' || raw.substr(raw.size() - 2) != "\";") {
        add("the entry does not end with \";\" (its text may be cut off)");
    }
    const auto [first, isNew] = firstLines.emplace(key, lineNumber);
    if (!isNew) add("id " + printable(key) + " repeats line " + std::to_string(first->second));
    // Asks the table rather than isNew, because entries it held before this call also win.
    if (table.find(key) == table.end()) table.emplace(key, unescapeLineBreaks(value));
    return problems;
}

}  // namespace

void parseLocalizedTable(std::string_view content, LocalizedTable& table, LoadReport* report) {
    std::map<std::string, int, std::less<>> firstLines;
    int lineNumber = 0;
    size_t start = 0;
    while (start < content.size()) {
        const size_t end = std::min(content.find('\n', start), content.size());
        const std::string_view line = content.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.empty() || isComment(line)) continue;
        const std::string problems = parseEntry(line, lineNumber, table, firstLines);
        if (report && !problems.empty()) report->note(lineNumber, problems);
    }
}

void parseLocalizedFile(std::string_view file, LocalizedTable& table, LoadReport* report) {
    // Parsing comes first: the cut-off remark joins the last line's note only if that note is the
    // newest in the report.
    parseLocalizedTable(withoutFinalLineFeed(file), table, report);
    if (report) noteIfCutOff(file, *report);
}
