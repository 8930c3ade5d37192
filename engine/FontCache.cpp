/*
 * Opens fonts through SDL_ttf from file bytes held in memory and hands out the same font for
 * repeated requests. getFont looks in its own map first, then gets the bytes from fontBytes, which
 * loads a file on first use. The open fonts point into those bytes, so both maps are emptied
 * together in clear, fonts first.
 */
#include "engine/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/Assets.h"
#include "engine/FolderAssetReader.h"
#include "engine/Log.h"

namespace engine {

FontCache* FontCache::getInstance() {
    static FontCache cache;
    return &cache;
}

FontCache::~FontCache() {
    clear();
}

std::shared_ptr<const std::string> FontCache::fontBytes(const std::string& file) {
    auto found = bytes_.find(file);
    if (found != bytes_.end()) return found->second;
    auto bytes = std::make_shared<std::string>();
    // Only a name that exactly matches a system font entry is opened as a path on disk; every
    // other name goes to the asset reader.
    bool system = std::find(systemFonts_.begin(), systemFonts_.end(), file) != systemFonts_.end();
    bool read = system ? FolderAssetReader::readFile(file, *bytes) : readAsset(file, *bytes);
    // Failures are not remembered, so a later call tries the file again.
    if (!read || bytes->empty()) return nullptr;
    bytes_.emplace(file, bytes);
    return bytes;
}

bool FontCache::hasFontFile(const std::string& file) {
    return fontBytes(file) != nullptr;
}

TTF_Font* FontCache::getFont(const std::string& file, int pixelSize, int outline) {
    auto key = std::make_tuple(file, pixelSize, outline);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    std::shared_ptr<const std::string> bytes = fontBytes(file);
    if (!bytes) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logf("fonts: cannot start the font engine: %s", TTF_GetError());
        return nullptr;
    }
    // The font reads its file lazily from the shared bytes, which live as long as the cache.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 hands the stream to SDL_ttf, which closes it with the font or when opening fails.
    TTF_Font* font = TTF_OpenFontRW(stream, 1, pixelSize);
    if (!font) {
        logf("fonts: '%s' is not a usable font: %s", file.c_str(), TTF_GetError());
        return nullptr;
    }
    // The outline is a setting of the font object itself, which is why it is part of the key:
    // sharing one font would change text drawn without it.
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_.emplace(key, font);
    return font;
}

void FontCache::setSystemFonts(std::vector<std::string> files) {
    systemFonts_ = std::move(files);
}

void FontCache::clear() {
    // Fonts can be closed only while SDL_ttf is running. Pointers handed out by getFont are
    // invalid after this.
    if (TTF_WasInit()) {
        for (auto& entry : fonts_) TTF_CloseFont(entry.second);
    }
    fonts_.clear();
    bytes_.clear();
}

}  // namespace engine
