/*
 * Keeps typed values in memory and carries their changes to an SQLite file. Opening fills values_
 * from the file; setters and removals change values_ and mark the key in dirty_; flushing and
 * closing both go through writeChanges, which empties dirty_ only after a successful write. state_
 * records what the file allows, and decides whether writeChanges writes, first tries to reopen the
 * file, or leaves it alone. Getters read values_ alone, so they work the same with or without a
 * usable file.
 */
#include "engine/KeyValueStore.h"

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

// A flush in a frame must not wait: held up by another program's lock, it is tried again at
// the next one. The last flush, as the store closes with the program, has no next one.
constexpr int kFrameLockWaitMs = 4;
constexpr int kClosingLockWaitMs = 2000;

// Holds null until the first shared(). A store still held at program exit is destroyed with this
// static, and its destructor makes the last write.
std::unique_ptr<KeyValueStore>& sharedStore() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

// A failed check counts as no file, and the error is not thrown.
bool fileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// What a path of the store is when it is no file SQLite can use (opening a FIFO for reading
// waits for a writer for ever; a device or a folder holds no store); null for a regular file
// or none at all.
const char* oddFileKind(const std::string& path) {
    std::error_code error;
    // status follows symbolic links, so a link to a FIFO is caught too. A missing file or a failed
    // check ends in the default case and is left for SQLite to judge.
    switch (std::filesystem::status(path, error).type()) {
        case std::filesystem::file_type::directory:
            return "a folder";
        case std::filesystem::file_type::fifo:
            return "a FIFO";
        case std::filesystem::file_type::block:
            return "a block device";
        case std::filesystem::file_type::character:
            return "a character device";
        case std::filesystem::file_type::socket:
            return "a socket";
        default:
            return nullptr;
    }
}

// Casting a double outside the range of int is undefined, so 3e9 gives 2147483647 instead. NaN
// passes both comparisons, so callers must rule it out first.
int clampToInt(double value) {
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

const char* causeOf(StoreFault fault) {
    switch (fault) {
        case StoreFault::readOnly:
            return "store is read-only";
        case StoreFault::diskFull:
            return "disk is full";
        case StoreFault::busy:
            return "store is locked by another program";
        case StoreFault::damaged:
            return "store is damaged";
        default:
            return "store cannot be written";
    }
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
            // The name is appended as it is, so the folder must end with a separator. A failed
            // open still leaves a store that works in memory.
            store->open(folder + "store.sqlite");
        }
    }
    return *store;
}

// References got from shared() earlier dangle after this.
void KeyValueStore::purgeShared() {
    sharedStore().reset();
}

KeyValueStore::~KeyValueStore() {
    close();
}

bool KeyValueStore::open(const std::string& path) {
    // Pending changes go to the old file first, while path_ and state_ still describe it.
    close();
    values_.clear();
    dirty_.clear();
    reported_ = StoreFault::none;
    path_ = path;
    // SQLite may open these companions of the database by itself, so they are checked as well.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::string file = path + suffix;
        if (const char* kind = oddFileKind(file)) {
            logf(
                "store: %s is %s, not a file; playing on with the values in memory, and "
                "nothing is written",
                file.c_str(), kind);
            state_ = FileState::unreadable;
            return false;
        }
    }
    return openFile();
}

// A file SQLite finds damaged is moved aside, and a fresh one made in its place.
StoreError KeyValueStore::openWritable(StoreValues& values) {
    StoreError error = file_.openWritable(path_, values);
    if (error.fault != StoreFault::damaged) return error;
    logf("store: %s", error.detail.c_str());
    moveAside();
    values.clear();
    // Tried once more only: if the damaged file could not be moved, the caller gets whatever this
    // second attempt returns.
    return file_.openWritable(path_, values);
}

