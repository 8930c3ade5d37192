#pragma once
#include <rapidjson/document.h>
#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <memory>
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

// This process's environment changed by the given entries: "NAME=VALUE" sets, "NAME" unsets.
std::vector<std::string> environmentWith(const std::vector<std::string>& changes);

// Runs build/<preset>/fishing with these arguments; standard input from stdinFile (or empty).
ProcessResult runFishing(const std::vector<std::string>& args, const std::string& stdinFile = {},
                         const std::vector<std::string>& environment = {});
// Runs any program (a path) the same way.
ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment = {});

// The program running beside the test, fed line by line on its standard input and read line
// by line from its standard output (its errors go to a file). Ended at the latest with the
// object.
class FishingChild {
  public:
    explicit FishingChild(const std::vector<std::string>& args,
                          const std::vector<std::string>& environment = {});
    ~FishingChild();
    FishingChild(const FishingChild&) = delete;
    FishingChild& operator=(const FishingChild&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    void send(const std::string& line);
    // The next line of its output without the newline; empty at its end.
    std::string readLine();
    // Asks it to end as a window's close button would.
    void terminate();
    // Ends it at once, with no chance to save anything, as a phone's system does; its exit
    // code (128 + 9).
    int kill();
    // Closes its input and waits; its exit code, and its errors in err.
    int finish(std::string& err);
    // Whether it ended by itself within that time (finish then hands out its exit code).
    bool endsWithin(double seconds);

  private:
    TempFolder streams_;
    pid_t pid_ = -1;
    int exitCode_ = -1;  // once endsWithin saw the end
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

// The game headless beside the test, fed on its standard input, keeping its data in `data`
// and fetching its promotion from `promoUrl`: the terms accepted, the logo and the intro past,
// so the fishing screen has asked for the promotion.
std::unique_ptr<FishingChild> promotedGame(const std::string& data, const std::string& promoUrl);

std::string readWholeFile(const std::string& path);
// Parses a tree dump; an empty document (IsObject() false) when unreadable.
rapidjson::Document readDump(const std::string& path);
// The first node of that name, depth first, or null.
const rapidjson::Value* findNode(const rapidjson::Value& node, const std::string& name);
