/*
 * Replaces entries in the system-call table of SQLite's "unix" VFS with wrappers that look at one
 * global fault kind, then either fail with an error number or forward to the real call. The
 * constructor installs the wrappers, set() changes the kind they see, and the destructor restores
 * the table. Table and kind belong to the whole process, so when two instances overlap, the first
 * one destroyed ends the fault for both.
 */
#include "tests/engine/FileSystemFault.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

FileSystemFault::Kind g_kind = FileSystemFault::none;

sqlite3_vfs* unixVfs() {
    return sqlite3_vfs_find("unix");
}

bool exists(const char* path) {
    struct stat info;
    return ::stat(path, &info) == 0;
}

// Takes `mode` as a plain third parameter because SQLite calls through a fixed three-argument
// pointer, while ::open is variadic.
int faultyOpen(const char* path, int flags, int mode) {
    const bool writes = (flags & (O_WRONLY | O_RDWR)) != 0;
    // O_CREAT on a file that already exists creates nothing, so a read-only open with that flag
    // still succeeds under readOnly.
    const bool creates = (flags & O_CREAT) != 0 && !exists(path);
    if (g_kind == FileSystemFault::readOnly && (writes || creates)) {
        errno = EROFS;
        return -1;
    }
    return ::open(path, flags, mode);
}

int writeError() {
    errno = g_kind == FileSystemFault::diskFull ? ENOSPC : EROFS;
    return -1;
}

ssize_t faultyWrite(int fd, const void* data, size_t count) {
    // A write of zero bytes needs no space and goes through to the real call even during a fault.
    if (g_kind != FileSystemFault::none && count > 0) return writeError();
    return ::write(fd, data, count);
}

ssize_t faultyPwrite(int fd, const void* data, size_t count, off_t offset) {
    if (g_kind != FileSystemFault::none && count > 0) return writeError();
    return ::pwrite(fd, data, count, offset);
}

ssize_t faultyPwrite64(int fd, const void* data, size_t count, off64_t offset) {
    if (g_kind != FileSystemFault::none && count > 0) return writeError();
    return ::pwrite64(fd, data, count, offset);
}

int faultyFtruncate(int fd, off_t length) {
    // Under diskFull the call passes through, so a file can still be cut short.
    if (g_kind == FileSystemFault::readOnly) return writeError();
    return ::ftruncate(fd, length);
}

int faultyFallocate(int fd, off_t offset, off_t length) {
    // Returns the error number itself, as posix_fallocate does.
    if (g_kind != FileSystemFault::none)
        return g_kind == FileSystemFault::diskFull ? ENOSPC : EROFS;
    return ::posix_fallocate(fd, offset, length);
}

int faultyUnlink(const char* path) {
    if (g_kind == FileSystemFault::readOnly) return writeError();
    return ::unlink(path);
}

int faultyMkdir(const char* path, mode_t mode) {
    if (g_kind == FileSystemFault::readOnly) return writeError();
    return ::mkdir(path, mode);
}

struct Override {
    const char* name;
    sqlite3_syscall_ptr call;
};

// The cast hides each wrapper's signature from the compiler, so parameters and return type must
// match what SQLite expects under that name.
const Override kOverrides[] = {
    {"open", reinterpret_cast<sqlite3_syscall_ptr>(faultyOpen)},
    {"write", reinterpret_cast<sqlite3_syscall_ptr>(faultyWrite)},
    {"pwrite", reinterpret_cast<sqlite3_syscall_ptr>(faultyPwrite)},
    {"pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(faultyPwrite64)},
    {"ftruncate", reinterpret_cast<sqlite3_syscall_ptr>(faultyFtruncate)},
    {"fallocate", reinterpret_cast<sqlite3_syscall_ptr>(faultyFallocate)},
    {"unlink", reinterpret_cast<sqlite3_syscall_ptr>(faultyUnlink)},
    {"mkdir", reinterpret_cast<sqlite3_syscall_ptr>(faultyMkdir)},
};

}  // namespace

FileSystemFault::FileSystemFault(Kind kind) {
    sqlite3_initialize();
    for (const Override& o : kOverrides) {
        // A call this build of SQLite does not make stays as it is.
        if (unixVfs()->xGetSystemCall(unixVfs(), o.name)) {
            unixVfs()->xSetSystemCall(unixVfs(), o.name, o.call);
        }
    }
    set(kind);
}

FileSystemFault::~FileSystemFault() {
    set(none);
    unixVfs()->xSetSystemCall(unixVfs(), nullptr, nullptr);  // every call back to its default
}

void FileSystemFault::set(Kind kind) {
    g_kind = kind;
}
