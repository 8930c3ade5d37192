/*
 * Loads broken versions of the fish table and the English language file and checks the log lines
 * they cause. Some cases are cut from the real asset, so a test is skipped where that file was not
 * generated. A case installs its file, drops what was loaded before and captures the log while the
 * file is read again; each expected part must then appear in exactly one line, and a line that
 * does not name the file fails the test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "data/LocalizedString.h"
#include "data/Utils.h"
#include "engine/FolderAssetReader.h"
#include "tests/data/FreshInstall.h"
#include "tests/engine/CapturedLog.h"

// Damaged data files as a player's phone may hold them (a cut download, a full disk, bit rot,
// a hand edit): each is named in the log with what was wrong, and nothing shows empty.

namespace {

std::string randomBytes(size_t count, unsigned seed) {
    // The fixed seed gives the same bytes on each run, so a failing case can be repeated.
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

std::string realAsset(const std::string& name) {
    // A file that cannot be opened gives an empty string, which the tests take as the sign to
    // skip.
    std::ifstream in(std::string(FISHING_ASSET_DIR) + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The ids of a language file, in file order.
std::vector<std::string> idsOf(const std::string& file) {
    std::vector<std::string> ids;
    std::istringstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        // An entry begins with its id in quotes, as in "0212", so quotes at positions 0 and 5
        // enclose four characters; lines of another shape are passed over.
        if (line.size() > 6 && line[0] == '"' && line[5] == '"') ids.push_back(line.substr(1, 4));
    }
    return ids;
}

std::string withoutLinesContaining(const std::string& file, const std::string& part) {
    std::istringstream lines(file);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (line.find(part) == std::string::npos) kept += line + "\n";
    }
    return kept;
}

class DamagedDataTest : public FreshInstall {
  protected:
    // The damaged file is the only one of its name the game can find.
    void install(const std::string& name, const std::string& content) {
        writeTempFile(name, content);
        // The temporary folder comes first, so its copy is found before the fixture's, while the
        // other files still come from the fixtures.
        engine::FolderAssetReader::install({tempDir(), fixtureDir()});
    }
};

struct Damage {
    const char* what;
    std::string content;
    std::vector<std::string> logged;  // parts of the lines the log must hold
};

TEST_F(DamagedDataTest, AFishTableSaysWhatItSkippedAndWhenNoRowIsUsable) {
    const std::string good = realAsset("fish.csv");
    if (good.empty()) GTEST_SKIP() << "fish.csv not generated in " << FISHING_ASSET_DIR;
    const std::string header = good.substr(0, good.find('\n') + 1);
    const std::string goodRow = "1\t1\t20\t6\t0\t0\t20\t30\t1\t0\t0\t0\t1\n";
    const Damage cases[] = {
        {"empty", "", {"fish table \"fish.csv\" has no usable row"}},
        {"header only", header, {"has no usable row (0 read"}},
        {"cut in a row",
         good.substr(0, good.find('\n', good.size() / 2) + 4),
         {"without a line feed (cut off?)", "of 13 columns (the rest read as 0)"}},
        {"random bytes", randomBytes(3000, 7), {"fish table \"fish.csv\": "}},
        {"wrong column count",
         header + goodRow + "2\t1\t40\t6\t0\n" + goodRow,
         {"line 3: 5 of 13 columns", "line 4: id 1 repeats line 2"}},
        {"no row of a known kind",
         header + "1\t9\t20\n2\t0\n",
         {"line 2: 3 of 13 columns", "kind 9 is not 1 to 5", "has no usable row (2 read"}},
        {"words for numbers",
         header + "1\tone\t20\t6\t0\t0\t20\t30\t1\t0\t0\t0\t1\n",
         {"line 2: \"one\" is no number (read as 0)"}},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        install("fish.csv", c.content);
        CapturedLog log;
        // The table is read when the Utils instance is created, so the old one must go after the
        // file is installed and the log is capturing.
        Utils::purgeUtils();
        Utils::sharedUtils();
        for (const std::string& part : c.logged) {
            EXPECT_EQ(log.countContaining(part), 1u) << part << "\n" << log.text();
        }
        EXPECT_EQ(log.countContaining("fish.csv"), log.lines.size()) << "every line names it";
    }
}

TEST_F(DamagedDataTest, ALanguageFileSaysWhatItSkippedAndNoTextIsEverEmpty) {
    const std::string good = realAsset("Localized_en");
    if (good.empty()) GTEST_SKIP() << "Localized_en not generated in " << FISHING_ASSET_DIR;
    const std::vector<std::string> ids = idsOf(good);
    // Without ids the loops below would check nothing and still pass.
    ASSERT_GT(ids.size(), 50u);
    const size_t tapLine = good.find("\"0212\"");
    // The cut falls 14 characters after the quote that opens id 0212, inside its entry, so a later
    // one such as 0220 is lost too. The NUL is added as a string of its own because a plain
    // literal would end at it.
    const Damage cases[] = {
        {"empty", "", {"language file \"Localized_en\" empty: texts show their ids"}},
        {"cut in an entry",
         good.substr(0, tapLine + 14),
         {"without a line feed (cut off?)", "does not end with \";\"", "has no text for id 0220"}},
        {"random bytes", randomBytes(20000, 11), {"language file \"Localized_en\": "}},
        {"missing ids",
         withoutLinesContaining(good, "\"0212\""),
         {"language file \"Localized_en\" has no text for id 0212: the id shows instead"}},
        {"a text starting with a NUL byte",
         "\"0212\" = \"" + std::string(1, '\0') + "TAP TO FISH\";\n" + good,
         {"line 1: the text is not UTF-8, so its id shows instead"}},
        {"broken UTF-8", "\"0212\" = \"TAP \xff\xfe FISH\";\n", {"line 1: the text is not UTF-8"}},
        {"a line that is no entry", "0212 TAP TO FISH\n" + good, {"line 1: no \"=\""}},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        install("Localized_en", c.content);
        PurgeLocalizedStringCache();
        CapturedLog log;
        for (const std::string& id : ids) {
            const char* text = LocalizedString(id.c_str());
            EXPECT_NE(text[0], '\0') << "id " << id;
        }
        for (const std::string& part : c.logged) {
            EXPECT_EQ(log.countContaining(part), 1u) << part << "\n" << log.text();
        }
        EXPECT_EQ(log.countContaining("Localized_en"), log.lines.size()) << "every line names it\n"
                                                                         << log.text();
        // A second pass over the same ids must add no line, or a text looked up again and again
        // would fill the log.
        const size_t reported = log.lines.size();
        for (const std::string& id : ids) LocalizedString(id.c_str());
        EXPECT_EQ(log.lines.size(), reported) << "each is reported once";
    }
}

}  // namespace