bool KeyValueStore::openFile() {
    StoreError error = openWritable(values_);
    if (!error) {
        state_ = FileState::writable;
        return true;
    }
    values_.clear();
    // There is nothing to read, but notCreated lets later flushes try again to make the file.
    if (!fileExists(path_)) {
        state_ = FileState::notCreated;
        report(error);
        return false;
    }
    const StoreError readError = file_.openReadOnly(path_, values_);
    if (!readError) {
        state_ = FileState::readOnly;
        report(error);
        return true;
    }
    values_.clear();
    if (readError.fault == StoreFault::damaged) moveAside();
    // Moving a broken file away frees the path, so a later flush may create a new one there; a
    // file still in place is left untouched.
    state_ = fileExists(path_) ? FileState::unreadable : FileState::notCreated;
    logf("store: cannot read %s (%s); starting from defaults%s", path_.c_str(),
         readError.detail.c_str(),
         state_ == FileState::unreadable ? ", and nothing is written over it" : "");
    return false;
}

// The file can be written at last: what it holds that memory lacks joins memory, and then
// all of memory is written, so the file ends up holding exactly what the game played on.
StoreError KeyValueStore::reopenWritable() {
    StoreValues onDisk;
    const StoreError error = openWritable(onDisk);
    if (error) return error;
    // Memory wins over the file. If memory holds a=1 and the file a=5 and b=2, a stays 1 and b
    // joins. A key removed in memory still has its mark in dirty_, so it does not come back.
    for (auto& [key, value] : onDisk) {
        if (!dirty_.count(key)) values_.emplace(key, std::move(value));
    }
    // Removal marks stay as they are. Should the write that follows fail, state_ is already
    // writable, so the next flush writes without merging again.
    for (const auto& entry : values_) dirty_[entry.first] = true;
    state_ = FileState::writable;
    return {};
}

void KeyValueStore::report(const StoreError& error) {
    // Flushes can fail frame after frame, so only a change in the kind of fault is logged.
    // writeChanges resets reported_ after a write, and the same fault is then logged anew.
    if (error.fault == reported_) return;
    reported_ = error.fault;
    logf("%s: %s; playing on with the values in memory, written as soon as the file can be",
         causeOf(error.fault), error.detail.c_str());
}

void KeyValueStore::moveAside() const {
    std::string target = path_ + ".broken-" + std::to_string(std::time(nullptr));
    // A rename can silently replace an existing file, so a second broken file within the same
    // second gets "-1" added, then "-2".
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
    // This is only SQLite's index into the -wal journal, which it can rebuild, so it is not kept.
    std::remove((path_ + "-shm").c_str());
    logf("store: %s is broken, moved aside to %s, starting from defaults", path_.c_str(),
         target.c_str());
}

void KeyValueStore::close() {
    const StoreError error = writeChanges(kClosingLockWaitMs);
    // writeChanges returns no error for an unreadable file, so the marks left in dirty_ show the
    // loss, not the error. After a first close state_ is none, so closing again logs nothing.
    if (!dirty_.empty() && state_ != FileState::none) reportUnsaved(error);
    file_.close();
    state_ = FileState::none;
}

// Said once, at the end: afterwards nothing tries again.
void KeyValueStore::reportUnsaved(const StoreError& error) const {
    const std::string why = state_ == FileState::unreadable
                                ? std::string("the file could not be used at start")
                                : std::string(causeOf(error.fault)) + ": " + error.detail;
    logf("store: %zu changed value%s not saved to %s: %s", dirty_.size(),
         dirty_.size() == 1 ? "" : "s", path_.c_str(), why.c_str());
}

const StoreValue* KeyValueStore::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// A fraction is cut off, 2.9 giving 2, and NaN gives the default. A stored string is not parsed
// and gives the default too.
int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    const StoreValue* value = find(key);
    if (!value) return defaultValue;
    if (auto* i = std::get_if<int64_t>(value)) return clampToInt(static_cast<double>(*i));
    if (auto* f = std::get_if<double>(value)) return std::isnan(*f) ? defaultValue : clampToInt(*f);
    if (auto* b = std::get_if<bool>(value)) return *b ? 1 : 0;
    return defaultValue;
}

