#pragma once
#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace engine {

// How much a line matters. Most lines report a soft failure (a missing file, a refused value)
// and are warnings; diagnostics say what the game does, for whoever looks into a session;
// notes say what the person asked for came about (a screenshot written, data reloaded).
enum class LogLevel { Debug, Info, Warning, Error };

// Writes one line "%f> %s" (the clock's seconds, then the text) to the log sink.
// The text may hold anything: it is escaped and cut to one line (engine/LogText.h).
void logLine(LogLevel level, const std::string& text);
// printf-style convenience over logLine.
void logf(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A warning.
void logLine(const std::string& text);
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where the lines go: the program that starts the engine routes them (a log file, a terminal,
// the platform's log); tests capture them to assert on soft failures. The sink gets each whole
// line, time included, without the newline, one line at a time, with its level or without.
// Without a sink lines are dropped.
class LogSink {
  public:
    LogSink() = default;
    LogSink(std::nullptr_t) {}
    template <class Write>
    requires std::invocable<Write&, LogLevel, const std::string&> LogSink(Write write)
        : write_(std::move(write)) {}
    template <class Write>
    requires std::invocable<Write&, const std::string&> LogSink(Write write)
        : write_([write = std::move(write)](LogLevel, const std::string& line) mutable {
              write(line);
          }) {}

    explicit operator bool() const { return static_cast<bool>(write_); }
    void operator()(LogLevel level, const std::string& line) const { write_(level, line); }

  private:
    std::function<void(LogLevel, const std::string&)> write_;
};
// Returns the sink it replaces, so a capture can hand the lines back when it ends.
LogSink setLogSink(LogSink sink);

}  // namespace engine
