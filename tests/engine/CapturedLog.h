/*
 * Swaps the engine's log sink for one that appends each line to a vector, and puts the earlier
 * sink back on destruction. Captures that overlap must therefore end in reverse order of creation.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/Log.h"

// The log lines written while it is alive.
class CapturedLog {
  public:
    CapturedLog() {
        previous_ = engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~CapturedLog() { engine::setLogSink(std::move(previous_)); }
    // The installed sink holds this object's address, so the object must stay where it was built.
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    size_t countContaining(const std::string& part) const {
        size_t n = 0;
        for (const auto& line : lines) n += line.find(part) != std::string::npos;
        return n;
    }
    // Every line, for a failure message.
    std::string text() const {
        std::string all;
        for (const auto& line : lines) all += line + "\n";
        return all;
    }
    std::vector<std::string> lines;

  private:
    engine::LogSink previous_;
};
