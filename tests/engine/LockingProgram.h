/*
 * Forks a child process that opens the SQLite file and begins an immediate transaction, then
 * blocks on a pipe with the lock held. One pipe brings the child's one-byte report to the
 * constructor; the other carries the byte with which letGo ends the child.
 */
#pragma once
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

// Another program takes the store's write lock and keeps it until told to let go.
class LockingProgram {
  public:
    explicit LockingProgram(const std::string& path) {
        int locked[2], release[2];
        if (pipe(locked) != 0 || pipe(release) != 0) return;
        child_ = fork();
        if (child_ == 0) {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            const bool held =
                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            char byte = held ? 'L' : 'x';
            if (write(locked[1], &byte, 1) != 1 || read(release[0], &byte, 1) != 1) _exit(1);
            _exit(0);  // the lock goes with the process
        }
        ::close(locked[1]);
        ::close(release[0]);
        char byte = 0;
        // Waits for the child's report, so the lock's fate is settled before the constructor
        // returns.
        held_ = read(locked[0], &byte, 1) == 1 && byte == 'L';
        ::close(locked[0]);
        release_ = release[1];
    }
    ~LockingProgram() { letGo(); }
    bool holdsTheLock() const { return held_; }
    void letGo() {
        if (child_ <= 0) return;
        char byte = 'g';
        if (write(release_, &byte, 1) != 1) kill(child_, SIGKILL);
        ::close(release_);
        // Reaps the child, so its lock is gone when letGo returns.
        waitpid(child_, nullptr, 0);
        child_ = -1;
    }

  private:
    pid_t child_ = -1;
    int release_ = -1;
    bool held_ = false;
};
