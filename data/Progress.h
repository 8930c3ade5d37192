#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "data/UpgradeRules.h"

// The player's progress as one value: what the game keeps of the player's play between runs,
// each field the copy of one stored key. GameState owns the one instance; everything else reads
// it and changes it only through GameState's commands.
struct Progress {
    int32_t coins = 0;
    // By UpgradeKind: line length, line strength, offline fishing; 1 to the last step.
    std::array<int32_t, 3> steps{1, 1, 1};
    // Minutes since 2000-01-01 00:00 local time when the offline period began; <= 0: none begun.
    float offlineDate = 0;
    int32_t offlineAccu = 0;    // offline coins carried over from before the period began
    int32_t mega = 0;           // the Mega meter, 0 to 6
    std::string searchWord;     // the hunted word; empty while none is chosen or once complete
    std::string foundWord;      // its letters found so far
    int32_t completedWord = 0;  // 1 while a complete word waits for its prize
    int32_t topCatch = 0;       // the record payout
    int32_t numPlays = 0;       // casts since installation
    int32_t numPurchases = 0;
    int32_t lastPurchaseAmount = 0;

    // The step of an upgrade kind; 1 for a number that names none.
    int32_t step(int kind) const {
        return isUpgradeKind(kind) ? steps[static_cast<size_t>(kind - 1)] : 1;
    }
};

// The commands that change the progress.
enum class ProgressCommand {
    Load,            // read again from the store (the start, or the store edited from outside)
    Payout,          // the coins of a cast
    WordPrize,       // a complete word's prize; the next word begins
    OfflineCollect,  // the offline earnings; a new period begins
    Upgrade,         // the next step of an upgrade bought
    PurchaseCredit,  // the coins of a pack bought in the store
    MegaStep,        // the Mega meter moved, or emptied at the end of a run
    CastCounted,     // a cast began
    LetterFound,     // the next letter of the hunted word was caught
    WordChosen,      // a word to hunt was chosen
    OfflineStarted,  // the first offline period began
    StepSet,         // an upgrade step stored as asked
};

// What one command did. Its coins moved from coinsBefore to coinsAfter by credit - price (stopped
// at the balance's range); a command that took coins names the price it took them for.
struct ProgressChange {
    ProgressCommand command = ProgressCommand::Load;
    bool applied = false;  // false: the command was refused and nothing changed
    int32_t coinsBefore = 0;
    int32_t coinsAfter = 0;
    int32_t credit = 0;      // coins added (a catch of rubbish may add less than nothing)
    int32_t price = 0;       // coins paid for what the command bought
    int32_t multiplier = 1;  // a rewarded video's, on a payout
    int kind = 0;            // the upgrade kind of an upgrade or a stored step
    bool newRecord = false;  // the payout became the record
    int32_t recordBefore = 0;
};
