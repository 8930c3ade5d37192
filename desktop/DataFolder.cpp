#include "desktop/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace desktop {
namespace {

// Beside the store; the lock is on this file, whose content means nothing.
constexpr const char* kLockFile = "fishing.lock";

}  // namespace

std::string freshTemporaryFolder(std::string& error) {
    std::error_code code;
    std::filesystem::path base = std::filesystem::temp_directory_path(code);
    if (code) base = "/tmp";
    std::string pattern = (base / "fishing-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a temporary folder in " + base.string() + ": " + std::strerror(errno);
        return {};
    }
    return pattern;
}

std::unique_ptr<DataFolderLock> DataFolderLock::acquire(const std::string& folder,
                                                        std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
        error = "cannot make the data folder " + folder + ": " + code.message();
        return nullptr;
    }
    std::string path = (std::filesystem::path(folder) / kLockFile).string();
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EROFS || errno == EACCES)) {
        // A folder nothing can write: the store in it is still read, and nobody writes it
        // meanwhile, so an existing lock file is locked for reading, and none is needed else.
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
    }
    if (fd < 0) {
        error = "cannot use the data folder " + folder + ": cannot open " + kLockFile + " in it (" +
                std::strerror(errno) + ")";
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int reason = errno;
        close(fd);
        error = reason == EWOULDBLOCK
                    ? "another fishing program is using the data folder " + folder +
                          "; close it first, or give this one another --data DIR"
                    : "cannot lock the data folder " + folder + ": " + std::strerror(reason);
        return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);  // lets go of the lock
}

}  // namespace desktop
