/*
 * Drives the game as a child process by writing script lines to its input and reading its answers
 * back. Answers carry no request number, so they are matched by order alone: whoever sends a
 * "store get" must read its line before anything else does. Screen state takes another path,
 * through a dump file that is parsed once the child has written it.
 */
#include "ProgressProcess.h"

#include <cstdio>

#include "GameLoopSession.h"

namespace {

std::string seconds(double value) {
    char text[32];
    // Whole seconds without exponent or fraction: 1700000000.0 becomes "1700000000".
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

}  // namespace

const std::vector<std::string>& progressKeys() {
    static const std::vector<std::string> keys = {
        "saved_coins",         "saved_length_step",         "saved_size_step", "saved_offline_step",
        "saved_offline_date",  "saved_offline_accu",        "saved_mega",      "saved_search_word",
        "saved_found_word",    "saved_completed_word",      "saved_top_catch", "saved_num_plays",
        "saved_num_purchases", "saved_last_purchase_amount"};
    return keys;
}

int storedInt(const ProgressSnapshot& progress, const std::string& key, int fallback) {
    auto it = progress.find(key);
    // An empty value is how progress() records an unset key, so it takes the fallback too; text
    // that is no number makes stoi throw.
    return it == progress.end() || it->second.empty() ? fallback : std::stoi(it->second);
}

float storedFloat(const ProgressSnapshot& progress, const std::string& key) {
    auto it = progress.find(key);
    return it == progress.end() || it->second.empty() ? 0.0f : std::stof(it->second);
}

std::string describe(const ProgressSnapshot& progress) {
    std::string text;
    for (const auto& [key, value] : progress) text += key + "=" + value + " ";
    return text;
}

ProgressProcess::ProgressProcess(const std::string& dataDir, double startSeconds,
                                 const std::vector<std::string>& environment)
    : child_({"--headless", "--script", "-", "--data", dataDir, "--start", seconds(startSeconds)},
             environment) {}

bool ProgressProcess::sync() {
    // The key is arbitrary; its answer shows that the lines before it have run.
    child_.send("store get saved_coins");
    return !child_.readLine().empty();
}

ProgressSnapshot ProgressProcess::progress() {
    for (const std::string& key : progressKeys()) child_.send("store get " + key);
    ProgressSnapshot progress;
    for (const std::string& key : progressKeys()) {
        const std::string line = child_.readLine();
        // A partly read snapshot is dropped, so callers never mistake missing keys for unset ones.
        if (line.empty()) return {};
        // "KEY=VALUE", or "KEY unset" (kept as an empty value).
        progress[key] = line.starts_with(key + "=") ? line.substr(key.size() + 1) : "";
    }
    return progress;
}

// Only queues the lines; call sync() to wait for them.
void ProgressProcess::toReady() {
    send("store set saved_accept int 1");
    send("wait 3.2");
    send("tap 320 600");
    send("wait 0.3");
}

rapidjson::Document ProgressProcess::tree() {
    const std::string path = dumps_.file("tree.json");
    send("dump tree " + path);
    // Without this wait the file could be missing, half written or left from the previous dump.
    sync();
    return readDump(path);
}

void ProgressProcess::tap(const rapidjson::Value& node) {
    send(GameLoopSession::tapLine(node));
}

bool ProgressProcess::tapTagged(const char* type, int tag) {
    // The found node points into this document, which must live until the tap is sent.
    rapidjson::Document dump = tree();
    if (!dump.IsObject()) return false;
    const rapidjson::Value* node = findShownTagged(dump["scene"], type, tag);
    if (node) tap(*node);
    return node != nullptr;
}

int ProgressProcess::offer(int kind) {
    rapidjson::Document dump = tree();
    if (!dump.IsObject()) return -1;
    const rapidjson::Value* dialog = findTagged(dump["scene"], "CollectAlert", kind);
    // The cast drops any fraction: 250.9 gives 250.
    return dialog ? static_cast<int>((*dialog)["amount"].GetDouble()) : -1;
}

int ProgressProcess::finish() {
    std::string err;
    return child_.finish(err);
}
