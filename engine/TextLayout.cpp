#include "engine/TextLayout.h"

namespace engine {
namespace {

// Byte length of the UTF-8 sequence that starts with lead (1 for stray bytes).
size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Appends the pieces of a word, each as long as fits in maxWidth (at least one character).
void breakWord(const std::string& word, int maxWidth,
               const std::function<int(const std::string&)>& measure,
               std::vector<std::string>& lines, std::string& rest) {
    std::string piece;
    for (size_t i = 0; i < word.size();) {
        size_t n = std::min(sequenceLength(static_cast<unsigned char>(word[i])), word.size() - i);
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

void breakParagraph(const std::string& paragraph, int maxWidth,
                    const std::function<int(const std::string&)>& measure,
                    std::vector<std::string>& lines) {
    if (maxWidth <= 0 || measure(paragraph) <= maxWidth) {
        lines.push_back(paragraph);
        return;
    }
    std::string line;
    size_t start = 0;
    while (start <= paragraph.size()) {
        size_t space = paragraph.find(' ', start);
        if (space == std::string::npos) space = paragraph.size();
        std::string word = paragraph.substr(start, space - start);
        start = space + 1;
        if (word.empty()) continue;
        std::string candidate = line.empty() ? word : line + " " + word;
        if (measure(candidate) <= maxWidth) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line = word;
        if (measure(word) > maxWidth) breakWord(word, maxWidth, measure, lines, line);
    }
    if (!line.empty()) lines.push_back(line);
}

}  // namespace

std::vector<std::string> breakLines(const std::string& text, int maxWidth,
                                    const std::function<int(const std::string&)>& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        breakParagraph(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start),
            maxWidth, measure, lines);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace engine
