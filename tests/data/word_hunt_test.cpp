/*
 * Plays the word hunt through Utils and checks its three stored values: the word searched for, the
 * letters found so far and the completed flag. Taking letters moves the hunt forward, the last one
 * raises the flag, and completeWord clears it and sets up the next word. Two further cases start
 * from stored states that ordinary play does not pass through here.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/Utils.h"
#include "engine/KeyValueStore.h"
#include "tests/data/FreshInstall.h"

namespace {

engine::KeyValueStore& store() {
    return engine::KeyValueStore::shared();
}

using WordHuntTest = FreshInstall;

TEST_F(WordHuntTest, WordsFollowEachOtherInACycle) {
    Utils* utils = Utils::sharedUtils();
    // The list ends with its first word again, to show that tibbet is followed by fish.
    for (const std::string word : {"fish", "bear", "crazy", "tibbet", "fish"}) {
        SCOPED_TRACE(word);
        for (size_t i = 0; i < word.size(); ++i) {
            EXPECT_EQ(utils->getNextLetter(), word[i]);
            EXPECT_EQ(store().getString("saved_search_word"), word);
            // True is returned just for the letter that finishes the word: for fish, at i = 3.
            EXPECT_EQ(utils->takeNextLetter(), i + 1 == word.size());
            EXPECT_EQ(store().getString("saved_found_word"), word.substr(0, i + 1));
        }
        EXPECT_EQ(store().getString("saved_search_word"), "");
        EXPECT_EQ(store().getInt("saved_completed_word"), 1);
        EXPECT_EQ(utils->getNextLetter(), 0) << "no die while the reward waits";

        // Asked before completeWord, because the following word depends on the found word, which
        // that call empties. It returns the length of the new word, for instance 4 for bear after
        // fish.
        const std::string next = utils->getRandomWord();
        EXPECT_EQ(utils->completeWord(), static_cast<int>(next.size()));
        restartStore();
        EXPECT_EQ(store().getString("saved_search_word"), next);
        EXPECT_EQ(store().getString("saved_found_word"), "");
        EXPECT_EQ(store().getInt("saved_completed_word", -1), 0);
    }
}

TEST_F(WordHuntTest, TakingALetterOfACompleteWordAppendsNothing) {
    store().setString("saved_search_word", "bear");
    store().setString("saved_found_word", "bear");
    store().flush();
    EXPECT_TRUE(Utils::sharedUtils()->takeNextLetter());
    EXPECT_EQ(store().getString("saved_found_word"), "bear");
    EXPECT_EQ(store().getString("saved_search_word"), "");
    EXPECT_EQ(store().getInt("saved_completed_word"), 1);
}

TEST_F(WordHuntTest, UnknownFoundWordStopsTheHunt) {
    store().setString("saved_found_word", "trout");
    store().flush();
    Utils* utils = Utils::sharedUtils();
    // As trout is not a word of the cycle, it has no follower, and with no word to search for the
    // next letter is 0.
    EXPECT_EQ(utils->getRandomWord(), "");
    EXPECT_EQ(utils->getNextLetter(), 0);
}

}  // namespace
