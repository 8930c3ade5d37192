/*
 * Keeps the one installed asset reader for the whole process and sends every read and existence
 * check to it. The mutex covers only the handing over of the shared pointer, not the read itself,
 * so a slow read does not block other threads. Names are handed on as they come; isAssetName is
 * the test a reader applies to them.
 */
#include "engine/Assets.h"

#include <mutex>

#include "engine/Log.h"

namespace engine {
namespace {

std::mutex& readerMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const AssetReader>& installedReader() {
    static std::shared_ptr<const AssetReader> reader;
    return reader;
}

// The reader stays alive for a read even when another thread installs a new one meanwhile.
std::shared_ptr<const AssetReader> currentReader(const std::string& name) {
    std::shared_ptr<const AssetReader> reader = getAssetReader();
    if (!reader) logf("assets: no asset reader was installed; '%s' cannot be read", name.c_str());
    return reader;
}

// Looks at each part between slashes, the last one included: "a/../b" and "a/.." climb out, while
// "a..b" and "..." are ordinary names.
bool climbsOut(const std::string& name) {
    for (size_t start = 0; start <= name.size();) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        if (name.compare(start, slash - start, "..") == 0 && slash - start == 2) return true;
        start = slash + 1;
    }
    return false;
}

}  // namespace

bool isAssetName(const std::string& name) {
    // An empty name is turned down without a log line, unlike the other refusals.
    if (name.empty()) return false;
    if (name[0] == '/' || climbsOut(name)) {
        logf("assets: '%s' is not a name inside the asset folders; refused", name.c_str());
        return false;
    }
    return true;
}

void setAssetReader(std::shared_ptr<const AssetReader> reader) {
    std::lock_guard<std::mutex> lock(readerMutex());
    installedReader() = std::move(reader);
}

std::shared_ptr<const AssetReader> getAssetReader() {
    std::lock_guard<std::mutex> lock(readerMutex());
    // The copy is made while the lock is held, and it keeps the reader alive for the caller.
    return installedReader();
}

bool readAsset(const std::string& name, std::string& out) {
    // Cleared first, so no old content remains when there is no reader.
    out.clear();
    std::shared_ptr<const AssetReader> reader = currentReader(name);
    return reader && reader->read(name, out);
}

bool assetExists(const std::string& name) {
    std::shared_ptr<const AssetReader> reader = currentReader(name);
    return reader && reader->exists(name);
}

std::string assetFolderOf(const std::string& name) {
    size_t slash = name.rfind('/');
    // A name without a slash has an empty folder part.
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

}  // namespace engine
