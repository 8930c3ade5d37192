/*
 * Stamps each message with the clock's time, escapes it and hands it as one line to a single
 * process-wide sink. The printf-style entry points build their whole string first and then go
 * through logLine, so formatted arguments are escaped too. Stamping and escaping happen outside
 * the lock; only calling and swapping the sink hold it.
 */
#include "engine/Log.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engine/Clock.h"
#include "engine/LogText.h"

namespace engine {
namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

std::string formatted(const char* format, va_list args) {
    va_list sizing;
    va_copy(sizing, args);
    // The first pass only measures, on a copy, because vsnprintf uses up the list that the second
    // pass needs.
    int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    std::string text(length > 0 ? length : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

}  // namespace

void logLine(LogLevel level, const std::string& text) {
    // Whole seconds and microseconds as integers: "%f" would follow the C library's locale.
    auto micros = static_cast<long long>(std::llround(Clock::shared().now() * 1e6));
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%s%lld.%06lld> ", micros < 0 ? "-" : "",
                  std::llabs(micros) / 1000000, std::llabs(micros) % 1000000);
    std::string line = stamp + escapedForLog(text);
    // The lock keeps lines from different threads whole and in one order.
    std::lock_guard<std::mutex> lock(sinkMutex());
    // The sink runs with the non-recursive mutex held, so it must not log or call setLogSink
    // itself.
    if (currentSink()) currentSink()(level, line);
}

void logLine(const std::string& text) {
    logLine(LogLevel::Warning, text);
}

void logf(LogLevel level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatted(format, args);
    va_end(args);
    logLine(level, text);
}

void logf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatted(format, args);
    va_end(args);
    logLine(LogLevel::Warning, text);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    std::swap(currentSink(), sink);
    return sink;
}

}  // namespace engine
