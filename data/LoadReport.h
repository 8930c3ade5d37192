#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a data file's loader skipped or could read only in part, line by line, so that a
// damaged file is named in the log with its lines and reasons instead of failing quietly.
class LoadReport {
  public:
    // `what` says what the file is to the game ("fish table", "language file").
    LoadReport(std::string what, std::string file)
        : what_(std::move(what)), file_(std::move(file)) {}

    // `line` counts from 1, as an editor shows it; notes on one line join up.
    void note(int line, std::string reason);
    bool empty() const { return notes_.empty(); }
    const std::string& file() const { return file_; }
    const std::vector<std::pair<int, std::string>>& notes() const { return notes_; }

    // One log line naming the file and its first few lines with their reasons; none when
    // nothing was noted.
    void log() const;

  private:
    std::string what_;
    std::string file_;
    std::vector<std::pair<int, std::string>> notes_;
};

// A text file whose last line has no line feed was probably cut off: that is noted on its
// last line. An empty file has nothing to note.
void noteIfCutOff(std::string_view file, LoadReport& report);
// A piece of a damaged file fit for a log line: at most `limit` bytes, anything but printable
// ASCII shown as "?".
std::string printable(std::string_view text, size_t limit = 16);

// A text file's content: all but the line feed that ends its last line.
inline std::string_view withoutFinalLineFeed(std::string_view file) {
    return !file.empty() && file.back() == '\n' ? file.substr(0, file.size() - 1) : file;
}
