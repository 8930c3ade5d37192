/*
 * Points the engine's asset reader, writable path and font cache at their places on disk; an empty
 * folder argument falls back to the default folder from HostPaths.h.
 */
#include "desktop/EngineServices.h"

#include "desktop/HostPaths.h"
#include "engine/FileUtils.h"
#include "engine/FolderAssetReader.h"
#include "engine/FontCache.h"

namespace desktop {
namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

void connectEngine(const std::string& assetsDir, const std::string& dataDir) {
    engine::FolderAssetReader::install({assetsDir.empty() ? defaultAssetsDir() : assetsDir});
    engine::FileUtils::shared().setWritablePath(dataDir.empty() ? defaultDataDir() : dataDir);
    engine::FontCache::getInstance()->setSystemFonts({kSystemFont});
}

}  // namespace desktop
