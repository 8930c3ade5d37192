#pragma once
#include <cstdint>

#include "data/CoinMath.h"

// Collecting a reward, as plain rules: which ending a collected catch gets, whether the win
// jingle plays, what the word hunt and a rewarded video pay, and when a payout is a record.

inline constexpr int32_t kWordHuntPrize = 10000;
inline constexpr int32_t kVideoMultiplier = 5;
// The jingle roll draws 0 to kJingleRollMax; a special catch rolls 0 for sure.
inline constexpr int kJingleRollMax = 100;
inline constexpr int kJingleRollWins = 29;
// After the collect: the celebrated catch's lap of the boat, or the plain ending's pause,
// until the fishing screen is ready for the next cast.
inline constexpr float kCelebrationSeconds = 4;
inline constexpr float kPlainEndingSeconds = 0.5f;

inline bool jinglePlays(int roll) {
    return roll <= kJingleRollWins;
}

// A collected catch is celebrated (the bears dance, the boat sails a lap) when the jingle
// plays and there is something to pay; otherwise it ends plainly.
inline bool catchIsCelebrated(int roll, int32_t amount) {
    return jinglePlays(roll) && amount >= 1;
}

// The word hunt's dialog offers the prize once the word is complete, nothing before.
inline int32_t wordHuntOffer(int completedWord) {
    return completedWord > 0 ? kWordHuntPrize : 0;
}

// What a reward pays after a rewarded video; it stops at the balance's range.
inline int32_t videoReward(int32_t amount) {
    return saturatingInt(static_cast<double>(amount) * kVideoMultiplier);
}

// A payout beats the stored record only when it is larger; an equal one does not.
inline bool isNewRecord(int32_t amount, int32_t record) {
    return amount > record;
}
