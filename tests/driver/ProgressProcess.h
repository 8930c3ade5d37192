#pragma once
#include <rapidjson/document.h>

#include <map>
#include <string>
#include <vector>

#include "FishingProcess.h"

// The player's progress as the store holds it: each of its keys and its value as text.
using ProgressSnapshot = std::map<std::string, std::string>;
// The keys of the player's progress.
const std::vector<std::string>& progressKeys();
// A stored int, or the fallback when unset.
int storedInt(const ProgressSnapshot& progress, const std::string& key, int fallback);
float storedFloat(const ProgressSnapshot& progress, const std::string& key);
std::string describe(const ProgressSnapshot& progress);

// The game as a separate process on a data folder, driven line by line through its script
// input, as a player's finger and the host would drive it; ended by a kill at the latest.
class ProgressProcess {
  public:
    ProgressProcess(const std::string& dataDir, double startSeconds,
                    const std::vector<std::string>& environment = {});

    void send(const std::string& line) { child_.send(line); }
    // Waits until every line sent so far has run; false once the program has ended.
    bool sync();
    // The progress as the store holds it now; empty once the program has ended.
    ProgressSnapshot progress();
    // Accepts the terms, passes the logo and skips the intro: the boat is Ready.
    void toReady();
    rapidjson::Document tree();
    // Taps the middle of a node of a tree dump.
    void tap(const rapidjson::Value& node);
    // Taps the first visible node of that type and tag; false when there is none.
    bool tapTagged(const char* type, int tag);
    // The open reward dialog's offer of that kind, or -1.
    int offer(int kind);
    int kill() { return child_.kill(); }
    // Its exit once its input ends (or it ended by itself).
    int finish();

  private:
    FishingChild child_;
    TempFolder dumps_;
};
