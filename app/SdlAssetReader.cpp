/*
 * Reads whole game assets into strings through SDL, opening each by name for one call and closing
 * it on return.
 */
#include "app/SdlAssetReader.h"

#include <SDL_rwops.h>

#include <memory>

#include "engine/Log.h"

namespace app {
namespace {

constexpr size_t kChunk = 64 * 1024;

struct Closer {
    void operator()(SDL_RWops* file) const { SDL_RWclose(file); }
};
using File = std::unique_ptr<SDL_RWops, Closer>;

File openAsset(const std::string& name) {
    // A name that isAssetName refuses never reaches SDL and looks like a missing file to both
    // callers.
    if (!engine::isAssetName(name)) return nullptr;
    return File(SDL_RWFromFile(name.c_str(), "rb"));
}

}  // namespace

bool SdlAssetReader::read(const std::string& name, std::string& out) const {
    out.clear();
    File file = openAsset(name);
    if (!file) return false;
    const Sint64 size = SDL_RWsize(file.get());
    if (size < 0) {
        // A stream that does not know its size is read to its end.
        std::string chunk(kChunk, '\0');
        while (size_t got = SDL_RWread(file.get(), chunk.data(), 1, chunk.size()))
            out.append(chunk, 0, got);
        return true;
    }
    out.resize(static_cast<size_t>(size));
    // An empty file skips the read and still succeeds, since 0 equals out.size().
    const size_t got = size > 0 ? SDL_RWread(file.get(), out.data(), 1, out.size()) : 0;
    if (got == out.size()) return true;
    engine::logf("assets: reading '%s' stopped after %zu of %zu bytes: %s", name.c_str(), got,
                 out.size(), SDL_GetError());
    // The partial bytes are dropped, so out is empty whenever false is returned.
    out.clear();
    return false;
}

bool SdlAssetReader::exists(const std::string& name) const {
    return openAsset(name) != nullptr;
}

}  // namespace app
