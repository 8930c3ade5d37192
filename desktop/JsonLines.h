#pragma once
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/HostCallbacks.h"

namespace desktop {

// One JSON object on one line, built field by field. Texts that are not valid UTF-8 (a
// hostile host answer, a stray byte in a script) are written with U+FFFD in place of the bad
// bytes, so every line stays a valid document.
class JsonLine {
  public:
    JsonLine();

    JsonLine& field(std::string_view key, std::string_view text);
    JsonLine& field(std::string_view key, double number);
    JsonLine& field(std::string_view key, const std::map<std::string, std::string>& texts);
    JsonLine& field(std::string_view key, const std::vector<std::string>& texts);
    // An array of typed values: booleans, numbers and texts as JSON has them.
    JsonLine& field(std::string_view key, const std::vector<HostValue>& values);

    // The line, without its newline; the builder is done.
    std::string finish();

  private:
    void text(std::string_view text);

    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
};

// A file that grows by whole lines, each flushed at once, so a reader sees every line written
// so far even when the program stops abruptly. A file that cannot be opened is reported once
// and its lines are dropped; the game goes on.
class JsonLinesFile {
  public:
    explicit JsonLinesFile(std::string path);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    void append(const std::string& line);
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace desktop
