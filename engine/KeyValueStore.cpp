#include "engine/KeyValueStore.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Values of the kv table's type column.
enum StoredType : int { kStoredInt = 0, kStoredFloat = 1, kStoredBool = 2, kStoredString = 3 };

std::unique_ptr<KeyValueStore>& sharedStore() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool fileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

int clampToInt(double value) {
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

}  // namespace

KeyValueStore& KeyValueStore::shared() {
    auto& store = sharedStore();
    if (!store) {
        store = std::make_unique<KeyValueStore>();
        std::string folder = FileUtils::shared().writablePath();
        if (folder.empty()) {
            logLine("store: no writable folder, keeping values in memory only");
        } else {
            store->open(folder + "store.sqlite");
        }
    }
    return *store;
}

void KeyValueStore::purgeShared() {
    sharedStore().reset();
}

KeyValueStore::~KeyValueStore() {
    close();
}

bool KeyValueStore::open(const std::string& path) {
    close();
    values_.clear();
    dirty_.clear();
    path_ = path;
    OpenResult result = openFile();
    if (result == OpenResult::broken) {
        moveAside();
        values_.clear();
        result = openFile();
    }
    if (result != OpenResult::ok) {
        logf("store: cannot use %s, keeping values in memory only", path_.c_str());
        values_.clear();
        return false;
    }
    return true;
}

KeyValueStore::OpenResult KeyValueStore::openFile() {
    int code =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        logf("store: cannot open %s: %s", path_.c_str(), sqlite3_errstr(code));
        closeDatabase();
        return isDamage(code) ? OpenResult::broken : OpenResult::unusable;
    }
    sqlite3_busy_timeout(db_, 5000);
    OpenResult result = checkAndLoad();
    if (result != OpenResult::ok) closeDatabase();
    return result;
}

KeyValueStore::OpenResult KeyValueStore::checkAndLoad() {
    auto failure = [this](const char* step) {
        int code = sqlite3_extended_errcode(db_);
        logf("store: %s failed on %s: %s", step, path_.c_str(), sqlite3_errmsg(db_));
        return isDamage(code) ? OpenResult::broken : OpenResult::unusable;
    };

    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK) {
        return failure("integrity check");
    }
    int code = sqlite3_step(check);
    const unsigned char* verdict = code == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    bool intact = verdict && std::string(reinterpret_cast<const char*>(verdict)) == "ok";
    sqlite3_finalize(check);
    if (code != SQLITE_ROW) return failure("integrity check");
    if (!intact) {
        logf("store: integrity check failed on %s", path_.c_str());
        return OpenResult::broken;
    }

    // A committed flush must survive any crash of the process (and of the machine).
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failure("journal set-up");
    }
    if (sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type INTEGER, value)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failure("table creation");
    }

    sqlite3_stmt* columns = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA table_info(kv)", -1, &columns, nullptr) != SQLITE_OK) {
        return failure("schema check");
    }
    std::string names;
    while (sqlite3_step(columns) == SQLITE_ROW) {
        names += reinterpret_cast<const char*>(sqlite3_column_text(columns, 1));
        names += sqlite3_column_int(columns, 5) ? "* " : " ";
    }
    sqlite3_finalize(columns);
    if (names != "key* type value ") {
        logf("store: unexpected table layout in %s: %s", path_.c_str(), names.c_str());
        return OpenResult::broken;
    }

    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM kv", -1, &rows, nullptr) !=
        SQLITE_OK) {
        return failure("reading");
    }
    while ((code = sqlite3_step(rows)) == SQLITE_ROW) {
        if (sqlite3_column_type(rows, 0) == SQLITE_NULL) continue;
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)),
                        sqlite3_column_bytes(rows, 0));
        switch (sqlite3_column_int(rows, 1)) {
            case kStoredInt:
                values_[key].emplace<int64_t>(sqlite3_column_int64(rows, 2));
                break;
            case kStoredFloat:
                values_[key].emplace<double>(sqlite3_column_double(rows, 2));
                break;
            case kStoredBool:
                values_[key].emplace<bool>(sqlite3_column_int64(rows, 2) != 0);
                break;
            case kStoredString: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
                values_[key].emplace<std::string>(text ? text : "", sqlite3_column_bytes(rows, 2));
                break;
            }
            default:
                logf("store: skipping key %s of unknown type %d", key.c_str(),
                     sqlite3_column_int(rows, 1));
        }
    }
    sqlite3_finalize(rows);
    if (code != SQLITE_DONE) return failure("reading");

    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &delete_, nullptr) !=
            SQLITE_OK) {
        return failure("statement preparation");
    }
    return OpenResult::ok;
}

