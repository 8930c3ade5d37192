#pragma once
#include <functional>
#include <string>

namespace engine {

// Writes one diagnostic line "%f> %s" (wall-clock seconds, then the text) to standard error.
void logLine(const std::string& text);
// printf-style convenience over logLine.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests capture log lines to assert on soft failures; the sink gets each whole line, time
// included, without the newline. An empty function restores stderr.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

}  // namespace engine
