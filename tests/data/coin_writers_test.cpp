// Nothing but the owner of the player's progress writes the balance: every place in the program's
// sources that names the balance's key, read or written, is listed here.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// The program's own sources; the tests prepare their stores as they please.
const char* const kFolders[] = {"engine",  "host",  "data",     "widgets", "dialogs",
                                "screens", "game",  "platform", "app",     "desktop",
                                "tools",   "bench", "fuzz"};

struct Mentions {
    std::set<std::string> writers;  // "file" of every mention that is no plain read
    std::set<std::string> spelled;  // "file" of every literal "saved_coins"
};

// Whether the line names the balance's key other than to read it.
bool namesTheKeyBeyondAReading(std::string line) {
    const std::string read = "readKey(keys::coins)", key = "keys::coins";
    for (size_t at; (at = line.find(read)) != std::string::npos;) line.erase(at, read.size());
    for (size_t at = line.find(key); at != std::string::npos; at = line.find(key, at + 1)) {
        const size_t end = at + key.size();
        if (end == line.size() ||
            !(std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_'))
            return true;
    }
    return false;
}

Mentions findMentions() {
    Mentions found;
    for (const char* folder : kFolders) {
        const fs::path root = fs::path(FISHING_SOURCE_DIR) / folder;
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string name = fs::relative(entry.path(), FISHING_SOURCE_DIR).string();
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                if (line.find("\"saved_coins\"") != std::string::npos) found.spelled.insert(name);
                if (namesTheKeyBeyondAReading(line)) found.writers.insert(name);
            }
        }
    }
    return found;
}

TEST(CoinWriters, OnlyTheOwnerOfTheProgressWritesTheBalance) {
    const Mentions found = findMentions();
    EXPECT_EQ(found.writers, std::set<std::string>{"data/GameState.cpp"});
    EXPECT_EQ(found.spelled, std::set<std::string>{"data/PersistedKeys.h"})
        << "the key is named through its constant";
}

}  // namespace
