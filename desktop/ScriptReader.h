#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "desktop/Script.h"

namespace desktop::script {

// The most a line may hold; longer ones are refused. Room for the huge texts a hostile host
// may send ("host" lines), and a bound on what a file without line feeds can make us read.
inline constexpr size_t kMaxLineBytes = 1 << 20;

// Reads a script's commands line by line: a byte-order mark before the first line is dropped,
// blank and comment lines are skipped, a line over kMaxLineBytes is an error, and so are waits
// that add up to more than kMaxScriptSeconds (ScriptArguments.h) in one script.
class ScriptReader {
  public:
    explicit ScriptReader(std::istream& in) : in_(in) {}

    // The next command; false at the end of the script or at an error (error() not empty).
    bool next(Command& command);
    // The line of the last command or error, counting from 1.
    int line() const { return line_; }
    const std::string& error() const { return error_; }

  private:
    bool readLine(std::string& text);

    std::istream& in_;
    int line_ = 0;
    int64_t frames_ = 0;  // the waits so far
    std::string error_;
};

}  // namespace desktop::script