void KeyValueStore::moveAside() const {
    std::string target = path_ + ".broken-" + std::to_string(std::time(nullptr));
    for (int attempt = 1; fileExists(target); ++attempt) {
        target =
            path_ + ".broken-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(attempt);
    }
    if (std::rename(path_.c_str(), target.c_str()) != 0) {
        logf("store: %s is broken and cannot be moved aside", path_.c_str());
        return;
    }
    // The journal belongs to the broken file; left behind it would be replayed into the new one.
    std::rename((path_ + "-wal").c_str(), (target + "-wal").c_str());
    std::remove((path_ + "-shm").c_str());
    logf("store: %s is broken, moved aside to %s, starting from defaults", path_.c_str(),
         target.c_str());
}

void KeyValueStore::closeDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    upsert_ = nullptr;
    delete_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

void KeyValueStore::close() {
    if (!db_) return;
    flush();
    closeDatabase();
}

const KeyValueStore::Value* KeyValueStore::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    const Value* value = find(key);
    if (!value) return defaultValue;
    if (auto* i = std::get_if<int64_t>(value)) return clampToInt(static_cast<double>(*i));
    if (auto* f = std::get_if<double>(value)) return std::isnan(*f) ? defaultValue : clampToInt(*f);
    if (auto* b = std::get_if<bool>(value)) return *b ? 1 : 0;
    return defaultValue;
}

float KeyValueStore::getFloat(const std::string& key, float defaultValue) const {
    const Value* value = find(key);
    if (!value) return defaultValue;
    if (auto* i = std::get_if<int64_t>(value)) return static_cast<float>(*i);
    if (auto* f = std::get_if<double>(value)) return static_cast<float>(*f);
    if (auto* b = std::get_if<bool>(value)) return *b ? 1.0f : 0.0f;
    return defaultValue;
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    const Value* value = find(key);
    if (!value) return defaultValue;
    if (auto* i = std::get_if<int64_t>(value)) return *i != 0;
    if (auto* f = std::get_if<double>(value)) return *f != 0.0;
    if (auto* b = std::get_if<bool>(value)) return *b;
    return defaultValue;
}

std::string KeyValueStore::getString(const std::string& key,
                                     const std::string& defaultValue) const {
    const Value* value = find(key);
    if (auto* s = value ? std::get_if<std::string>(value) : nullptr) return *s;
    return defaultValue;
}

bool KeyValueStore::has(const std::string& key) const {
    return find(key) != nullptr;
}

std::optional<std::string> KeyValueStore::valueText(const std::string& key) const {
    const Value* value = find(key);
    if (!value) return std::nullopt;
    if (auto* i = std::get_if<int64_t>(value)) return std::to_string(*i);
    if (auto* b = std::get_if<bool>(value)) return *b ? "true" : "false";
    if (auto* s = std::get_if<std::string>(value)) return *s;
    char text[32];
    auto end =
        std::to_chars(text, text + sizeof text, static_cast<float>(std::get<double>(*value)));
    return std::string(text, end.ptr);
}

void KeyValueStore::set(const std::string& key, Value value) {
    values_[key] = std::move(value);
    dirty_[key] = true;
}

void KeyValueStore::setInt(const std::string& key, int value) {
    set(key, Value(std::in_place_type<int64_t>, value));
}

void KeyValueStore::setFloat(const std::string& key, float value) {
    set(key, Value(std::in_place_type<double>, value));
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    set(key, Value(std::in_place_type<bool>, value));
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    set(key, Value(std::in_place_type<std::string>, value));
}

void KeyValueStore::remove(const std::string& key) {
    if (values_.erase(key) > 0) dirty_[key] = false;
}

void KeyValueStore::flush() {
    if (!db_ || dirty_.empty()) return;
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const std::string& key = it->first;
        sqlite3_stmt* statement = it->second ? upsert_ : delete_;
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it->second) {
            const Value& value = values_.at(key);
            if (auto* i = std::get_if<int64_t>(&value)) {
                sqlite3_bind_int(statement, 2, kStoredInt);
                sqlite3_bind_int64(statement, 3, *i);
            } else if (auto* f = std::get_if<double>(&value)) {
                sqlite3_bind_int(statement, 2, kStoredFloat);
                sqlite3_bind_double(statement, 3, *f);
            } else if (auto* b = std::get_if<bool>(&value)) {
                sqlite3_bind_int(statement, 2, kStoredBool);
                sqlite3_bind_int(statement, 3, *b ? 1 : 0);
            } else {
                const auto& s = std::get<std::string>(value);
                sqlite3_bind_int(statement, 2, kStoredString);
                sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()),
                                  SQLITE_STATIC);
            }
        }
        ok = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        // The changes stay marked, so the next flush tries them again.
        logf("store: flush of %s failed: %s", path_.c_str(), sqlite3_errmsg(db_));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    dirty_.clear();
}

}  // namespace engine
