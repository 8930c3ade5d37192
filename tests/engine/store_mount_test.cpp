/*
 * Runs a saved store against real file system failures and checks that play goes on and the values
 * reach the disk once the trouble is over. A forked child makes the private mount, runs the
 * scenario and reports back through its exit status alone. Each step breaks the disk before or
 * after opening, changes the coins, mends the disk, flushes and reopens the file, and the next
 * step builds on what was written.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/KeyValueStore.h"
#include "tests/engine/CapturedLog.h"

// The store on a real small tmpfs, mounted in a mount namespace of a child process so that no
// one else sees it: the disk really fills and the folder really turns read-only. Skipped where
// the machine allows no such mount.

namespace fs = std::filesystem;
using engine::KeyValueStore;

namespace {

// Kept apart from the 0 and 1 of a finished scenario, so that the parent can skip instead of
// failing.
constexpr int kCannotMount = 77;

// Runs `scenario` in a child with a fresh 256 KiB tmpfs on `folder`; its exit status is the
// child's verdict (0 when no expectation failed).
int inPrivateTmpfs(const std::string& folder, const std::function<void()>& scenario) {
    const pid_t child = fork();
    if (child == 0) {
        // The order matters: the child leaves the shared namespace, then stops mounts from
        // spreading back to it, and only then mounts. A refusal at any point ends the child before
        // the scenario runs.
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") != 0) {
            _exit(kCannotMount);
        }
        scenario();
        // _exit keeps the child from returning into the test runner it inherited. An ASSERT that
        // fails in the scenario ends just that function, and HasFailure still sees it.
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Death by a signal becomes 128 plus its number, for example 139 for signal 11.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Writes until the file system refuses. Flushing block by block brings the error to the stream,
// which ends the loop; use it only on the small tmpfs.
void fillDisk(const std::string& file) {
    std::ofstream out(file, std::ios::binary);
    const std::string block(4096, 'f');
    while (out.write(block.data(), block.size())) out.flush();
}

void remount(const std::string& folder, unsigned long flags) {
    ASSERT_EQ(mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | flags, "size=256k"), 0);
}

void expectStored(const std::string& path, int coins) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getInt("saved_coins"), coins);
    // The default 1 differs from the stored 2, so a lost value cannot pass.
    EXPECT_EQ(store.getInt("saved_map", 1), 2);
}

TEST(StoreMountTest, AGoodStoreOnAFullOrReadOnlyFileSystemIsPlayedAndWrittenLater) {
    std::string pattern = (fs::temp_directory_path() / "store-mount-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string folder = pattern;
    const std::string path = folder + "/store.sqlite";
    const std::string filler = folder + "/filler";

    const int verdict = inPrivateTmpfs(folder, [&] {
        {
            // The inner scope closes the store, so the good file is complete before the first
            // fault.
            KeyValueStore store;
            ASSERT_TRUE(store.open(path));
            store.setInt("saved_coins", 500);
            store.setInt("saved_map", 2);
        }
        struct Step {
            const char* name;
            std::function<void()> fault, mend;
            bool beforeOpening;
            const char* cause;
        };
        const Step steps[] = {
            {"full at start", [&] { fillDisk(filler); }, [&] { fs::remove(filler); }, true,
             "disk is full: "},
            {"fills in play", [&] { fillDisk(filler); }, [&] { fs::remove(filler); }, false,
             "disk is full: "},
            {"read-only at start", [&] { remount(folder, MS_RDONLY); }, [&] { remount(folder, 0); },
             true, "store is read-only: "},
        };
        // Grows across the steps: 650, 800, then 950.
        int coins = 500;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            CapturedLog log;
            {
                if (step.beforeOpening) step.fault();
                KeyValueStore store;
                EXPECT_TRUE(store.open(path));
                if (!step.beforeOpening) step.fault();
                EXPECT_EQ(store.getInt("saved_coins"), coins);
                coins += 150;
                store.setInt("saved_coins", coins);
                store.flush();
                EXPECT_EQ(log.countContaining(step.cause), 1u) << log.text();
                step.mend();
                store.flush();
                EXPECT_EQ(log.countContaining("written again"), 1u) << log.text();
            }
            expectStored(path, coins);
        }
    });
    fs::remove_all(folder);
    // Comes after the clean-up, because GTEST_SKIP returns from the test.
    if (verdict == kCannotMount) GTEST_SKIP() << "this machine allows no private tmpfs mount";
    EXPECT_EQ(verdict, 0);
}

}  // namespace
