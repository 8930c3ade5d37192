#include "engine/TextLayout.h"

#include <algorithm>

#include "engine/Utf8.h"

namespace engine {
namespace {

using Measure = std::function<int(const std::string&)>;

// Marks that close a phrase and may stand after a space: they stay with the word before.
bool isClosingMark(char32_t c) {
    return c == '!' || c == '?' || c == ':' || c == ';' || c == '.' || c == ',' || c == '%' ||
           c == ')' || c == ']' || c == 0x00BB || c == 0x203A || c == 0x2026;
}

// Marks that open a phrase and may stand before a space: they stay with the word after.
bool isOpeningMark(char32_t c) {
    return c == '(' || c == '[' || c == 0x00AB || c == 0x2039 || c == 0x00BF || c == 0x00A1;
}

bool allOf(const std::string& word, bool (*test)(char32_t)) {
    std::u32string letters = decodeUtf8(word);
    return !letters.empty() && std::all_of(letters.begin(), letters.end(), test);
}

// The paragraph's words, each with the marks that belong to it, in order. Runs of spaces
// between words collapse.
std::vector<std::string> wordGroups(const std::string& paragraph) {
    std::vector<std::string> groups;
    bool glueNext = false;
    for (size_t start = 0; start <= paragraph.size();) {
        size_t space = std::min(paragraph.find(' ', start), paragraph.size());
        std::string word = paragraph.substr(start, space - start);
        start = space + 1;
        if (word.empty()) continue;
        if (!groups.empty() && (glueNext || allOf(word, isClosingMark))) {
            groups.back() += " " + word;
        } else {
            groups.push_back(std::move(word));
        }
        glueNext = allOf(groups.back(), isOpeningMark);
    }
    return groups;
}

// The width of the widest word of a group: a group wider than the line only because of its
// marks stays whole.
int widestWord(const std::string& group, const Measure& measure) {
    int widest = 0;
    for (size_t start = 0; start <= group.size();) {
        size_t space = std::min(group.find(' ', start), group.size());
        widest = std::max(widest, measure(group.substr(start, space - start)));
        start = space + 1;
    }
    return widest;
}

// Appends the pieces of a word, each as long as fits in maxWidth (at least one character).
void breakWord(const std::string& word, int maxWidth, const Measure& measure,
               std::vector<std::string>& lines, std::string& rest) {
    std::string piece;
    for (size_t i = 0; i < word.size();) {
        size_t n =
            std::min(utf8SequenceLength(static_cast<unsigned char>(word[i])), word.size() - i);
        std::string longer = piece + word.substr(i, n);
        if (!piece.empty() && measure(longer) > maxWidth) {
            lines.push_back(piece);
            piece = word.substr(i, n);
        } else {
            piece = std::move(longer);
        }
        i += n;
    }
    rest = piece;
}

void breakParagraph(const std::string& paragraph, int maxWidth, const Measure& measure,
                    WordBreaking words, std::vector<std::string>& lines) {
    if (maxWidth <= 0 || measure(paragraph) <= maxWidth) {
        lines.push_back(paragraph);
        return;
    }
    std::string line;
    for (std::string& word : wordGroups(paragraph)) {
        std::string candidate = line.empty() ? word : line + " " + word;
        if (measure(candidate) <= maxWidth) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line = std::move(word);
        if (words == WordBreaking::WhenTooWide && widestWord(line, measure) > maxWidth) {
            std::string whole = std::move(line);
            breakWord(whole, maxWidth, measure, lines, line);
        }
    }
    if (!line.empty()) lines.push_back(line);
}

}  // namespace

std::vector<std::string> breakLines(const std::string& text, int maxWidth, const Measure& measure,
                                    WordBreaking words) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        breakParagraph(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start),
            maxWidth, measure, words, lines);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace engine
