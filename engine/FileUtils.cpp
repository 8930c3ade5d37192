/*
 * Remembers one writable folder and replaces files in it or elsewhere as whole units. writeFile
 * sends the data to a temporary file beside the target, forces it to disk and then renames it,
 * keeping the first error for the log. The folder methods work on the path that setWritablePath
 * stores, and writablePath creates that folder each time it is asked for.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/Log.h"

namespace engine {
namespace {

// A single write may take only part of the data, so the loop goes on from where the last one
// stopped; a call interrupted by a signal is repeated. Empty data succeeds without a write. On
// false, errno still describes the failure for writeFile to log.
bool writeAll(int fd, const std::string& data) {
    const char* next = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        next += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

FileUtils& FileUtils::shared() {
    static FileUtils fileUtils;
    return fileUtils;
}

bool FileUtils::writeFile(const std::string& absolutePath, const std::string& data) const {
    // Write beside the target and rename over it, so readers see the old or the new file whole.
    std::string temporary = absolutePath + ".tmp-" + std::to_string(getpid());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logf("file: cannot create %s: %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    // The data must be on disk before the rename, or a power cut could leave the target's name on
    // an incomplete file.
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), absolutePath.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        logf("file: cannot write %s: %s", absolutePath.c_str(), std::strerror(error));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::string FileUtils::writablePath() const {
    if (writablePath_.empty()) {
        if (!reportedMissing_) logLine("file: no writable folder was given; nothing is kept");
        reportedMissing_ = true;
        return {};
    }
    // A failure here is only logged and the path is still returned, so the caller meets the
    // problem when it writes.
    std::error_code error;
    std::filesystem::create_directories(writablePath_, error);
    if (error) logf("file: cannot create %s: %s", writablePath_.c_str(), error.message().c_str());
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = dir;
    if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
    reportedMissing_ = false;
}

}  // namespace engine
