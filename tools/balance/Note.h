#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/balance/Player.h"
#include "tools/balance/Summary.h"

namespace lab {

// The fish table's fingerprint as the balance note quotes it (64-bit FNV-1a, hex).
std::string tableFingerprint(std::string_view fishTable);

// The line of the note that carries the fingerprint, and the fingerprint read back from a
// note's text (empty when it has none).
std::string fingerprintLine(std::string_view fishTable);
std::string noteFingerprint(std::string_view note);

struct NoteInputs {
    std::string_view fishTable;
    int players = 0;
    const PlaySettings* settings = nullptr;
    std::vector<MilestoneSummary> rows;
};

// The balance note (assets/BALANCE.md).
std::string balanceNote(const NoteInputs& inputs);

}  // namespace lab
