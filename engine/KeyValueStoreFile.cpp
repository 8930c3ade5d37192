#include "engine/KeyValueStoreFile.h"

#include <fcntl.h>
#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/Log.h"
#include "engine/SqliteCodes.h"

namespace engine {
namespace {

// Values of the kv table's type column.
enum StoredType : int { kStoredInt = 0, kStoredFloat = 1, kStoredBool = 2, kStoredString = 3 };

// Opening happens at start-up and may wait for another program's lock a while; a write
// happens in a frame and must not: past its wait it fails as busy and is tried again later.
constexpr int kOpenBusyMs = 2000;

StoreFault faultOf(int code, int systemError, int writeOpenError) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return StoreFault::damaged;
        case SQLITE_FULL:
            return StoreFault::diskFull;
        case SQLITE_READONLY:
            return StoreFault::readOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StoreFault::busy;
        default:
            break;
    }
    if (systemError == ENOSPC || systemError == EDQUOT) return StoreFault::diskFull;
    for (int error : {systemError, writeOpenError}) {
        if (error == EROFS || error == EACCES || error == EPERM) return StoreFault::readOnly;
    }
    return StoreFault::other;
}

// Why the file does not open for writing, asked through SQLite's own open call (which the
// tests swap for one that meets a fault): 0 when it does. SQLite tries a file it cannot write
// again for reading, and that second try leaves its own error behind.
int writeOpenError(const std::string& path) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    using OpenCall = int (*)(const char*, int, int);
    using CloseCall = int (*)(int);
    auto open = reinterpret_cast<OpenCall>(vfs->xGetSystemCall(vfs, "open"));
    auto close = reinterpret_cast<CloseCall>(vfs->xGetSystemCall(vfs, "close"));
    if (!open || !close) return 0;
    errno = 0;
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd >= 0) {
        close(fd);
        return 0;
    }
    return errno;
}

// The system's error of the file call that failed: SQLite keeps it on the connection for some
// failures, and on each file (the database, the journal) for the others. errno itself is stale
// by then, left by whatever call SQLite made after.
int failedCallError(sqlite3* db) {
    if (const int error = sqlite3_system_errno(db)) return error;
    int journalError = 0, databaseError = 0;
    sqlite3_file* journal = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) == SQLITE_OK &&
        journal && journal->pMethods) {
        journal->pMethods->xFileControl(journal, SQLITE_FCNTL_LAST_ERRNO, &journalError);
    }
    sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &databaseError);
    // A transaction writes the journal; the database file is written when the journal is
    // copied back into it.
    return journalError ? journalError : databaseError;
}

// A file name as an SQLite URI path: every byte beyond the plain ones percent-encoded.
std::string uriOf(const std::string& path, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    // The byte must be unsigned for isalnum() and for the shift below. A "?", "#" or "%" left
    // plain would end the path or be read as an escape. A space (0x20) becomes "%20": kHex[2],
    // then kHex[0].
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?" + query;
}

// A journal with content holds committed values that a read ignoring it would miss.
bool hasJournalContent(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path + "-wal", error);
    // A missing journal sets error and so counts as having no content.
    return !error && size > 0;
}

}  // namespace

KeyValueStoreFile::~KeyValueStoreFile() {
    close();
}

void KeyValueStoreFile::close() {
    // The statements go first because sqlite3_close() refuses a connection that still has some.
    // SQLite ignores null in these calls, so closing twice does nothing.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    upsert_ = nullptr;
    delete_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

StoreError KeyValueStoreFile::errorOf(const char* step) const {
    const int code = sqlite3_extended_errcode(db_);
    const int primary = code & 0xff;
    const int systemError =
        primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN ? failedCallError(db_) : 0;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    // A file that SQLite could open for reading only explains a journal that could not be
    // made better than the error of SQLite's last try at it.
    const int readOnlyCause =
        !damaged && sqlite3_db_readonly(db_, "main") == 1 ? writeOpenError(path_) : 0;
    std::string detail = std::string(step) + " of " + path_ + ": " + sqlite3_errmsg(db_) + " [" +
                         sqliteCodeName(code) + "]";
    if (readOnlyCause != 0) {
        detail +=
            std::string(" (the file opens for reading only: ") + std::strerror(readOnlyCause) + ")";
    } else if (systemError != 0) {
        detail += std::string(" (") + std::strerror(systemError) + ")";
    }
    return {faultOf(code, systemError, readOnlyCause), detail};
}

StoreError KeyValueStoreFile::open(const std::string& name, int flags) {
    close();
    const int code = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        StoreError error = errorOf("opening");
        close();
        return error;
    }
    sqlite3_busy_timeout(db_, kOpenBusyMs);
    return {};
}

StoreError KeyValueStoreFile::openWritable(const std::string& path, StoreValues& values) {
    path_ = path;
    StoreError error = open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!error) error = checkIntegrity();
    if (!error) error = prepareTable();
    if (!error) error = readRows(values);
    if (!error) error = prepareStatements();
    if (error) {
        close();
        return error;
    }
    return {};
}

StoreError KeyValueStoreFile::openReadOnly(const std::string& path, StoreValues& values) {
    path_ = path;
    // Through SQLite's locks and journal where the folder allows that much.
    StoreError error = readOnce(uriOf(path, "mode=ro"), values);
    // These results stand. A damaged or locked file must not be read past SQLite's locks, and with
    // a filled journal the second way would return old values without any error.
    if (!error || error.fault == StoreFault::damaged || error.fault == StoreFault::busy ||
        hasJournalContent(path)) {
        return error;
    }
    // Else as a file nobody changes: no lock, no journal, nothing written.
    values.clear();
    error = readOnce(uriOf(path, "immutable=1"), values);
    // The store moves a file aside on `damaged`; `other` leaves it in place.
    if (error.fault == StoreFault::damaged) error.fault = StoreFault::other;
    return error;
}

