/*
 * Checks how the tab-separated fish table becomes FishInfo rows and statistics per kind. The
 * parser tests pass text straight to parseFishTable; the fixture tests go through Utils, which
 * loads the table at creation and finds rows by id. A test that installs another folder must
 * therefore do so before its first call to sharedUtils.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "data/FishInfo.h"
#include "data/Utils.h"
#include "engine/FolderAssetReader.h"
#include "engine/Log.h"
#include "tests/data/FreshInstall.h"

namespace {

using Columns = std::array<int32_t, 13>;

// The order is that of the file's columns, 0 to 12, so an expected array reads like a table line.
Columns columnsOf(const FishInfo& f) {
    return {f.id,    f.kind,      f.coinValue, f.frameCount, f.hookedLevel, f.minDepth, f.maxDepth,
            f.speed, f.moveStyle, f.spare1,    f.spare2,     f.spare3,      f.sortKey};
}

TEST(FishTableParser, TrickyLines) {
    struct Case {
        const char* what;
        const char* line;
        Columns expected;
    };
    // Columns an initializer leaves out are 0, as are columns missing from the line. A number is
    // read up to the first character that does not fit, so 12x gives 12, 5.9 gives 5 and abc gives
    // 0.
    const Case cases[] = {
        {"double tab is one separator", "5\t\t1\t300", {5, 1, 300}},
        {"leading tab starts at column 1", "\t7\t2", {0, 7, 2}},
        {"tabs only give a zero row", "\t\t\t", {}},
        {"blanks, signs and trailing junk", "  12x\t-3\t+4\t5.9\tabc", {12, -3, 4, 5, 0}},
        {"values past column 12 are dropped",
         "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"carriage return ends the value", "9\t1\t250\r", {9, 1, 250}},
        {"huge values stop at the range ends", "99999999999\t-99999999999", {INT_MAX, INT_MIN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<FishInfo> rows;
        KindStats stats;
        parseFishTable(std::string("header\n") + c.line, rows, stats);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(columnsOf(rows[0]), c.expected);
    }
}

TEST(FishTableParser, HeaderOnlyAndBlankLines) {
    // Rows and statistics start out filled to show that the parser clears both; adding to them
    // would leave three rows and a count of 5.
    std::vector<FishInfo> rows(3);
    KindStats stats;
    stats[0] = {5, 1};
    parseFishTable("id\tkind", rows, stats);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(stats[0].count, 0);
    EXPECT_EQ(stats[0].firstId, kNoFirstId);

    parseFishTable("id\n1\t1\n\n2\t1", rows, stats);
    ASSERT_EQ(rows.size(), 3u) << "the blank middle line is a row";
    EXPECT_EQ(rows[1].id, 0);
    EXPECT_EQ(rows[2].id, 2);
}

TEST(FishTableParser, KindStatsCountRowsAndTheirSmallestId) {
    std::vector<FishInfo> rows;
    KindStats stats;
    // Kind 1 has the ids 2, 1 and 3, so its smallest id is not that of its first row. Kinds 9 and
    // 0 lie outside 1 to 5 and stay out of the statistics. The last line has an empty id, read as
    // 0, which still counts and becomes the smallest id of kind 5.
    parseFishTable("h\n2\t1\n1\t1\n3\t1\n40\t4\n41\t9\n42\t0\n\t5", rows, stats);
    const std::array<int32_t, 5> counts = {3, 0, 0, 1, 1};
    const std::array<int32_t, 5> firstIds = {1, 999, 999, 40, 0};
    for (int k = 0; k < kFishKindCount; ++k) {
        EXPECT_EQ(stats[k].count, counts[k]) << "kind " << k + 1;
        EXPECT_EQ(stats[k].firstId, firstIds[k]) << "kind " << k + 1;
    }
}

using FishTableTest = FreshInstall;

TEST_F(FishTableTest, LoadsTheTableAtCreation) {
    Utils* utils = Utils::sharedUtils();
    ASSERT_EQ(utils->fishInfo.size(), 11u);
    // The counts add up to the 11 rows: 7 + 2 + 0 + 1 + 1. A kind without rows keeps 999 as its
    // first id.
    const std::array<KindStat, 5> expected = {{{7, 1}, {2, 20}, {0, 999}, {1, 40}, {1, 50}}};
    for (int k = 0; k < kFishKindCount; ++k) {
        EXPECT_EQ(utils->kindStats[k].count, expected[k].count) << "kind " << k + 1;
        EXPECT_EQ(utils->kindStats[k].firstId, expected[k].firstId) << "kind " << k + 1;
    }
    const FishInfo* fish = utils->getFishInfo(7);
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(columnsOf(*fish), (Columns{7, 1, 300, 6, 1, 10, 25, 22, 1, 0, 0, 0, 107}));
    const FishInfo* last = utils->getFishInfo(50);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->sortKey, 150) << "the last value survives dropping the final line feed";
    EXPECT_EQ(utils->getFishInfo(8), nullptr);
    EXPECT_EQ(utils->getFishInfo(0), nullptr);
}

TEST_F(FishTableTest, TableWithoutFinalLineFeedKeepsItsLastDigit) {
    // Dropping the last character without checking that it is a line feed would turn 300 into 30.
    writeTempFile("fish.csv", "h\n1\t1\t300");
    engine::FolderAssetReader::install({tempDir()});
    const FishInfo* fish = Utils::sharedUtils()->getFishInfo(1);
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->coinValue, 300);
}

TEST_F(FishTableTest, MissingTableGivesNoFishAndSaysSo) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    engine::FolderAssetReader::install({tempDir()});
    Utils* utils = Utils::sharedUtils();
    EXPECT_TRUE(utils->fishInfo.empty());
    for (const KindStat& stat : utils->kindStats) {
        EXPECT_EQ(stat.count, 0);
        EXPECT_EQ(stat.firstId, 999);
    }
    EXPECT_EQ(utils->getFishInfo(1), nullptr);
    // A fish id without a row gets the same record as an id outside the catalog, so callers cannot
    // count on the other fields.
    EXPECT_EQ(utils->getItem(1), (ItemRecord{{"shop_item_id", "1"}}));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("fish.csv"), std::string::npos);
}

}  // namespace
