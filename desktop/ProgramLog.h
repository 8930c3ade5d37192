#pragma once
#include <cstdio>
#include <string>
#include <unordered_set>

#include "engine/Log.h"

namespace desktop {

// Where the engine's lines go while the program runs: every line into "fishing.log" in the data
// folder (the run before keeps its own as "fishing.log.1"), and to the terminal the notes, and
// each warning and error once; with `verbose` the terminal gets every line, diagnostics too.
// Made when the data folder is known and locked; its end hands the lines to the terminal alone.
class ProgramLog {
  public:
    static constexpr const char* kFileName = "fishing.log";

    ProgramLog(const std::string& dataFolder, bool verbose);
    ~ProgramLog();
    ProgramLog(const ProgramLog&) = delete;
    ProgramLog& operator=(const ProgramLog&) = delete;

  private:
    // Called one line at a time (the engine's log holds its lock meanwhile).
    void write(engine::LogLevel level, const std::string& line);
    bool firstTime(const std::string& line);

    std::FILE* file_ = nullptr;
    bool verbose_;
    std::unordered_set<std::string> shown_;  // warnings and errors the terminal has had
};

// Every line to standard error as it comes: the tools' processes, whose standard error is a file.
void logEverythingToStandardError();

}  // namespace desktop
