/*
 * Keeps the word hunt in three stored keys: the word sought, the letters found and a completed
 * flag. getNextLetter() offers the letter that takeNextLetter() then appends; the last one raises
 * the flag, and no letter is offered until completeWord() lowers it.
 */
#include <array>
#include <string>
#include <string_view>

#include "data/PersistedKeys.h"
#include "data/Utils.h"

namespace {
constexpr std::array<std::string_view, 4> kWords = {"fish", "bear", "crazy", "tibbet"};
}  // namespace

// Goes through the list in order, not at random: after "tibbet" comes "fish" again.
std::string Utils::getRandomWord() {
    const std::string found = readKey(keys::foundWord);
    if (found.empty()) return std::string(kWords.front());
    for (size_t i = 0; i < kWords.size(); ++i) {
        if (kWords[i] == found) return std::string(kWords[(i + 1) % kWords.size()]);
    }
    return {};
}

char Utils::getNextLetter() {
    if (readKey(keys::completedWord) > 0) return 0;
    std::string search = readKey(keys::searchWord);
    if (search.empty()) {
        search = getRandomWord();
        writeKey(keys::searchWord, search);
        flushKeys();
    }
    const std::string found = readKey(keys::foundWord);
    // With "fi" found of "fish", index 2 gives 's'.
    return found.size() < search.size() ? search[found.size()] : 0;
}

bool Utils::takeNextLetter() {
    const std::string search = readKey(keys::searchWord);
    std::string found = readKey(keys::foundWord);
    if (found.size() < search.size()) found += search[found.size()];
    writeKey(keys::foundWord, found);
    flushKeys();
    if (found.size() < search.size()) return false;
    writeKey(keys::searchWord, "");
    writeKey(keys::completedWord, 1);
    flushKeys();
    return true;
}

int Utils::completeWord() {
    // Chosen before foundWord is cleared, or the hunt would restart at "fish".
    const std::string next = getRandomWord();
    writeKey(keys::searchWord, next);
    writeKey(keys::foundWord, "");
    writeKey(keys::completedWord, 0);
    flushKeys();
    return static_cast<int>(next.size());
}
