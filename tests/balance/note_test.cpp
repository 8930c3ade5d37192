// The balance note in assets/ is the lab's output for the fish table the build generates: a
// changed table without a new note fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tools/balance/Note.h"

namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BalanceNote, IsUpToDateWithTheFishTable) {
    const std::string table = fileText(FISHING_ASSET_DIR "/fish.csv");
    const std::string note = fileText(FISHING_TEST_DATA_DIR "/../../assets/BALANCE.md");
    ASSERT_FALSE(table.empty());
    ASSERT_FALSE(note.empty());
    EXPECT_EQ(lab::noteFingerprint(note), lab::tableFingerprint(table))
        << "assets/BALANCE.md was written for another fish table; run "
           "build/release/balance --players 1000 --note assets/BALANCE.md";
}

TEST(BalanceNote, FingerprintChangesWithAnyByteOfTheTable) {
    const std::string table = "id\tkind\n1\t1\n";
    EXPECT_EQ(lab::noteFingerprint("x " + lab::fingerprintLine(table) + "\n"),
              lab::tableFingerprint(table));
    EXPECT_NE(lab::tableFingerprint(table), lab::tableFingerprint("id\tkind\n1\t2\n"));
    EXPECT_EQ(lab::noteFingerprint("no fingerprint here"), "");
}

}  // namespace
