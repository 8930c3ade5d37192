/*
 * Writes the balance note and ties it to the fish table it was made from by a fingerprint. The
 * note's last line quotes the hash of the table's bytes between backticks, and the reader finds it
 * again by the same lead text. Comparing that with the hash of a current table tells whether the
 * note still belongs to it.
 */
#include "tools/balance/Note.h"

#include <cinttypes>
#include <cstdio>

namespace lab {
namespace {
// Shared by writer and reader; after a change here, notes with the old wording read back as having
// no fingerprint.
constexpr std::string_view kFingerprintLead = "Fish table fingerprint: `";
}

std::string tableFingerprint(std::string_view fishTable) {
    uint64_t hash = 14695981039346656037ull;
    // The unsigned type matters: a signed char would sign-extend bytes above 127 and change the
    // hash.
    for (unsigned char c : fishTable) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[20];
    // Padded with zeros to 16 digits, which fit the buffer with the terminator.
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

std::string fingerprintLine(std::string_view fishTable) {
    return std::string(kFingerprintLead) + tableFingerprint(fishTable) + "`.";
}

std::string noteFingerprint(std::string_view note) {
    const size_t at = note.find(kFingerprintLead);
    if (at == std::string_view::npos) return {};
    const size_t start = at + kFingerprintLead.size();
    // A lead without its closing backtick counts as no fingerprint.
    const size_t end = note.find('`', start);
    return end == std::string_view::npos ? std::string()
                                         : std::string(note.substr(start, end - start));
}

// The settings pointer must be set, as it is read without a check.
std::string balanceNote(const NoteInputs& in) {
    const PlaySettings& s = *in.settings;
    std::string note =
        "# Balance note\n\n"
        "How fast a player moves through the upgrades with the fish table of\n"
        "`tools/content/fish.tsv`. Written by the balance lab (`tools/balance`), which plays\n"
        "simulated players on the game's own rules: the population of the water, the swim\n"
        "paths, the catch rules, the Mega meter, the word hunt, the prices and steps and the\n"
        "offline earnings are the game's code. Only the hand is modelled: the hook steers\n"
        "toward the next fish, treasure or die coming up (never toward bombs or rubbish) with a\n"
        "finger of 1200 units per second, and the player buys by a policy after every catch.\n\n";
    char line[256];
    std::snprintf(
        line, sizeof line,
        "%d players, policy `%s`, %s, %s. Run it again after changing the table:\n"
        "`build/release/balance --players %d --note assets/BALANCE.md`.\n\n",
        in.players, std::string(policyName(s.policy)).c_str(),
        s.videos ? "a rewarded video for every reward" : "no videos",
        s.offlineHoursPerDay > 0 ? "offline fishing collected daily" : "no offline fishing",
        in.players);
    note += line;
    note += milestoneTable(in.rows, in.players);
    // These figures are plain text, so a change to the waits in Column.h, such as the 1.2 seconds,
    // has to be repeated here by hand.
    note +=
        "\nThe places need LENGTH 200 m and STRENGTH 15 (China) and 350 m and 25 (Arctic).\n"
        "Play time counts every cast from the tap until the catch is up, the reward dialog\n"
        "(at rest after 1.2 seconds, COLLECT tapped a second later) and the catch's ending\n"
        "(4 seconds celebrated, half a second plain). A completed word pays its 10,000 coins.\n\n";
    note += fingerprintLine(in.fishTable) + "\n";
    return note;
}

}  // namespace lab
