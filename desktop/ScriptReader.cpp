/*
 * Feeds a script's commands one at a time from a stream and stops for good at the first error,
 * because next() reads nothing more once error_ is set.
 */
#include "desktop/ScriptReader.h"

#include <istream>
#include <limits>
#include <string_view>

namespace desktop::script {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// One line, read no further than the limit; the rest of a longer one is skipped.
bool ScriptReader::readLine(std::string& text) {
    text.clear();
    for (int c; (c = in_.get()) != std::char_traits<char>::eof();) {
        if (c == '\n') return true;
        if (text.size() == kMaxLineBytes) {
            in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            error_ = "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes";
            return false;
        }
        text += static_cast<char>(c);
    }
    // Reached only at the end of the stream: a last line without a line feed still counts, and
    // empty text means there are no more lines.
    return !text.empty();
}

bool ScriptReader::next(Command& command) {
    std::string text;
    while (error_.empty()) {
        ++line_;
        if (!readLine(text)) return false;
        std::string_view line(text);
        if (line_ == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(3);
        Line parsed = parseLine(line);
        if (!parsed.error.empty()) {
            error_ = parsed.error;
            return false;
        }
        if (!parsed.command) continue;
        frames_ += parsed.command->frames;
        // The sum covers the whole script: two waits of 2000 s make 240000 frames, past the 216000
        // of 3600 s, so the second is refused though each alone is allowed.
        if (frames_ > framesFor(kMaxScriptSeconds)) {
            error_ = "the waits of this script pass " + std::to_string(int(kMaxScriptSeconds)) +
                     " s here; 'clock +SECONDS' skips long absences";
            return false;
        }
        command = std::move(*parsed.command);
        return true;
    }
    return false;
}

}  // namespace desktop::script
