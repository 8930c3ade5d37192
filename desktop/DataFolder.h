#pragma once
#include <memory>
#include <string>

namespace desktop {

// A new, empty folder of its own under $TMPDIR (or /tmp); empty with a reason on failure.
std::string freshTemporaryFolder(std::string& error);

// An advisory lock on a data folder, held for the life of the object, so that two programs
// never write one store. Made (with the folder) by acquire, which says why when it cannot.
class DataFolderLock {
  public:
    static std::unique_ptr<DataFolderLock> acquire(const std::string& folder, std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace desktop
