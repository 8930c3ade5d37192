#pragma once
#include <optional>
#include <string>

#include "engine/KeyValueStoreFile.h"

namespace engine {

// The persistent key-value store, one SQLite file in the writable folder. Reads and writes go
// to memory; flush() writes every change since the last flush in one atomic transaction, so a
// crash leaves either the old or the new values, never a broken file.
class KeyValueStore {
  public:
    static KeyValueStore& shared();
    // Closes the shared store (flushing it); the next shared() access reopens it from disk.
    static void purgeShared();

    KeyValueStore() = default;
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens (or creates) the file and reads it. A path that is no regular file (a FIFO, a
    // device, a folder) is refused at once with a log line: the values then stay in memory. A file
    // that SQLite finds to be no database or corrupt is moved aside to "<path>.broken-<time>" with
    // a log line, and the store starts empty. A good file that cannot be written (read-only or full
    // disk, another program's lock) is read all the same: changes then stay in memory, every flush
    // tries to write them again, and the first that gets through writes them all. Returns false
    // when no values could be read from a file (the store then starts from defaults).
    bool open(const std::string& path);
    void close();
    const std::string& path() const { return path_; }

    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    bool getBool(const std::string& key, bool defaultValue = false) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    bool has(const std::string& key) const;

    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setBool(const std::string& key, bool value);
    void setString(const std::string& key, const std::string& value);
    void remove(const std::string& key);
    // The stored value as text whatever its type (for tools that do not know it): ints in
    // decimal, floats in the shortest exact form, bools as "true"/"false"; empty when unset.
    std::optional<std::string> valueText(const std::string& key) const;

    // Writes the changes since the last flush that got through, in one transaction. Never
    // waits long for a lock: a flush that cannot write keeps the changes for the next one.
    // Closing (and so the end of the program) waits up to two seconds for a lock, and says in
    // one line how many changed values it could not write, and why.
    void flush();

  private:
    // What the file is to the values in memory.
    enum class FileState {
        none,        // no file: memory only
        writable,    // read from it and writing to it
        readOnly,    // read from it, not yet writable
        notCreated,  // no file yet, and none could be made so far
        unreadable,  // it exists but could not be read: never written this session
    };
    StoreError openWritable(StoreValues& values);
    bool openFile();
    StoreError reopenWritable();
    StoreError writeChanges(int lockWaitMs);
    void report(const StoreError& error);
    void reportUnsaved(const StoreError& error) const;
    void moveAside() const;

    const StoreValue* find(const std::string& key) const;
    void set(const std::string& key, StoreValue value);

    StoreValues values_;
    StoreChanges dirty_;
    KeyValueStoreFile file_;
    FileState state_ = FileState::none;
    StoreFault reported_ = StoreFault::none;  // the trouble last logged, until a write succeeds
    std::string path_;
};

}  // namespace engine
