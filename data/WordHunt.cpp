/*
 * Picks the words of the word hunt, which follow one another in a fixed circle, and passes letter
 * and word progress on to GameState, where the state is kept. The Utils methods issue a GameState
 * command first and read the progress afterwards.
 */
#include "data/WordHunt.h"

#include <array>
#include <string>
#include <string_view>

#include "data/GameState.h"
#include "data/Utils.h"

namespace {
constexpr std::array<std::string_view, 4> kWords = {"fish", "bear", "crazy", "tibbet"};
}  // namespace

std::string wordAfter(const std::string& found) {
    if (found.empty()) return std::string(kWords.front());
    for (size_t i = 0; i < kWords.size(); ++i) {
        // The remainder closes the circle: after "tibbet", index 3, comes index 0, "fish".
        if (kWords[i] == found) return std::string(kWords[(i + 1) % kWords.size()]);
    }
    // A word outside the list has no successor and gives an empty text.
    return {};
}

std::string Utils::getRandomWord() {
    return wordAfter(GameState::shared().progress().foundWord);
}

char Utils::getNextLetter() {
    GameState& state = GameState::shared();
    state.chooseWord();
    const Progress& progress = state.progress();
    if (progress.completedWord > 0) return 0;
    const std::string& search = progress.searchWord;
    const std::string& found = progress.foundWord;
    // The number of letters found is the index of the next: with "be" found of "bear", search[2]
    // is 'a'.
    return found.size() < search.size() ? search[found.size()] : 0;
}

bool Utils::takeNextLetter() {
    bool completed = false;
    GameState::shared().takeLetter(&completed);
    return completed;
}

int Utils::completeWord() {
    GameState& state = GameState::shared();
    state.startNextWord();
    // Read after startNextWord, so the length is that of the new word.
    return static_cast<int>(state.progress().searchWord.size());
}
