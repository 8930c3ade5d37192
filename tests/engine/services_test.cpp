/*
 * Checks the engine's clock, log, random numbers and file writing against exact expected results.
 * The clock and the log sink are shared by the whole process, so tests that change them put them
 * back before they end. Clock tests switch to a virtual time and compare readings. Log and random
 * tests swap in a sink or byte source of their own to see what passes through. File tests work in
 * a new temporary folder that is removed afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/FolderAssetReader.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "tests/engine/CapturedLog.h"

namespace fs = std::filesystem;
using engine::Clock;
using engine::FileUtils;
using engine::Random;

namespace {

// mkdtemp replaces the X's in place, which is why it gets the string's own buffer. On failure the
// result is an empty path, which callers must check.
fs::path makeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "services-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
  public:
    // Keeps the name pointer, not a copy, so the name must outlive the object. The old value is
    // copied, since setenv may invalidate what getenv returned. A null value removes the variable
    // for the scope.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        hadValue_ = old != nullptr;
        if (old) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
        // Makes the C library read TZ again, so that local time conversions follow the change; the
        // destructor does the same after restoring.
        tzset();
    }
    ~ScopedEnv() {
        if (hadValue_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
        tzset();
    }

  private:
    const char* name_;
    bool hadValue_;
    std::string old_;
};

class ClockTest : public testing::Test {
  protected:
    // Runs even after a failed assertion, so a virtual time can't leak into later tests.
    void TearDown() override { Clock::shared().useReal(); }
};

TEST_F(ClockTest, VirtualClockMovesOnlyWhenAdvanced) {
    Clock& clock = Clock::shared();
    clock.useVirtual(1000.25);
    EXPECT_TRUE(clock.isVirtual());
    EXPECT_DOUBLE_EQ(clock.now(), 1000.25);
    clock.advance(1.0 / 60.0);
    clock.advance(-0.5);
    // Adds the same steps in the same order as the clock, and a negative step is applied like any
    // other.
    EXPECT_DOUBLE_EQ(clock.now(), 1000.25 + 1.0 / 60.0 - 0.5);
    clock.useReal();
    EXPECT_FALSE(clock.isVirtual());
    EXPECT_NEAR(clock.now(), static_cast<double>(std::time(nullptr)), 5.0);
    // A real clock ignores advance: a million seconds would break the 5 second tolerance below.
    clock.advance(1e6);
    EXPECT_NEAR(clock.now(), static_cast<double>(std::time(nullptr)), 5.0);
}

// Reads the date in whatever zone TZ names at the time of the call, so the zone must be set first.
double localMoment(int year, int month, int day, int hour, int minute, int second) {
    tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    local.tm_isdst = -1;
    return static_cast<double>(mktime(&local));
}

TEST_F(ClockTest, LocalSecondsCountTheLocalCalendar) {
    // A zone with daylight saving: summer readings must not be shifted by the extra hour.
    for (const char* zone : {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0"}) {
        SCOPED_TRACE(zone);
        // Must come before the cases, whose moments are computed in this zone.
        ScopedEnv tz("TZ", zone);
        struct Case {
            double moment;
            int64_t expected;
        };
        // Expected values count calendar days, not elapsed time. From 2000 to 2010 there are 3653
        // days, and July 1 is 181 days further on: 3834. In CET the July moment is really one hour
        // less than that after the start of 2000. The 0.999 case shows that fractions are dropped.
        const Case cases[] = {
            {localMoment(2000, 1, 1, 0, 0, 0), 0},
            {localMoment(2000, 1, 1, 0, 0, 0) + 0.999, 0},
            {localMoment(2000, 1, 1, 0, 1, 30), 90},
            {localMoment(2000, 1, 2, 0, 0, 0), 86400},
            {localMoment(2010, 7, 1, 12, 0, 0), 3834LL * 86400 + 12 * 3600},
            {localMoment(2010, 12, 1, 12, 0, 0), 3987LL * 86400 + 12 * 3600},
        };
        for (const auto& c : cases) {
            Clock::shared().useVirtual(c.moment);
            EXPECT_EQ(Clock::shared().localSecondsSince2000(), c.expected) << c.moment;
        }
    }
}

TEST(LogTest, LinesCarryTheClockTimeAndFormattedText) {
    std::vector<std::string> lines;
    engine::LogSink previous =
        engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    Clock::shared().useVirtual(12.5);
    engine::logf("caught %d fish at %s", 3, "depth");
    // Text past 2000 bytes is cut: of 3000, the remaining 1000 are only counted in the line.
    engine::logLine(std::string(3000, 'x'));
    Clock::shared().useReal();
    engine::setLogSink({});
    engine::logLine("nowhere to go: dropped");
    // The sink holds a reference to the local vector, so the old one goes back before the ASSERT
    // below, which could leave the function early.
    engine::setLogSink(std::move(previous));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "12.500000> caught 3 fish at depth");
    EXPECT_EQ(lines[1], "12.500000> " + std::string(2000, 'x') + "... (1000 more bytes)");
}

std::vector<uint32_t> draw(Random& random, int count = 8) {
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(random.next32());
    return values;
}

TEST(RandomTest, SeededSequencesRepeatAndFloatsStayInTheUnitInterval) {
    Random a, b;
    a.seed(42);
    b.seed(42);
    EXPECT_EQ(draw(a), draw(b));
    b.seed(43);
    // Here a continues with its ninth number while b starts anew from seed 43.
    EXPECT_NE(draw(a), draw(b));

    a.seed(7);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        float value = a.nextFloat();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        sum += value;
    }
    // The mean of 10000 uniform values has a standard deviation of about 0.003, so 0.02 leaves
    // wide room.
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

TEST(RandomTest, UnseededNumbersComeFromTheGivenSource) {
    // A source that counts up byte by byte shows exactly what reached the caller.
    unsigned char next = 0;
    // Captures the counter by reference, so the count goes on even if the source is copied.
    auto counting = [&next](void* buffer, size_t size) {
        for (size_t i = 0; i < size; ++i) static_cast<unsigned char*>(buffer)[i] = next++;
        return true;
    };
    Random random;
    random.seed(5);
    random.useSource(counting);
    // Choosing a source ends the seeded sequence. Bytes 0, 1, 2, 3 read as 0x03020100 on a
    // little-endian machine.
    EXPECT_EQ(draw(random, 2), (std::vector<uint32_t>{0x03020100u, 0x07060504u}));
    random.seed(5);
    std::vector<uint32_t> seeded = draw(random);
    random.seed(5);
    EXPECT_EQ(draw(random), seeded) << "seeding again leaves the source alone";
}

TEST(RandomTest, WithoutAWorkingSourceNumbersStillComeWithOneLine) {
    struct Case {
        const char* what;
        engine::EntropySource source;
        const char* logged;
    };
    const Case cases[] = {
        {"none given", nullptr, "no random source was given"},
        {"failing", [](void*, size_t) { return false; }, "the random source failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CapturedLog log;
        Random random;
        random.useSource(c.source);
        std::vector<uint32_t> values = draw(random, 100);
        std::sort(values.begin(), values.end());
        // unique drops only neighbouring duplicates, hence the sort; what is left is the number of
        // distinct values among 100.
        EXPECT_GT(std::unique(values.begin(), values.end()) - values.begin(), 90);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.countContaining(c.logged), 1u);
    }
}

class FileUtilsTest : public testing::Test {
  protected:
    void SetUp() override {
        root_ = makeTempDir();
        // With an empty root the tests would write relative to the working directory; a fatal
        // failure here skips the test body.
        ASSERT_FALSE(root_.empty());
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    FileUtils files_;
};

TEST_F(FileUtilsTest, WriteFileReplacesWholeAndLeavesNoTemporary) {
    std::string target = (root_ / "kept.txt").string();
    ASSERT_TRUE(files_.writeFile(target, "old"));
    // The length is given because the text holds a zero byte, where a plain literal would end.
    ASSERT_TRUE(files_.writeFile(target, std::string("new\0\xff", 5)));
    std::string back;
    ASSERT_TRUE(engine::FolderAssetReader::readFile(target, back));
    EXPECT_EQ(back, std::string("new\0\xff", 5));
    // A leftover temporary file would be a second entry in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
    CapturedLog log;
    EXPECT_FALSE(files_.writeFile(root_.string() + "/no/such/dir/x", "data"));
    EXPECT_EQ(log.countContaining("cannot create"), 1u);
}

TEST_F(FileUtilsTest, WritableFolderIsOnlyTheOneGiven) {
    {
        // The engine guesses no folder of its own: nothing is kept, and it says so once.
        ScopedEnv data("XDG_DATA_HOME", root_.c_str());
        CapturedLog log;
        // Asked twice, so that the count below proves the line isn't repeated. The folder in
        // XDG_DATA_HOME must stay empty as well.
        EXPECT_EQ(files_.writablePath(), "");
        EXPECT_EQ(files_.writablePath(), "");
        EXPECT_EQ(log.countContaining("no writable folder was given"), 1u);
        EXPECT_TRUE(fs::is_empty(root_));
    }
    // As with "--data DIR": any folder, created with its parents.
    std::string chosen = (root_ / "data" / "nested").string();
    files_.setWritablePath(chosen);
    // The path comes back with a slash at its end, ready for a file name to be appended.
    EXPECT_EQ(files_.writablePath(), chosen + "/");
    EXPECT_TRUE(fs::is_directory(chosen));
}

}  // namespace
