/*
 * Turns text into a double-quoted word and back: what quotedText writes, readQuotedWord reads as
 * the same characters once the caller has stepped past the opening quote.
 */
#include "desktop/QuotedText.h"

namespace desktop {

std::optional<std::string> readQuotedWord(std::string_view line, size_t& at, std::string& error) {
    std::string word;
    while (at < line.size()) {
        char c = line[at++];
        if (c == '"') return word;
        if (c != '\\') {
            word.push_back(c);
            continue;
        }
        // A backslash at the very end of the line yields '\0', which matches no escape, so the
        // line is refused for its escape and not for the open quote.
        char escaped = at < line.size() ? line[at++] : '\0';
        if (escaped == 'n') {
            word.push_back('\n');
        } else if (escaped == '"' || escaped == '\\') {
            word.push_back(escaped);
        } else {
            error = "unknown escape in a quoted text (\\\" \\\\ \\n)";
            return {};
        }
    }
    error = "a quoted text is not closed";
    return {};
}

std::string quotedText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

}  // namespace desktop
