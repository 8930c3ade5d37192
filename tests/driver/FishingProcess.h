#pragma once
#include <rapidjson/document.h>

#include <filesystem>
#include <string>
#include <vector>

// Runs the built program as a separate process, the way a player's shell or CI would.
struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A temporary folder for one test, removed with everything in it at the end.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes a file into the folder; returns its path.
    std::string write(const std::string& name, const std::string& content) const;
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// Runs build/<preset>/fishing with these arguments; standard input from stdinFile (or empty).
ProcessResult runFishing(const std::vector<std::string>& args, const std::string& stdinFile = {});

std::string readWholeFile(const std::string& path);
// Parses a tree dump; an empty document (IsObject() false) when unreadable.
rapidjson::Document readDump(const std::string& path);
// The first node of that name, depth first, or null.
const rapidjson::Value* findNode(const rapidjson::Value& node, const std::string& name);
