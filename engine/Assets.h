#pragma once
#include <memory>
#include <string>

namespace engine {

// Where the game's own files come from: the asset folder on a desktop, the package's assets on
// a phone. Names are relative, '/'-separated ("fonts/foo.ttf"). Reads may come from worker
// threads (textures are decoded off the frame loop), so an implementation must allow that.
class AssetReader {
  public:
    virtual ~AssetReader() = default;
    // The whole asset; false (and out cleared) when there is none.
    virtual bool read(const std::string& name, std::string& out) const = 0;
    virtual bool exists(const std::string& name) const = 0;
};

// The program that starts the engine installs its reader before anything loads; null removes
// it. Without one every read fails with a log line: the engine does not guess where files are.
void setAssetReader(std::shared_ptr<const AssetReader> reader);
std::shared_ptr<const AssetReader> getAssetReader();

// Every game file is read through these.
bool readAsset(const std::string& name, std::string& out);
bool assetExists(const std::string& name);

// Whether a name may name an asset: relative, and not climbing out with "..", as inside a
// phone's package. A reader refuses any other (with a log line), so no name reaches a file
// outside the assets.
bool isAssetName(const std::string& name);

// The folder part of an asset name, with its '/' ("skeleton/" of "skeleton/bears.atlas"); names
// found inside an asset (a sheet's image, an atlas page) are relative to it.
std::string assetFolderOf(const std::string& name);

}  // namespace engine
