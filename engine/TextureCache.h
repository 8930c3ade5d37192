#pragma once
#include <string>
#include <unordered_map>

#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace engine {

// Textures shared by path: every sprite of a sheet draws from one texture.
class TextureCache {
  public:
    static TextureCache* getInstance();

    // The texture of an image file, loaded on first request; null (one log line) when missing.
    Texture2D* addImage(const std::string& path);
    // Shares a texture made elsewhere (decoded ahead, on a worker) under its path.
    void addTexture(const std::string& path, Texture2D* texture);
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();

  private:
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace engine
