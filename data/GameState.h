#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "data/Progress.h"
#include "data/UpgradeRules.h"

// The one owner of the player's progress. Each command checks first and, when it may, applies
// its change to the value, writes every key it changed into the store and flushes once, so that
// the change reaches the disk whole or not at all; then it reports what changed, to its caller
// and to every observer. Nothing else writes these keys.
class GameState {
  public:
    static GameState& shared();

    const Progress& progress() const { return progress_; }
    // The last change applied (a refused command is not one).
    const ProgressChange& lastChange() const { return last_; }

    // Observers hear every applied change once it is stored. An observer may forget itself (or
    // another) while it hears one.
    using Observer = std::function<void(const ProgressChange&)>;
    int observe(Observer observer);
    void forget(int id);

    // Reads the progress from the store: at the start, and after the store was changed behind
    // the owner's back (a script, a tool preparing a screen).
    ProgressChange load();

    // Pays a cast's catch (less than nothing for a catch of rubbish); a new record replaces the
    // stored one. `multiplier` is 1, or the rewarded video's.
    ProgressChange payCatch(int32_t amount, int32_t multiplier);
    // Pays the prize of the complete word and begins the hunt for the next; refused while no
    // word is complete.
    ProgressChange payWordPrize(int32_t multiplier);
    // Pays the offline earnings offered (never more than were earned by `nowMinutes`) and
    // begins a new period with nothing carried.
    ProgressChange collectOffline(int32_t offer, int32_t multiplier, float nowMinutes);
    // Buys the next step of an upgrade kind at its price. Refused at the last step or when the
    // coins do not reach the price (the verdict says which); buying OFFLINE first banks what was
    // earned at the old rate.
    ProgressChange upgrade(int kind, float nowMinutes, UpgradeVerdict* verdict = nullptr);
    // Credits a pack bought in the store and counts the purchase; refused for no coins.
    ProgressChange creditPurchase(int32_t amount);
    // Moves the Mega meter (+1 a treasure, -1 rubbish, 0 a refresh); refused while a run is
    // active. `startsRun` tells whether the meter is full now.
    ProgressChange stepMega(int delta, bool runActive, bool* startsRun = nullptr);
    // Empties the meter at the end of a run.
    ProgressChange endMegaRun();
    ProgressChange countCast();
    // Adds the hunted word's next letter; `completed` tells whether that completed the word.
    ProgressChange takeLetter(bool* completed = nullptr);
    // Chooses the word to hunt when none is chosen and no prize waits.
    ProgressChange chooseWord();
    // Begins the hunt for the word after the found one, dropping what was found of it.
    ProgressChange startNextWord();
    // Begins the first offline period, when none has begun.
    ProgressChange startOfflinePeriod(float nowMinutes);
    // Stores an upgrade kind's step as it is asked to.
    ProgressChange setStep(int kind, int32_t step);

    // A tap between the writes of a command: heard after each write into the store's memory,
    // with the command's name and the writes made so far, before the next write or the flush.
    // Tests stop the program there to prove that a command cannot be torn.
    using WriteHook = void (*)(const char* command, int writes);
    static void setWriteHook(WriteHook hook);

  private:
    class Writes;
    ProgressChange started(ProgressCommand command) const;
    ProgressChange finish(ProgressChange change);
    // The hunt for the word after the found one begins, with nothing of it found.
    void beginNextWord(Writes& writes);
    void notify();

    Progress progress_;
    ProgressChange last_;
    std::vector<std::pair<int, Observer>> observers_;
    int nextObserver_ = 1;
};
