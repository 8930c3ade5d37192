/*
 * Keeps one RefPtr per path in a map inside a single shared instance, so a path that is already
 * stored is answered without touching the file again.
 */
#include "engine/TextureCache.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    auto found = textures_.find(path);
    if (found != textures_.end()) return found->second.get();
    Texture2D* texture = Texture2D::createWithFile(path);
    // A failed load stores nothing, so the next request for this path tries the file again.
    if (texture) textures_.emplace(path, texture);
    return texture;
}

void TextureCache::addTexture(const std::string& path, Texture2D* texture) {
    // Unlike addImage, this replaces an entry already stored under the path.
    if (texture) textures_[path] = texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = textures_.find(path);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& path) {
    textures_.erase(path);
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace engine
