#pragma once

// While alive, SQLite's file layer in this process meets a full disk or a read-only file
// system: its system calls are swapped for ones that fail as the kernel would (ENOSPC on
// every write; EROFS on opening for writing, creating, truncating or removing). Everything
// else, and every other program, sees the real files.
class FileSystemFault {
  public:
    enum Kind { none, diskFull, readOnly };
    explicit FileSystemFault(Kind kind);
    ~FileSystemFault();
    FileSystemFault(const FileSystemFault&) = delete;
    FileSystemFault& operator=(const FileSystemFault&) = delete;

    // The disk empties or the folder becomes writable again: the calls pass through.
    void clear() { set(none); }
    void set(Kind kind);
};
