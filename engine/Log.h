#pragma once
#include <functional>
#include <string>

namespace engine {

// Writes one diagnostic line "%f> %s" (the clock's seconds, then the text) to the log sink.
// The text may hold anything: it is escaped and cut to one line (engine/LogText.h).
void logLine(const std::string& text);
// printf-style convenience over logLine.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where the lines go: the program that starts the engine gives the platform's log (standard
// error on a desktop); tests capture lines to assert on soft failures. The sink gets each whole
// line, time included, without the newline, one line at a time. Without a sink lines are
// dropped. Returns the sink it replaces, so a capture can hand the lines back when it ends.
using LogSink = std::function<void(const std::string& line)>;
LogSink setLogSink(LogSink sink);

}  // namespace engine
