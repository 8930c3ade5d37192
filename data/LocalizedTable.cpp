#include "data/LocalizedTable.h"

#include <algorithm>

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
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

void parseEntry(std::string_view line, LocalizedTable& table) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    // The character just before "=" is the separating blank.
    std::string_view key = trimBlanks(line.substr(0, equals == 0 ? 0 : equals - 1));
    key = trimTrailing(trimLeading(key, '"'), '"');
    std::string_view value = trimBlanks(line.substr(equals + 1));
    value = trimTrailing(trimTrailing(trimLeading(value, '"'), ';'), '"');
    if (table.find(key) == table.end()) table.emplace(key, unescapeLineBreaks(value));
}

}  // namespace

void parseLocalizedTable(std::string_view content, LocalizedTable& table) {
    size_t start = 0;
    while (start < content.size()) {
        const size_t end = std::min(content.find('\n', start), content.size());
        const std::string_view line = content.substr(start, end - start);
        if (!line.empty() && !isComment(line)) parseEntry(line, table);
        start = end + 1;
    }
}

void parseLocalizedFile(std::string_view file, LocalizedTable& table) {
    if (!file.empty() && file.back() == '\n') file.remove_suffix(1);
    parseLocalizedTable(file, table);
}
