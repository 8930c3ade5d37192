#include "engine/SpriteFrameCache.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

// The value element that follows <key>name</key> in a property-list dictionary.
pugi::xml_node dictValue(pugi::xml_node dict, const char* name) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::string_view(key.text().get()) == name) return key.next_sibling();
    }
    return {};
}

// The numbers of "{x,y}" or "{{x,y},{w,h}}", in order; false unless exactly count were found.
bool parseNumbers(const char* text, float* out, int count) {
    int found = 0;
    while (*text && found <= count) {
        if ((*text >= '0' && *text <= '9') || *text == '-' || *text == '+' || *text == '.') {
            char* end = nullptr;
            float value = std::strtof(text, &end);
            if (end == text) return false;
            if (found < count) out[found] = value;
            ++found;
            text = end;
        } else {
            ++text;
        }
    }
    return found == count;
}

bool readRect(pugi::xml_node dict, const char* key, Rect& out) {
    float v[4];
    pugi::xml_node value = dictValue(dict, key);
    if (!value || !parseNumbers(value.text().get(), v, 4)) return false;
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

bool readPair(pugi::xml_node dict, const char* key, float& first, float& second) {
    float v[2];
    pugi::xml_node value = dictValue(dict, key);
    if (!value || !parseNumbers(value.text().get(), v, 2)) return false;
    first = v[0];
    second = v[1];
    return true;
}

bool readBool(pugi::xml_node dict, const char* key) {
    return std::string_view(dictValue(dict, key).name()) == "true";
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

struct FrameFields {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
};

// Versions 1 and 2 name the fields "frame", "offset", "rotated", "sourceSize"; version 3
// "textureRect", "spriteOffset", "textureRotated", "spriteSourceSize" (with "spriteSize").
bool readFrameFields(pugi::xml_node dict, int format, FrameFields& out) {
    bool v3 = format == 3;
    if (!readRect(dict, v3 ? "textureRect" : "frame", out.rect)) return false;
    if (v3) readPair(dict, "spriteSize", out.rect.size.width, out.rect.size.height);
    out.rotated = readBool(dict, v3 ? "textureRotated" : "rotated");
    if (!readPair(dict, v3 ? "spriteSourceSize" : "sourceSize", out.sourceSize.width,
                  out.sourceSize.height)) {
        out.sourceSize = out.rect.size;
    }
    if (!readPair(dict, v3 ? "spriteOffset" : "offset", out.offset.x, out.offset.y)) {
        // The trimmed rectangle inside the original (y down) gives the offset from the centre.
        Rect color;
        if (readRect(dict, "sourceColorRect", color)) {
            out.offset = {color.midX() - out.sourceSize.width / 2,
                          out.sourceSize.height / 2 - color.midY()};
        }
    }
    return out.rect.size.width > 0 && out.rect.size.height > 0;
}

bool fitsTexture(const FrameFields& f, const Texture2D& texture) {
    float w = f.rotated ? f.rect.size.height : f.rect.size.width;
    float h = f.rotated ? f.rect.size.width : f.rect.size.height;
    return f.rect.minX() >= 0 && f.rect.minY() >= 0 &&
           f.rect.minX() + w <= texture.getPixelsWide() &&
           f.rect.minY() + h <= texture.getPixelsHigh();
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

size_t SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile,
                                                 const std::string& textureFile) {
    std::string text;
    if (!FileUtils::shared().readFile(plistFile, text)) {
        logf("sprite frames: frame list '%s' not found", plistFile.c_str());
        return 0;
    }
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    pugi::xml_node root = document.child("plist").child("dict");
    pugi::xml_node frames = dictValue(root, "frames");
    if (!parsed || std::string_view(frames.name()) != "dict") {
        logf("sprite frames: '%s' is not a frame list (%s)", plistFile.c_str(),
             parsed ? "no frames" : parsed.description());
        return 0;
    }
    pugi::xml_node metadata = dictValue(root, "metadata");
    int format = dictValue(metadata, "format").text().as_int(0);
    if (format < 1 || format > 3) {
        logf("sprite frames: '%s' has unsupported format %d", plistFile.c_str(), format);
        return 0;
    }
    std::string texturePath = textureFile;
    if (texturePath.empty()) {
        texturePath = directoryOf(plistFile) + dictValue(metadata, "textureFileName").text().get();
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) return 0;

    std::vector<std::string>& names = namesByFile_[plistFile];
    size_t added = 0;
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        std::string name = key.text().get();
        FrameFields fields;
        if (!readFrameFields(key.next_sibling("dict"), format, fields) ||
            !fitsTexture(fields, *texture)) {
            logf("sprite frames: '%s' in '%s' has a bad rectangle; skipped", name.c_str(),
                 plistFile.c_str());
            continue;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, fields.rect, fields.rotated,
                                                 fields.offset, fields.sourceSize);
        addSpriteFrame(frame, name);
        names.push_back(name);
        ++added;
        pugi::xml_node aliases = dictValue(key.next_sibling("dict"), "aliases");
        for (pugi::xml_node alias = aliases.child("string"); alias;
             alias = alias.next_sibling("string")) {
            addSpriteFrame(frame, alias.text().get());
            names.push_back(alias.text().get());
        }
    }
    return added;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    if (frame->getName().empty()) frame->setName(name);
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    if (found == frames_.end()) {
        logf("sprite frames: no frame named '%s'", name.c_str());
        return nullptr;
    }
    return found->second.get();
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    return frames_.count(name) != 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistFile) {
    auto found = namesByFile_.find(plistFile);
    if (found == namesByFile_.end()) return;
    for (const std::string& name : found->second) frames_.erase(name);
    namesByFile_.erase(found);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    namesByFile_.clear();
}

std::vector<std::string> SpriteFrameCache::getSpriteFrameNames() const {
    std::vector<std::string> names;
    names.reserve(frames_.size());
    for (const auto& entry : frames_) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
