#include "desktop/ProgramLog.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace desktop {
namespace {

using engine::LogLevel;

// The terminal has no more room to remember lines than this; later ones show every time.
constexpr size_t kMostRemembered = 10000;

void toStandardError(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

// What a line says, without the time it was said.
std::string withoutStamp(const std::string& line) {
    const size_t end = line.find("> ");
    return end == std::string::npos ? line : line.substr(end + 2);
}

}  // namespace

ProgramLog::ProgramLog(const std::string& dataFolder, bool verbose) : verbose_(verbose) {
    const std::filesystem::path path = std::filesystem::path(dataFolder) / kFileName;
    std::error_code ignored;
    std::filesystem::rename(path, path.string() + ".1", ignored);
    file_ = std::fopen(path.c_str(), "we");
    const int reason = errno;
    // Whole lines reach the file as they are written, so a crash keeps what led to it.
    if (file_) std::setvbuf(file_, nullptr, _IOLBF, BUFSIZ);
    engine::setLogSink([this](LogLevel level, const std::string& line) { write(level, line); });
    if (!file_)
        engine::logf("log: cannot write %s (%s); lines go to the terminal only", path.c_str(),
                     std::strerror(reason));
}

ProgramLog::~ProgramLog() {
    engine::setLogSink([verbose = verbose_](LogLevel level, const std::string& line) {
        if (verbose || level != LogLevel::Debug) toStandardError(line);
    });
    if (file_) std::fclose(file_);
}

void ProgramLog::write(LogLevel level, const std::string& line) {
    if (file_) std::fprintf(file_, "%s\n", line.c_str());
    if (level == LogLevel::Debug && !verbose_) return;
    if (level >= LogLevel::Warning && !verbose_ && !firstTime(line)) return;
    toStandardError(line);
}

bool ProgramLog::firstTime(const std::string& line) {
    if (shown_.size() >= kMostRemembered) return true;
    return shown_.insert(withoutStamp(line)).second;
}

void logEverythingToStandardError() {
    engine::setLogSink(toStandardError);
}

}  // namespace desktop
