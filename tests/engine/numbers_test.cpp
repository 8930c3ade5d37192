/*
 * Checks that numbers in text read the same whatever decimal point the C locale uses. Two table
 * tests pin down the whole-text parsers, which take a text entirely or give nothing, and the
 * prefix reader, which also reports how many characters it used. The last test switches the
 * process to a locale with a decimal comma and runs the log stamp and the particle, sheet and
 * skeleton-atlas parsers under it. Locale, environment and shared clock are process-wide state, so
 * its closing lines set them back.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/ParticleSystem.h"
#include "engine/SkeletonData.h"
#include "engine/SpriteFrameCache.h"
#include "tests/engine/CapturedLog.h"

namespace {

namespace fs = std::filesystem;

TEST(NumbersTest, WholeTextsAreFiniteNumbersOrNothing) {
    struct Case {
        const char* text;
        std::optional<double> asDouble;
        std::optional<float> asFloat;
    };
    const Case cases[] = {
        {"1.5", 1.5, 1.5f},
        {"+2", 2, 2.0f},
        {"-0.25", -0.25, -0.25f},
        {"1e3", 1000, 1000.0f},
        {".5", 0.5, 0.5f},
        {"1e39", 1e39, std::nullopt},  // beyond float, within double
        {"1e400", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"1,5", std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt},
        {"1.5x", std::nullopt, std::nullopt},
        {"++1", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Comparing whole optionals checks both ways: a good text must give its value, and a bad
        // one must give nothing rather than 0.
        EXPECT_EQ(engine::parseDouble(c.text), c.asDouble);
        EXPECT_EQ(engine::parseFloat(c.text), c.asFloat);
    }
}

TEST(NumbersTest, APrefixReadsAsFarAsTheNumberGoes) {
    struct Case {
        const char* text;
        size_t used;
        float value;
    };
    // In the first case two blanks and the five characters of "-.5e1" make 7 used, and -0.5 × 10
    // gives -5. Leading blanks are skipped here, while the whole-text parsers refuse them.
    const Case cases[] = {
        {"  -.5e1x", 7, -5}, {"+3,4", 2, 3}, {"12}", 2, 12}, {"abc", 0, 0}, {"", 0, 0}, {"-", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        float value = 0;
        EXPECT_EQ(engine::readNumberPrefix(c.text, value), c.used);
        if (c.used) {
            EXPECT_EQ(value, c.value);
        }
    }
}

// A German locale (',' for the decimal point) built into a temporary folder, so the test needs
// nothing installed system-wide; empty when the locale tools are missing.
std::string buildCommaLocale(const fs::path& folder) {
    std::string command =
        "localedef -i de_DE -f UTF-8 " + (folder / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
    // std::system returns a wait status, not an exit code. A shell that cannot find localedef
    // exits with 127, which the check below turns into an empty result.
    int status = std::system(command.c_str());
    // localedef warns (exit 1) about a few harmless rules and still writes the locale.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) > 1) return {};
    // The C library looks for locales in LOCPATH, so it must be set before setlocale is called.
    setenv("LOCPATH", folder.c_str(), 1);
    const char* set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    return set ? set : "";
}

TEST(NumbersTest, FilesReadTheSameUnderALocaleWithADecimalComma) {
    // mkdtemp writes the folder's real name over the X's, so afterwards pattern is the path to
    // build in and to remove.
    std::string pattern = (fs::temp_directory_path() / "locale-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    std::string locale = buildCommaLocale(pattern);
    if (locale.empty()) {
        fs::remove_all(pattern);
        GTEST_SKIP() << "no de_DE locale could be built";
    }
    // The C library now reads "0.5" as 0 and writes 0.5 as "0,5": what files and logs must not
    // depend on.
    EXPECT_EQ(std::strtof("0.5", nullptr), 0.0f);
    CapturedLog log;
    // Holding the clock at 12.5 makes the stamp predictable; a stamp written through the locale
    // would read "12,500000".
    engine::Clock::shared().useVirtual(12.5);
    engine::logLine("stamped");
    engine::Clock::shared().useReal();
    EXPECT_EQ(log.lines, std::vector<std::string>{"12.500000> stamped"});

    EXPECT_EQ(engine::parseFloat("0.5"), 0.5f);
    engine::ParticleConfig effect;
    ASSERT_TRUE(engine::parseParticleConfig(
        "<plist><dict><key>maxParticles</key><integer>1</integer><key>particleLifespan</key>"
        "<real>0.75</real></dict></plist>",
        "e", effect));
    EXPECT_EQ(effect.life, 0.75f);
    engine::SheetFrameList sheet;
    ASSERT_TRUE(engine::parseSheetFrameList(
        "<plist><dict><key>frames</key><dict><key>a.png</key><dict>"
        "<key>frame</key><string>{{0.5,1},{2.5,3}}</string></dict></dict><key>metadata</key>"
        "<dict><key>format</key><integer>2</integer></dict></dict></plist>",
        "s", sheet));
    ASSERT_EQ(sheet.frames.size(), 1u);
    EXPECT_EQ(sheet.frames[0].rect, engine::Rect(0.5f, 1, 2.5f, 3));
    engine::SkeletonAtlas atlas;
    std::string error;
    ASSERT_TRUE(
        engine::parseSkeletonAtlas("p.png\nr\n  xy: 1.5, 2\n  size: 4.25, 4\n", atlas, error))
        << error;
    ASSERT_EQ(atlas.regions.size(), 1u);
    EXPECT_EQ(atlas.regions[0].rect, engine::Rect(1.5f, 2, 4.25f, 4));

    // Later tests in this process would otherwise inherit the comma.
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
    fs::remove_all(pattern);
}

}  // namespace
