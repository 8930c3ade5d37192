/*
 * Sets up the engine's shared services for a desktop run and supplies random bytes from the
 * kernel. The log sink is installed first, so that what the later steps log already reaches
 * standard error.
 */
#include "desktop/EngineServices.h"

#include <sys/random.h>

#include <cerrno>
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
    // An empty folder argument selects the desktop default, here and for the writable path.
    engine::FolderAssetReader::install({assetsDir.empty() ? defaultAssetsDir() : assetsDir});
    engine::FileUtils::shared().setWritablePath(dataDir.empty() ? defaultDataDir() : dataDir);
    engine::FontCache::getInstance()->setSystemFonts({kSystemFont});
}

bool systemRandom(void* buffer, size_t size) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop
        // advances by what it got and retries on EINTR. On any other error the buffer may be
        // partly filled and must not be used.
        ssize_t got = getrandom(bytes, size, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

}  // namespace desktop
