/*
 * Runs the key-value store against damaged files, failing file systems, odd paths and a lock held
 * by another program, then reads the log and the stored values. Each test walks through a table of
 * cases and empties the folder before each one. The order of scopes matters: the log is captured
 * around the store's whole life, because closing the store makes a last attempt to write and may
 * log. What was saved is judged by opening the file again.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "engine/KeyValueStore.h"
#include "tests/engine/CapturedLog.h"
#include "tests/engine/FileSystemFault.h"
#include "tests/engine/LockingProgram.h"

// The store meeting what it cannot fix: the log line must name the true cause, a path that is
// no file must not hang the start, and the last flush must wait for a lock a while and say
// what it could not write.

namespace fs = std::filesystem;
using engine::KeyValueStore;
using namespace std::chrono_literals;

namespace {

// Gives each test a folder of its own and the path of a store in it that doesn't exist yet.
class StoreFaultsTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "store-faults-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "store.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Cases of one test share the folder, so this also removes any files the store left beside its
    // main one. The folder keeps its name, so paths built earlier stay valid.
    void fresh() {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }

    // There is no flush here: the values reach the file when the store goes out of scope. keys
    // includes the coins, so 200 means 199 fillers of 200 bytes, close to 40 KB and enough for
    // many pages.
    void writeSavedGame(int keys = 1) {
        KeyValueStore store;
        ASSERT_TRUE(store.open(path_));
        store.setInt("saved_coins", 500);
        for (int i = 1; i < keys; ++i) store.setString("filler" + std::to_string(i), filler_);
    }

    fs::path dir_;
    std::string path_;
    const std::string filler_ = std::string(200, 'f');
};

// A store of many pages with one page in the middle overwritten.
void scramblePage(const std::string& path) {
    // Opening for both reading and writing keeps the existing content; writing alone would empty
    // the file.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // Skips three pages of 4096 bytes, so bytes 12288 to 16383 are overwritten and the header at
    // the start stays intact.
    file.seekp(4096 * 3);
    const std::string junk(4096, '\xee');
    file.write(junk.data(), junk.size());
}

TEST_F(StoreFaultsTest, LogLinesNameSQLitesCodeAndTheErrorOfTheCallThatFailed) {
    struct Case {
        const char* name;
        std::function<void()> make;
        FileSystemFault::Kind fault;
        std::string opened;  // the path opened, when not the store's own
        const char* code;
        const char* cause;  // the system's words, or none
    };
    // The folder "none" is never made, so the open fails for want of a parent.
    const std::string missingFolder = (dir_ / "none" / "store.sqlite").string();
    const Case cases[] = {
        {"no folder", [] {}, FileSystemFault::none, missingFolder, "[SQLITE_CANTOPEN]",
         "(No such file or directory)"},
        {"full disk at start", [this] { writeSavedGame(); }, FileSystemFault::diskFull, "",
         "[SQLITE_IOERR_", "(No space left on device)"},
        {"read-only folder at start", [this] { writeSavedGame(); }, FileSystemFault::readOnly, "",
         "[SQLITE_CANTOPEN]", "(the file opens for reading only: Read-only file system)"},
        {"not a database",
         [this] {
             std::ofstream(path_, std::ios::binary)
                 << std::string("SQLite format 3\0", 16) + std::string(4000, '\xee');
         },
         FileSystemFault::none, "", "[SQLITE_NOTADB]", nullptr},
        {"malformed",
         [this] {
             writeSavedGame(200);
             scramblePage(path_);
         },
         FileSystemFault::none, "", "[SQLITE_CORRUPT]", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.make();
        // Starts after the case is prepared, so lines from writing the saved game don't count.
        CapturedLog log;
        {
            // Declared before the store and so destroyed after it: the fault also covers the
            // store's closing, but not the preparation above.
            std::optional<FileSystemFault> fault;
            if (c.fault != FileSystemFault::none) fault.emplace(c.fault);
            KeyValueStore store;
            store.open(c.opened.empty() ? path_ : c.opened);
        }
        ASSERT_FALSE(log.lines.empty());
        // The first line must already tell the cause; later ones may only follow from it.
        const std::string& first = log.lines.front();
        EXPECT_NE(first.find(c.code), std::string::npos) << first;
        if (c.cause) {
            EXPECT_NE(first.find(c.cause), std::string::npos) << first;
        } else {
            // When SQLite rejects the content itself, no system call failed, so no system error
            // may be quoted in brackets.
            EXPECT_EQ(first.find(" ("), std::string::npos) << "no system error: " << first;
        }
        // An error number left over from an unrelated call would show up as these words, so they
        // may appear only in the case that expects them.
        if (std::string(c.cause ? c.cause : "").find("No such file") == std::string::npos) {
            EXPECT_EQ(log.countContaining("No such file"), 0u) << log.text();
        }
    }
}

// Opens the store on another thread, which a FIFO would block for ever; unblocks it if so.
bool opensAtOnce(KeyValueStore& store, const std::string& path, bool& opened) {
    // The lambda uses the caller's variables by reference, so the thread must be finished before
    // this function returns. The future's destructor would wait for it in any case, and a blocked
    // open would then hang the test.
    auto opening = std::async(std::launch::async, [&] { return store.open(path); });
    if (opening.wait_for(3s) == std::future_status::ready) {
        opened = opening.get();
        return true;
    }
    // A FIFO's reader waits until a writer opens it. Without O_NONBLOCK this open could block in
    // turn if no reader were there.
    const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);  // lets the reader go
    // The writer stays open until the store's open has returned.
    opening.wait();
    if (writer >= 0) ::close(writer);
    return false;
}

TEST_F(StoreFaultsTest, AStorePathThatIsNoFileIsRefusedAtOnceAndPlayedInMemory) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        std::string odd;  // the path that is no file
        const char* kind;
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, path_,
         "is a FIFO"},
        {"a device", [](const std::string& p) { fs::create_symlink("/dev/null", p); }, path_,
         "is a character device"},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, path_, "is a folder"},
        {"a FIFO for the journal",
         [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, path_ + "-wal",
         "is a FIFO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.make(c.odd);
        CapturedLog log;
        {
            KeyValueStore store;
            // Starts as true, so the check below passes only if open really returned false.
            bool opened = true;
            ASSERT_TRUE(opensAtOnce(store, path_, opened)) << "the start hangs";
            EXPECT_FALSE(opened);
            EXPECT_EQ(log.countContaining(c.odd + " " + c.kind), 1u) << log.text();
            // Nothing could be read, so the caller's default comes back; the value set next is
            // then served from memory, even after a flush that can't save it.
            EXPECT_EQ(store.getInt("saved_coins", 7), 7);
            store.setInt("saved_coins", 40);
            store.flush();
            EXPECT_EQ(store.getInt("saved_coins"), 40);
        }
        // Checked after the store is gone: the explicit flush and the closing together must report
        // the loss just once.
        EXPECT_EQ(log.countContaining("1 changed value not saved"), 1u) << log.text();
        // This check follows links, so the device case looks at the device itself.
        EXPECT_FALSE(fs::is_regular_file(c.odd)) << "nothing is made in its place";
    }
}

TEST_F(StoreFaultsTest, TheLastFlushWaitsForAShortLockAndSaysWhatALongOneKeptFromTheFile) {
    struct Case {
        const char* name;
        std::chrono::milliseconds lockAfterClosing;  // how long the lock outlasts the game
        bool saved;
    };
    const Case cases[] = {
        {"a short lock", 300ms, true},
        {"a lock to the end", 2500ms, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        writeSavedGame();
        // Takes the lock only after the saved game has been written and closed.
        LockingProgram other(path_);
        ASSERT_TRUE(other.holdsTheLock());
        CapturedLog log;
        std::thread lettingGo;
        {
            KeyValueStore store;
            ASSERT_TRUE(store.open(path_));
            // Every flush meets the lock, so the changes pile up in memory. The last round leaves
            // 500 + 1000 * 40 = 40500 coins and 40 purchases.
            for (int purchase = 1; purchase <= 40; ++purchase) {
                store.setInt("saved_coins", 500 + 1000 * purchase);
                store.setInt("saved_num_purchases", purchase);
                store.flush();
            }
            // Started last in this block, so the delay runs from about the moment the store begins
            // to close. The thread is declared outside, because it has to outlive the store.
            lettingGo = std::thread([&] {
                std::this_thread::sleep_for(c.lockAfterClosing);
                other.letGo();
            });
        }
        // Two values, not eighty: a key set many times counts once.
        const size_t unsaved = log.countContaining("store: 2 changed values not saved to " + path_ +
                                                   ": store is locked by another "
                                                   "program");
        EXPECT_EQ(unsaved, c.saved ? 0u : 1u) << log.text();
        // Joined before the file is opened again, so the lock is gone in both cases. No ASSERT may
        // stand between the thread's start and this line, since destroying a running thread ends
        // the program.
        lettingGo.join();
        KeyValueStore reopened;
        ASSERT_TRUE(reopened.open(path_));
        // If the lock lasted too long, the file still holds the first saved game: 500 coins and no
        // purchase count, which reads as 0.
        EXPECT_EQ(reopened.getInt("saved_coins"), c.saved ? 40500 : 500);
        EXPECT_EQ(reopened.getInt("saved_num_purchases"), c.saved ? 40 : 0);
    }
}

}  // namespace
