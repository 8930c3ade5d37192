#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace fs = std::filesystem;
using engine::Clock;
using engine::FileUtils;
using engine::Random;

namespace {

fs::path makeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "services-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        hadValue_ = old != nullptr;
        if (old) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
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
    void TearDown() override { Clock::shared().useReal(); }
};

TEST_F(ClockTest, VirtualClockMovesOnlyWhenAdvanced) {
    Clock& clock = Clock::shared();
    clock.useVirtual(1000.25);
    EXPECT_TRUE(clock.isVirtual());
    EXPECT_DOUBLE_EQ(clock.now(), 1000.25);
    clock.advance(1.0 / 60.0);
    clock.advance(-0.5);
    EXPECT_DOUBLE_EQ(clock.now(), 1000.25 + 1.0 / 60.0 - 0.5);
    clock.useReal();
    EXPECT_FALSE(clock.isVirtual());
    EXPECT_NEAR(clock.now(), static_cast<double>(std::time(nullptr)), 5.0);
    clock.advance(1e6);
    EXPECT_NEAR(clock.now(), static_cast<double>(std::time(nullptr)), 5.0);
}

double localMoment(int year, int month, int day, int hour, int minute, int second) {
    tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return static_cast<double>(mktime(&local));
}

TEST_F(ClockTest, LocalSecondsCountTheLocalCalendar) {
    // A zone with daylight saving: summer readings must not be shifted by the extra hour.
    for (const char* zone : {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0"}) {
        SCOPED_TRACE(zone);
        ScopedEnv tz("TZ", zone);
        struct Case {
            double moment;
            int64_t expected;
        };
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
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    Clock::shared().useVirtual(12.5);
    engine::logf("caught %d fish at %s", 3, "depth");
    engine::logLine(std::string(3000, 'x'));
    Clock::shared().useReal();
    engine::setLogSink({});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "12.500000> caught 3 fish at depth");
    EXPECT_EQ(lines[1], "12.500000> " + std::string(3000, 'x'));
}

TEST(RandomTest, SeededSequencesRepeatAndSystemOnesDiffer) {
    auto draw = [](Random& random) {
        std::vector<uint32_t> values;
        for (int i = 0; i < 8; ++i) values.push_back(random.next32());
        return values;
    };
    Random a, b;
    a.seed(42);
    b.seed(42);
    EXPECT_TRUE(a.isSeeded());
    EXPECT_EQ(draw(a), draw(b));
    b.seed(43);
    EXPECT_NE(draw(a), draw(b));

    a.useSystem();
    b.useSystem();
    EXPECT_FALSE(a.isSeeded());
    EXPECT_NE(draw(a), draw(b));

    a.seed(7);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        float value = a.nextFloat();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        sum += value;
    }
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

class FileUtilsTest : public testing::Test {
  protected:
    void SetUp() override {
        root_ = makeTempDir();
        ASSERT_FALSE(root_.empty());
        first_ = (root_ / "first").string();
        second_ = (root_ / "second").string();
        fs::create_directories(first_);
        fs::create_directories(second_);
        ASSERT_TRUE(files_.writeFile(first_ + "/both.txt", "from first"));
        ASSERT_TRUE(files_.writeFile(second_ + "/both.txt", "from second"));
        ASSERT_TRUE(files_.writeFile(second_ + "/only.bin", std::string("\0\x01\xff\0", 4)));
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    std::string first_, second_;
    FileUtils files_;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    files_.setSearchPaths({first_, second_ + "/"});
    EXPECT_EQ(files_.getContents("both.txt"), "from first");
    EXPECT_EQ(files_.fullPathFor("only.bin"), second_ + "/only.bin");
    EXPECT_EQ(files_.getContents("only.bin"), std::string("\0\x01\xff\0", 4));

    files_.addSearchPath(second_, true);
    EXPECT_EQ(files_.getContents("both.txt"), "from second");

    // Absolute names bypass the search paths.
    EXPECT_EQ(files_.getContents(first_ + "/both.txt"), "from first");
    EXPECT_TRUE(files_.isFileExist(first_ + "/both.txt"));
}

TEST_F(FileUtilsTest, MissingFilesReadAsEmpty) {
    files_.setSearchPaths({first_});
    std::string out = "stale";
    for (const std::string& name : {std::string("nope.txt"), first_ + "/nope.txt",
                                    std::string("only.bin"), std::string("")}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(files_.isFileExist(name));
        EXPECT_EQ(files_.fullPathFor(name), "");
        EXPECT_FALSE(files_.readFile(name, out));
        EXPECT_EQ(out, "");
        EXPECT_EQ(files_.getContents(name), "");
    }
    // A folder is not a file.
    EXPECT_FALSE(files_.isFileExist(second_));
}

TEST_F(FileUtilsTest, WriteFileReplacesWholeAndLeavesNoTemporary) {
    std::string target = first_ + "/both.txt";
    ASSERT_TRUE(files_.writeFile(target, "new"));
    EXPECT_EQ(files_.getContents(target), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(first_), fs::directory_iterator()), 1);
    EXPECT_FALSE(files_.writeFile(root_.string() + "/no/such/dir/x", "data"));
}

TEST_F(FileUtilsTest, WritablePathDefaultsToTheDataFolderAndCanBeSet) {
    {
        ScopedEnv data("XDG_DATA_HOME", first_.c_str());
        FileUtils files;
        EXPECT_EQ(files.writablePath(), first_ + "/fishing/");
        EXPECT_TRUE(fs::is_directory(first_ + "/fishing"));
    }
    {
        ScopedEnv data("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", second_.c_str());
        FileUtils files;
        EXPECT_EQ(files.writablePath(), second_ + "/.local/share/fishing/");
        EXPECT_TRUE(fs::is_directory(second_ + "/.local/share/fishing"));
    }
    // As with "--data DIR": any folder, created with its parents.
    FileUtils files;
    std::string chosen = (root_ / "data" / "nested").string();
    files.setWritablePath(chosen);
    EXPECT_EQ(files.writablePath(), chosen + "/");
    EXPECT_TRUE(fs::is_directory(chosen));
}

}  // namespace
