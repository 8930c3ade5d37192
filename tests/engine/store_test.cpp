/*
 * Drives a key-value store over real SQLite files, from typed reads through damaged files, a
 * killed writer and failed writes to a lock held by another program. The persistence tests write
 * through one store object, let it close, then read through a second object on the same path, so
 * what they check comes from the file and not from memory. The fixture gives each test a fresh
 * folder and finds files that were set aside there, while free helpers prepare files or run as the
 * child process. Log lines are checked too, so a sink must not outlive the locals it writes to.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "tests/engine/CapturedLog.h"
#include "tests/engine/FileSystemFault.h"
#include "tests/engine/LockingProgram.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;

namespace {

class StoreTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs this writable string,
        // which afterwards holds the folder's real name.
        std::string pattern = (fs::temp_directory_path() / "store-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "store.sqlite").string();
    }
    void TearDown() override {
        // A test's sink can refer to locals that are gone by now, so it is replaced before
        // anything else may log.
        engine::setLogSink({});
        fs::remove_all(dir_);
    }

    // Looks only at the top level of the folder and returns the names in no set order, as
    // directory_iterator promises none.
    std::vector<std::string> brokenFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            if (name.find(".broken-") != std::string::npos) found.push_back(name);
        }
        return found;
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(StoreTest, TypedValuesDefaultsAndConversions) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(path_));
    EXPECT_EQ(store.getInt("missing", 7), 7);
    EXPECT_FLOAT_EQ(store.getFloat("missing", 2.5f), 2.5f);
    EXPECT_TRUE(store.getBool("missing", true));
    EXPECT_EQ(store.getString("missing", "x"), "x");
    // The four reads above were given defaults, and this shows that a default is handed back
    // without being stored.
    EXPECT_FALSE(store.has("missing"));
    EXPECT_FALSE(store.valueText("missing"));

    store.setInt("int", -42);
    store.setFloat("float", 3.75f);
    store.setBool("bool", true);
    store.setString("string", "12");
    store.setInt("big", 2147483647);
    store.setFloat("huge", 1e30f);

    // The expected result of each getter for one key. The loop passes -1, -1.0f, false and "dflt"
    // as defaults, so those values in a row mean that nothing was converted. 3.75 reads as the int
    // 3, cut and not rounded, and 1e30 reads as 2147483647, the nearest int, where a plain cast
    // would be undefined.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        bool asBool;
        std::string asString;
        std::string text;
    };
    // Numbers convert among themselves; strings and numbers never mix (the default wins).
    const Case cases[] = {
        {"int", -42, -42.0f, true, "dflt", "-42"},
        {"float", 3, 3.75f, true, "dflt", "3.75"},
        {"bool", 1, 1.0f, true, "dflt", "true"},
        {"string", -1, -1.0f, false, "12", "12"},
        {"big", 2147483647, 2147483647.0f, true, "dflt", "2147483647"},
        {"huge", 2147483647, 1e30f, true, "dflt", "1e+30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store.has(c.key));
        EXPECT_EQ(store.getInt(c.key, -1), c.asInt);
        // An int near the top of its range has no exact float: 2147483647 becomes 2147483648.0f,
        // on both sides of this comparison.
        EXPECT_FLOAT_EQ(store.getFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store.getBool(c.key, false), c.asBool);
        EXPECT_EQ(store.getString(c.key, "dflt"), c.asString);
        EXPECT_EQ(store.valueText(c.key).value_or("unset"), c.text);
    }

    // The default passed next is the opposite of the stored value, so a stored false can be told
    // from a missing key.
    store.setBool("bool", false);
    EXPECT_FALSE(store.getBool("bool", true));
    store.remove("int");
    EXPECT_FALSE(store.has("int"));
    EXPECT_EQ(store.getInt("int", 5), 5);
}

TEST_F(StoreTest, WithoutAUsableFileValuesLiveInMemory) {
    // Declared before the store and so destroyed after it, which leaves the sink a place for lines
    // logged while the store closes.
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    KeyValueStore store;
    // The parent folder does not exist, so no file can be made. Opening reports that, yet the set,
    // flush and get below must still work.
    EXPECT_FALSE(store.open((dir_ / "missing-folder" / "store.sqlite").string()));
    EXPECT_FALSE(lines.empty());
    store.setInt("saved_coins", 3);
    store.flush();
    EXPECT_EQ(store.getInt("saved_coins"), 3);
    EXPECT_TRUE(brokenFiles().empty());
}

TEST_F(StoreTest, ValuesSurviveReopen) {
    // The length is given because the zero byte would otherwise end the string after "a". The last
    // byte is not valid UTF-8, so the value must come back as raw bytes.
    const std::string binary("a\0b\xff", 4);
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(path_));
        store.setInt("saved_coins", 1234567);
        // Below 2^24, so a float holds it exactly, but it has eight digits: passing through
        // six-digit text would give 12345700. The check after reopening is therefore exact
        // equality.
        store.setFloat("saved_offline_date", 12345678.0f);
        store.setBool("saved_music", false);
        store.setString("saved_found_word", binary);
        store.setInt("gone", 1);
        // Puts "gone" into the file first, so the removal has to delete a stored value and not
        // just drop a pending one.
        store.flush();
        store.remove("gone");
        store.setInt("saved_coins", 99);  // closing flushes what is still pending
    }
    KeyValueStore store;
    ASSERT_TRUE(store.open(path_));
    EXPECT_EQ(store.getInt("saved_coins"), 99);
    EXPECT_EQ(store.getFloat("saved_offline_date"), 12345678.0f);
    EXPECT_FALSE(store.getBool("saved_music", true));
    EXPECT_EQ(store.getString("saved_found_word"), binary);
    EXPECT_FALSE(store.has("gone"));
    EXPECT_TRUE(brokenFiles().empty());
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before a store opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A sound SQLite file whose kv table has other columns, so it is the table's shape that makes it
// unusable. A failed ASSERT leaves only this function; the calling test runs on.
void writeForeignDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE kv(name TEXT, amount REAL)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(StoreTest, UnreadableFileIsMovedAsideAndDefaultsApply) {
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const std::string& path) { writeFile(path, std::string(5000, '\x5a') + "coins=9"); }},
        {"damaged header",
         [](const std::string& path) {
             // The length of 16 keeps the zero byte that belongs to SQLite's file signature. The
             // file thus passes for a database until the header fields after it are read.
             writeFile(path, std::string("SQLite format 3\0", 16) + std::string(4000, '\xee'));
         }},
        {"foreign table", writeForeignDatabase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so the single broken file counted below is its
        // own.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(path_);
        std::vector<std::string> lines;
        engine::setLogSink([&](const std::string& line) { lines.push_back(line); });

        KeyValueStore store;
        EXPECT_TRUE(store.open(path_));
        engine::setLogSink({});

        auto broken = brokenFiles();
        ASSERT_EQ(broken.size(), 1u);
        bool logged = false;
        // One and the same line must say what happened and give the new name, so a player's file
        // can be found from the log.
        for (const auto& line : lines) {
            logged = logged || (line.find("moved aside") != std::string::npos &&
                                line.find(broken[0]) != std::string::npos);
        }
        EXPECT_TRUE(logged);
        EXPECT_EQ(store.getInt("saved_map", 1), 1);
        EXPECT_FALSE(store.has("coins"));

        // The fresh store works and keeps what it is given.
        store.setInt("saved_coins", 5);
        // Closed by hand because this object is still in scope when the second one opens the same
        // file.
        store.close();
        KeyValueStore reopened;
        ASSERT_TRUE(reopened.open(path_));
        EXPECT_EQ(reopened.getInt("saved_coins"), 5);
        EXPECT_EQ(brokenFiles().size(), 1u);
    }
}

// A child writes and flushes an increasing counter (and keys that must change with it in the
// same commit) until it is killed; every reopen must find a sound file holding at least the
// last value the child saw flushed.
[[noreturn]] void writeUntilKilled(const std::string& path, int reportFd) {
    KeyValueStore store;
    // _exit skips the exit handlers and buffered output that the fork copied from the test
    // process. The codes 2 and 3 show up in the parent's failure message.
    if (!store.open(path)) _exit(2);
    // Counting goes on from the file, so a round that starts with 40 stored writes 41 next and the
    // values grow across all rounds.
    for (int64_t counter = store.getInt("counter") + 1;; ++counter) {
        store.setInt("counter", static_cast<int>(counter));
        store.setString("echo", std::to_string(counter));
        store.setFloat("half", static_cast<float>(counter) / 2.0f);
        store.setBool("odd", counter % 2 == 1);
        store.flush();
        // Sent only after flush has returned, so a number in the pipe stands for a finished flush.
        // A pipe write this small is atomic, so the kill cannot leave half a number.
        if (write(reportFd, &counter, sizeof counter) != sizeof counter) _exit(3);
    }
}

TEST_F(StoreTest, KillDuringFlushLosesNothingFlushed) {
    std::mt19937 moments(20240611);
    std::uniform_int_distribution<int> delayMs(0, 40);
    int64_t lastReported = 0;
    // The rounds share one file on purpose: each child opens what the previous kill left behind.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            writeUntilKilled(path_, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(moments)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // kill also succeeds on a child that has ended but was not yet waited for, so this is what
        // catches one that gave up by itself.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
        int64_t reported = 0;
        // Keeps the last number sent. The loop can end because the parent closed its own write end
        // and the child is dead; with a writer left, read would wait forever.
        while (read(fds[0], &reported, sizeof reported) == sizeof reported) {
            lastReported = reported;
        }
        ::close(fds[0]);

        KeyValueStore store;
        ASSERT_TRUE(store.open(path_));
        ASSERT_TRUE(brokenFiles().empty());
        int counter = store.getInt("counter");
        // The file may be ahead: a child killed between its flush and its report leaves 42 stored
        // with 41 reported.
        EXPECT_GE(counter, lastReported);
        // A kill before the first commit leaves no keys at all. After that the four must agree, as
        // with counter 7, echo "7", half 3.5 and odd true.
        if (counter > 0) {
            EXPECT_EQ(store.getString("echo"), std::to_string(counter));
            EXPECT_FLOAT_EQ(store.getFloat("half"), static_cast<float>(counter) / 2.0f);
            EXPECT_EQ(store.getBool("odd"), counter % 2 == 1);
        }
        // What was read here is in the file for good, so it becomes the floor for the next round,
        // even if that child is killed before it reports.
        lastReported = counter;
    }
    EXPECT_GT(lastReported, 0);
}

// The saved game of a player some way into the game.
void writeSavedGame(const std::string& path) {
    // There is no flush here; the store writes these values as it closes at the end of the
    // function.
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    store.setInt("saved_coins", 500);
    store.setInt("saved_map", 2);
    store.setString("saved_found_word", "BE");
}

TEST_F(StoreTest, AGoodStoreThatCannotBeWrittenIsPlayedOnAndWrittenLater) {
    struct Case {
        const char* name;
        FileSystemFault::Kind fault;
        bool beforeOpening;
        const char* cause;
    };
    const Case cases[] = {
        {"full disk at start", FileSystemFault::diskFull, true, "disk is full: "},
        {"read-only folder at start", FileSystemFault::readOnly, true, "store is read-only: "},
        {"disk fills during play", FileSystemFault::diskFull, false, "disk is full: "},
        {"folder turns read-only in play", FileSystemFault::readOnly, false,
         "store is read-only: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        writeSavedGame(path_);
        CapturedLog log;
        {
            // An optional lets the fault begin before or after opening while it still outlives the
            // store, which is declared later and so destroyed first.
            std::optional<FileSystemFault> fault;
            if (c.beforeOpening) fault.emplace(c.fault);
            KeyValueStore store;
            EXPECT_TRUE(store.open(path_));
            if (!c.beforeOpening) fault.emplace(c.fault);
            EXPECT_EQ(store.getInt("saved_coins"), 500);
            EXPECT_EQ(store.getInt("saved_map", 1), 2);

            // Two payouts, each flushed as the game does; the cause is named once.
            store.setInt("saved_coins", 650);
            store.flush();
            store.setInt("saved_coins", 800);
            store.remove("saved_found_word");
            store.flush();
            EXPECT_EQ(store.getInt("saved_coins"), 800);
            EXPECT_EQ(log.countContaining(c.cause), 1u) << log.text();
            EXPECT_EQ(log.countContaining(path_), 1u) << "the line names the file";

            fault->clear();
            // Nothing is set between clearing the fault and this flush, so the 800 coins and the
            // removal must have been kept from the failed flushes.
            store.flush();
            EXPECT_EQ(log.countContaining("written again"), 1u);
            store.setInt("saved_top_catch", 300);
        }
        EXPECT_EQ(log.countContaining(c.cause), 1u);
        EXPECT_TRUE(brokenFiles().empty());
        KeyValueStore reopened;
        ASSERT_TRUE(reopened.open(path_));
        EXPECT_EQ(reopened.getInt("saved_coins"), 800);
        EXPECT_EQ(reopened.getInt("saved_map", 1), 2);
        EXPECT_EQ(reopened.getInt("saved_top_catch"), 300);
        EXPECT_FALSE(reopened.has("saved_found_word"));
    }
}

TEST_F(StoreTest, AStoreThatCannotBeMadeYetIsMadeOnceTheFolderAllows) {
    CapturedLog log;
    FileSystemFault fault(FileSystemFault::readOnly);
    {
        KeyValueStore store;
        EXPECT_FALSE(store.open(path_));
        store.setInt("saved_coins", 30);
        store.flush();
        store.flush();
        EXPECT_FALSE(fs::exists(path_));
        EXPECT_EQ(log.countContaining(path_), 1u);
        fault.clear();
        // The same object that failed to open must now create the file during a flush, without a
        // second call to open.
        store.flush();
    }
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(path_));
    EXPECT_EQ(reopened.getInt("saved_coins"), 30);
}

TEST_F(StoreTest, AFlushAgainstAnotherProgramsLockReturnsWithinAFrame) {
    writeSavedGame(path_);
    LockingProgram other(path_);
    ASSERT_TRUE(other.holdsTheLock());
    CapturedLog log;
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(path_));
        EXPECT_EQ(store.getInt("saved_coins"), 500) << "the values are read under the lock";
        // A frame's time as the median, so that one moment of a busy machine does not count;
        // no flush comes near the seconds a lock wait would take.
        std::vector<std::chrono::steady_clock::duration> took;
        for (int payout = 1; payout <= 5; ++payout) {
            store.setInt("saved_coins", 500 + payout);
            const auto start = std::chrono::steady_clock::now();
            store.flush();
            took.push_back(std::chrono::steady_clock::now() - start);
            EXPECT_LT(took.back(), std::chrono::milliseconds(200)) << "payout " << payout;
        }
        std::sort(took.begin(), took.end());
        // With five sorted times the index is 2, the third shortest, so two slow flushes are
        // tolerated as long as each stays under 200 ms.
        EXPECT_LT(took[took.size() / 2], std::chrono::microseconds(16667));
        EXPECT_EQ(log.countContaining("store is locked by another program: "), 1u);
        other.letGo();
        store.flush();
        EXPECT_EQ(log.countContaining("written again"), 1u);
    }
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(path_));
    // The five payouts set one key to 501 up to 505, so the single late write has to carry the
    // last of them.
    EXPECT_EQ(reopened.getInt("saved_coins"), 505);
}

}  // namespace
