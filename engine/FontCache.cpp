#include "engine/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>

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

namespace {

bool fontEngineReady() {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    logf("fonts: cannot start the font engine: %s", TTF_GetError());
    return false;
}

// Why these bytes are no font the engine can open; empty when they are one.
std::string whyNoFont(const std::string& bytes) {
    if (bytes.empty()) return "is empty";
    if (!fontEngineReady()) return "cannot be opened without the font engine";
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* font = TTF_OpenFontRW(stream, 1, 12);
    if (!font) return std::string("is not a usable font (") + TTF_GetError() + ")";
    TTF_CloseFont(font);
    return {};
}

// A font file's name, as opposed to a family name ("Arial") that the system-font path may be
// given instead.
bool namesAFontFile(const std::string& file) {
    const size_t dot = file.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = file.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "ttf" || extension == "otf" || extension == "ttc";
}

}  // namespace

// A file that is no usable font is said once, by name; labels then fall back (the system-font
// path) or stay empty.
std::shared_ptr<const std::string> FontCache::fontBytes(const std::string& file) {
    auto found = bytes_.find(file);
    if (found != bytes_.end()) return found->second;
    if (refused_.count(file)) return nullptr;
    auto bytes = std::make_shared<std::string>();
    bool system = std::find(systemFonts_.begin(), systemFonts_.end(), file) != systemFonts_.end();
    bool read = system ? FolderAssetReader::readFile(file, *bytes) : readAsset(file, *bytes);
    const std::string why = read ? whyNoFont(*bytes) : "not found";
    if (!why.empty()) {
        refused_.insert(file);
        // The platform's fonts are candidates, tried in turn: one that is not there is no fault.
        if (read || (!system && namesAFontFile(file)))
            logf("fonts: font '%s' %s", file.c_str(), why.c_str());
        return nullptr;
    }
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
    if (!fontEngineReady()) return nullptr;
    // The font reads its file lazily from the shared bytes, which live as long as the cache.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    TTF_Font* font = TTF_OpenFontRW(stream, 1, pixelSize);
    if (!font) {
        logf("fonts: '%s' is not a usable font: %s", file.c_str(), TTF_GetError());
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_.emplace(key, font);
    return font;
}

void FontCache::setSystemFonts(std::vector<std::string> files) {
    systemFonts_ = std::move(files);
}

void FontCache::clear() {
    if (TTF_WasInit()) {
        for (auto& entry : fonts_) TTF_CloseFont(entry.second);
    }
    fonts_.clear();
    bytes_.clear();
    refused_.clear();
}

}  // namespace engine
