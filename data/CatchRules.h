#pragma once
#include <cstdint>

#include "data/FishInfo.h"

// What catching one object does to the cast in progress, as plain values. The fishing screen
// applies the result and presents it (sounds, flights, labels); it decides nothing itself.

// The values of a cast that catches change.
struct CastState {
    int32_t capacity = 0;    // catches the line can still take
    int32_t amount = 0;      // coins of the catch so far
    bool celebrate = false;  // the next collect celebrates for sure
};

// Where a caught object goes.
enum class CatchMove {
    Vanish,      // no table row: it is gone and does nothing more
    ToHook,      // it hangs on the hook
    ToMega,      // it flies to the Mega indicator, which then moves the meter by megaDelta
    Explode,     // a bomb: it goes off where it was and the hooked catch falls off
    ToWordHunt,  // a die: it flies off and gives the word hunt its next letter
};

struct CatchResult {
    CatchMove move = CatchMove::Vanish;
    int megaDelta = 0;
    int32_t value = 0;   // coins it adds to the catch, the Mega tenfold included
    bool first = false;  // the first catch of its id ever: it shows "NEW!" instead of its value
};

// Whether the hook can still take an object that it touches; the line is pulled out when not.
inline bool lineHasRoom(int32_t capacity) {
    return capacity >= 1;
}

// The coins an object of this table value pays: ten times a positive value during a Mega run.
int32_t catchValue(int32_t coinValue, bool megaRun);

// Catches one object: `row` is its table row (null when the table lacks it), `catchesBefore`
// how often its id was caught before. A slot is taken unless a Mega run is active; bombs and
// dice give theirs back.
CatchResult catchObject(CastState& cast, const FishInfo* row, int32_t catchesBefore, bool megaRun);
