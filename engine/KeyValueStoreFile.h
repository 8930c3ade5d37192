#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using StoreValue = std::variant<int64_t, double, bool, std::string>;
using StoreValues = std::map<std::string, StoreValue>;
// Keys changed since the last write: true for a key to store, false for one to delete.
using StoreChanges = std::map<std::string, bool>;

// Why the file could not be used. Only `damaged` (SQLite says it is no database or corrupt)
// allows moving the file aside; the others leave it as it is.
enum class StoreFault { none, damaged, readOnly, diskFull, busy, other };

struct StoreError {
    StoreFault fault = StoreFault::none;
    std::string detail;  // the step, the file and SQLite's (and the system's) words
    explicit operator bool() const { return fault != StoreFault::none; }
};

// The store's SQLite file: one table kv(key, type, value). Opening checks the file's integrity
// and reads every row; writing stores a set of changes in one transaction.
class KeyValueStoreFile {
  public:
    KeyValueStoreFile() = default;
    ~KeyValueStoreFile();
    KeyValueStoreFile(const KeyValueStoreFile&) = delete;
    KeyValueStoreFile& operator=(const KeyValueStoreFile&) = delete;

    // Opens for writing (creating a missing file) and reads the rows into `values`.
    StoreError openWritable(const std::string& path, StoreValues& values);
    // Reads the rows of an existing file without writing anything beside it, for a folder that
    // cannot be written (read-only, full). Never reports `damaged` from a read that bypasses
    // SQLite's locks, since such a read may meet a file in the middle of a write.
    StoreError openReadOnly(const std::string& path, StoreValues& values);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    bool isWritable() const { return db_ && upsert_; }

    // Waits at most `lockWaitMs` for another program's lock before it fails as busy.
    StoreError write(const StoreChanges& changes, const StoreValues& values, int lockWaitMs);

  private:
    StoreError open(const std::string& uri, int flags);
    // Opens read-only, reads the rows and closes again.
    StoreError readOnce(const std::string& uri, StoreValues& values);
    StoreError checkIntegrity();
    StoreError prepareTable();
    StoreError prepareStatements();
    StoreError readRows(StoreValues& values);
    bool bindChange(sqlite3_stmt* statement, const std::string& key, const StoreValues& values);
    StoreError errorOf(const char* step) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::string path_;
};

}  // namespace engine
