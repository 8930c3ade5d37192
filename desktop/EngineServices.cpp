#include "desktop/EngineServices.h"

#include <cstdio>

#include "desktop/HostPaths.h"
#include "engine/FileUtils.h"
#include "engine/FolderAssetReader.h"
#include "engine/FontCache.h"
#include "engine/Log.h"

namespace desktop {
namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void writeToStandardError(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

void connectEngine(const std::string& assetsDir, const std::string& dataDir) {
    engine::setLogSink(writeToStandardError);
    engine::FolderAssetReader::install({assetsDir.empty() ? defaultAssetsDir() : assetsDir});
    engine::FileUtils::shared().setWritablePath(dataDir.empty() ? defaultDataDir() : dataDir);
    engine::FontCache::getInstance()->setSystemFonts({kSystemFont});
}

}  // namespace desktop