float KeyValueStore::getFloat(const std::string& key, float defaultValue) const {
    const StoreValue* value = find(key);
    if (!value) return defaultValue;
    if (auto* i = std::get_if<int64_t>(value)) return static_cast<float>(*i);
    if (auto* f = std::get_if<double>(value)) return static_cast<float>(*f);
    if (auto* b = std::get_if<bool>(value)) return *b ? 1.0f : 0.0f;
    return defaultValue;
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    const StoreValue* value = find(key);
    if (!value) return defaultValue;
    if (auto* i = std::get_if<int64_t>(value)) return *i != 0;
    if (auto* f = std::get_if<double>(value)) return *f != 0.0;
    if (auto* b = std::get_if<bool>(value)) return *b;
    return defaultValue;
}

std::string KeyValueStore::getString(const std::string& key,
                                     const std::string& defaultValue) const {
    const StoreValue* value = find(key);
    // Only a stored string is returned; numbers and bools give the default, where valueText would
    // convert them.
    if (auto* s = value ? std::get_if<std::string>(value) : nullptr) return *s;
    return defaultValue;
}

bool KeyValueStore::has(const std::string& key) const {
    return find(key) != nullptr;
}

std::optional<std::string> KeyValueStore::valueText(const std::string& key) const {
    const StoreValue* value = find(key);
    if (!value) return std::nullopt;
    if (auto* i = std::get_if<int64_t>(value)) return std::to_string(*i);
    if (auto* b = std::get_if<bool>(value)) return *b ? "true" : "false";
    if (auto* s = std::get_if<std::string>(value)) return *s;
    char text[32];
    // The cast back to float keeps the text short: 0.1f held as a double would print as
    // 0.10000000149011612, as a float it prints as 0.1. to_chars writes no terminating zero, so
    // end.ptr marks the length.
    auto end =
        std::to_chars(text, text + sizeof text, static_cast<float>(std::get<double>(*value)));
    return std::string(text, end.ptr);
}

// In dirty_, true marks a key to write and false one to delete. A key set several times between
// flushes has one mark, and only its last value is written.
void KeyValueStore::set(const std::string& key, StoreValue value) {
    values_[key] = std::move(value);
    dirty_[key] = true;
}

// An int converts to several of the types a value can hold, so the setters name the one they mean.
void KeyValueStore::setInt(const std::string& key, int value) {
    set(key, StoreValue(std::in_place_type<int64_t>, value));
}

// A double holds every float exactly, so getFloat gives back the value that was set.
void KeyValueStore::setFloat(const std::string& key, float value) {
    set(key, StoreValue(std::in_place_type<double>, value));
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    set(key, StoreValue(std::in_place_type<bool>, value));
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    set(key, StoreValue(std::in_place_type<std::string>, value));
}

// A key that is not set leaves no mark. One set and removed before a flush is still marked for
// deletion, though the file may not hold it.
void KeyValueStore::remove(const std::string& key) {
    if (values_.erase(key) > 0) dirty_[key] = false;
}

void KeyValueStore::flush() {
    // The changes stay marked for the next flush.
    if (const StoreError error = writeChanges(kFrameLockWaitMs)) report(error);
}

StoreError KeyValueStore::writeChanges(int lockWaitMs) {
    if (dirty_.empty()) return {};
    if (state_ == FileState::none || state_ == FileState::unreadable) return {};
    // The states left are readOnly and notCreated: the file must first open for writing and be
    // merged with memory.
    if (state_ != FileState::writable) {
        if (const StoreError error = reopenWritable()) return error;
    }
    if (const StoreError error = file_.write(dirty_, values_, lockWaitMs)) return error;
    // An earlier fault was logged, so its end is logged too.
    if (reported_ != StoreFault::none) {
        logf("store: %s written again, nothing lost", path_.c_str());
        reported_ = StoreFault::none;
    }
    dirty_.clear();
    return {};
}

}  // namespace engine
