/*
 * Collects notes about damaged lines of a data file and writes them as a single log line. Parsers
 * call note as they go, noteIfCutOff adds a remark on the last line, and log prints the number of
 * noted lines with the first few reasons.
 */
#include "data/LoadReport.h"

#include <algorithm>

#include "engine/Log.h"

namespace {

// A file of random bytes has a note on every line; the first few say enough.
constexpr size_t kNotesShown = 5;

}  // namespace

void LoadReport::note(int line, std::string reason) {
    // Only the newest note is compared, so notes on one line join up only if they arrive one after
    // another.
    if (!notes_.empty() && notes_.back().first == line) {
        notes_.back().second += ", " + reason;
        return;
    }
    notes_.emplace_back(line, std::move(reason));
}

void LoadReport::log() const {
    if (notes_.empty()) return;
    std::string text = what_ + " \"" + file_ + "\": " + std::to_string(notes_.size()) +
                       (notes_.size() == 1 ? " line" : " lines") + " skipped or read in part";
    for (size_t i = 0; i < notes_.size() && i < kNotesShown; ++i) {
        text += (i == 0 ? ": line " : "; line ") + std::to_string(notes_[i].first) + ": " +
                notes_[i].second;
    }
    // With 7 noted lines, five are spelled out and the text ends in "; and 2 more".
    if (notes_.size() > kNotesShown) {
        text += "; and " + std::to_string(notes_.size() - kNotesShown) + " more";
    }
    engine::logLine(text);
}

void noteIfCutOff(std::string_view file, LoadReport& report) {
    if (file.empty() || file.back() == '\n') return;
    // The unfinished line has no line feed to count, hence the + 1.
    const int lastLine = static_cast<int>(std::count(file.begin(), file.end(), '\n')) + 1;
    report.note(lastLine, "the file ends inside this line, without a line feed (cut off?)");
}

std::string printable(std::string_view text, size_t limit) {
    std::string shown;
    for (size_t i = 0; i < text.size() && i < limit; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        shown += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    if (text.size() > limit) shown += "...";
    return shown;
}