StoreError KeyValueStoreFile::readOnce(const std::string& uri, StoreValues& values) {
    StoreError error = open(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (!error) error = checkIntegrity();
    if (!error) error = readRows(values);
    // The error holds its own copy of the message, so it outlives the connection.
    close();
    return error;
}

StoreError KeyValueStoreFile::checkIntegrity() {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK) {
        return errorOf("integrity check");
    }
    const int code = sqlite3_step(check);
    const auto* verdict = code == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    const std::string said = verdict ? reinterpret_cast<const char*>(verdict) : "";
    sqlite3_finalize(check);
    if (code != SQLITE_ROW) return errorOf("integrity check");
    if (said != "ok") {
        // The first of SQLite's findings says where; the rest would fill the log.
        return {StoreFault::damaged, "integrity check of " + path_ + " failed [" +
                                         sqliteCodeName(SQLITE_CORRUPT) +
                                         "]: " + said.substr(0, said.find('\n'))};
    }
    return {};
}

StoreError KeyValueStoreFile::prepareTable() {
    // A committed write must survive any crash of the process (and of the machine).
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return errorOf("journal set-up");
    }
    // An existing table is kept whatever its columns are; readRows() checks them next.
    if (sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type INTEGER, value)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        return errorOf("table creation");
    }
    return {};
}

StoreError KeyValueStoreFile::prepareStatements() {
    // The parameter numbers are the ones bindChange() uses. REPLACE relies on key being the
    // primary key: storing a key again replaces its row.
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &delete_, nullptr) !=
            SQLITE_OK) {
        return errorOf("statement preparation");
    }
    return {};
}

StoreError KeyValueStoreFile::readRows(StoreValues& values) {
    sqlite3_stmt* columns = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA table_info(kv)", -1, &columns, nullptr) != SQLITE_OK) {
        return errorOf("schema check");
    }
    std::string names;
    while (sqlite3_step(columns) == SQLITE_ROW) {
        // Column 1 of table_info is the name and column 5 is non-zero for a primary key, which
        // gets a star. The expected table therefore reads "key* type value ".
        names += reinterpret_cast<const char*>(sqlite3_column_text(columns, 1));
        names += sqlite3_column_int(columns, 5) ? "* " : " ";
    }
    sqlite3_finalize(columns);
    if (names.empty()) return {};  // a new file, opened read-only before its table was made
    if (names != "key* type value ") {
        // Another layout counts as damage, so the store sets the file aside instead of writing
        // into a foreign table.
        return {StoreFault::damaged, "unexpected table layout in " + path_ + ": " + names};
    }

    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM kv", -1, &rows, nullptr) !=
        SQLITE_OK) {
        return errorOf("reading");
    }
    int code;
    while ((code = sqlite3_step(rows)) == SQLITE_ROW) {
        // SQLite allows NULL in a TEXT primary key, and its text pointer would be null, which
        // std::string does not accept.
        if (sqlite3_column_type(rows, 0) == SQLITE_NULL) continue;
        // With the length taken from SQLite, a key that contains a zero byte comes back whole.
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)),
                        sqlite3_column_bytes(rows, 0));
        switch (sqlite3_column_int(rows, 1)) {
            case kStoredInt:
                values[key].emplace<int64_t>(sqlite3_column_int64(rows, 2));
                break;
            case kStoredFloat:
                values[key].emplace<double>(sqlite3_column_double(rows, 2));
                break;
            case kStoredBool:
                values[key].emplace<bool>(sqlite3_column_int64(rows, 2) != 0);
                break;
            case kStoredString: {
                // A NULL value has a null pointer and zero bytes, which gives an empty string.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
                values[key].emplace<std::string>(text ? text : "", sqlite3_column_bytes(rows, 2));
                break;
            }
            default:
                // The row stays in the file, since write() touches changed keys only.
                logf("store: skipping key %s of unknown type %d", key.c_str(),
                     sqlite3_column_int(rows, 1));
        }
    }
    sqlite3_finalize(rows);
    // The loop ends on the last row and on a failure alike; only SQLITE_DONE means that every row
    // was seen.
    if (code != SQLITE_DONE) return errorOf("reading");
    return {};
}

// Returns false for a key marked to store that `values` does not hold; write() then passes over it
// without an error. SQLITE_STATIC means SQLite keeps pointers to the strings and no copies, so
// both maps must stay unchanged until the bindings are cleared.
bool KeyValueStoreFile::bindChange(sqlite3_stmt* statement, const std::string& key,
                                   const StoreValues& values) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (statement == delete_) return true;
    const auto found = values.find(key);
    if (found == values.end()) return false;
    const StoreValue& value = found->second;
    if (auto* i = std::get_if<int64_t>(&value)) {
        // The type is stored beside the value because SQLite holds a bool as a plain integer, and
        // readRows() could not tell the two apart.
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
        sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return true;
}

StoreError KeyValueStoreFile::write(const StoreChanges& changes, const StoreValues& values,
                                    int lockWaitMs) {
    if (!isWritable()) return {StoreFault::other, "writing: " + path_ + " is not open"};
    sqlite3_busy_timeout(db_, lockWaitMs);
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return errorOf("writing");
    }
    StoreError error;
    for (const auto& [key, present] : changes) {
        sqlite3_stmt* statement = present ? upsert_ : delete_;
        const bool bound = bindChange(statement, key, values);
        const bool done = bound && sqlite3_step(statement) == SQLITE_DONE;
        if (bound && !done) error = errorOf("writing");
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (error) break;
    }
    if (!error && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = errorOf("writing");
    }
    if (error) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return error;
}

}  // namespace engine
