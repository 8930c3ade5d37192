/*
 * Replays stored input files through parser entry points, one parameterised test for each. A
 * parameter pairs a folder under the test data's fuzz directory with a function, and the test
 * hands that function the bytes of each file in the folder. The functions return nothing, so the
 * test itself checks only that the folder exists and isn't empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/FishTableFuzz.h"
#include "fuzz/LocalizedFuzz.h"
#include "fuzz/ParticleFuzz.h"
#include "fuzz/PromotionFuzz.h"
#include "fuzz/ScriptFuzz.h"
#include "fuzz/SheetPlistFuzz.h"
#include "fuzz/SkeletonFuzz.h"
#include "tests/engine/CapturedLog.h"

// Every fuzz target over its seed corpus, so the normal (and the sanitizer) build replays the
// inputs that once broke a parser. A broken promise aborts the program.
namespace {

struct FuzzTarget {
    const char* corpus;
    void (*run)(std::string_view input);
};

class FuzzCorpusTest : public ::testing::TestWithParam<FuzzTarget> {};

// Binary mode keeps the bytes exactly as stored. A file that can't be opened yields an empty
// string, not an error.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_P(FuzzCorpusTest, EverySeedIsReadWithoutBreakingAPromise) {
    const std::filesystem::path dir =
        std::filesystem::path(FISHING_TEST_DATA_DIR) / "fuzz" / GetParam().corpus;
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    size_t seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().filename().string());
        CapturedLog log;
        // The string is a temporary that lives until run returns, so a target must not keep its
        // view.
        GetParam().run(readAll(entry.path()));
        ++seeds;
    }
    EXPECT_GT(seeds, 0u);
}

// The folder name also becomes the test's suffix, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Parsers, FuzzCorpusTest,
                         ::testing::Values(FuzzTarget{"fish_table", fuzz::fishTable},
                                           FuzzTarget{"localized", fuzz::localizedTable},
                                           FuzzTarget{"sheet_plist", fuzz::sheetPlist},
                                           FuzzTarget{"skeleton", fuzz::skeletonFiles},
                                           FuzzTarget{"particle", fuzz::particleEffect},
                                           FuzzTarget{"script", fuzz::driverScript},
                                           FuzzTarget{"promotion", fuzz::promotionDownload}),
                         [](const auto& info) { return std::string(info.param.corpus); });

}  // namespace
