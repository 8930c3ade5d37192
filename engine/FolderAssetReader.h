#pragma once
#include <string>
#include <vector>

#include "engine/Assets.h"

namespace engine {

// Assets as files under folders on disk, the first folder holding a name winning: the
// desktop's asset folder, test fixtures laid over the real assets. Only relative names inside
// the folders are served, as a phone's package would: an absolute name or one that climbs out
// with ".." is refused with a log line.
class FolderAssetReader : public AssetReader {
  public:
    explicit FolderAssetReader(std::vector<std::string> folders);
    // Installs a reader of these folders as the engine's asset reader.
    static void install(std::vector<std::string> folders);

    bool read(const std::string& name, std::string& out) const override;
    bool exists(const std::string& name) const override;
    const std::vector<std::string>& folders() const { return folders_; }

    // A file on disk, whole; false (and out cleared) when it cannot be read.
    static bool readFile(const std::string& path, std::string& out);

  private:
    // The file that serves name; empty when none does.
    std::string pathOf(const std::string& name) const;

    std::vector<std::string> folders_;
};

}  // namespace engine
