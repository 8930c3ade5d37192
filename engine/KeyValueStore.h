#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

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

    // Opens (or creates) the file. A file that cannot be read as a store is moved aside to
    // "<path>.broken-<time>" with a log line, and the store starts empty. Returns false only
    // when no file can be used at all (the store then lives in memory).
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

    void flush();

  private:
    enum class OpenResult { ok, broken, unusable };
    OpenResult openFile();
    OpenResult checkAndLoad();
    void moveAside() const;
    void closeDatabase();

    using Value = std::variant<int64_t, double, bool, std::string>;
    const Value* find(const std::string& key) const;
    void set(const std::string& key, Value value);

    std::map<std::string, Value> values_;
    std::map<std::string, bool> dirty_;  // key -> still present (false: deleted)
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::string path_;
};

}  // namespace engine
