/*
 * Turns the XML text of a sheet's frame list into named frames kept in one shared registry.
 * Parsing comes first and needs no texture: each frame's fields are read, checked and collected,
 * and a frame with bad geometry is dropped without failing the list. The loader then gets the
 * texture, rejects frames that reach outside it, and registers the rest under their names and
 * aliases. Two maps must stay in step: one holds the frames by name, the other remembers which
 * names each list brought, so that a list can be removed later.
 */
#include "engine/SpriteFrameCache.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

// The value element that follows <key>name</key> in a property-list dictionary.
pugi::xml_node dictValue(pugi::xml_node dict, const char* name) {
    // The first matching key wins. A null dict has no children, so lookups can be chained without
    // checks in between: a missing step gives a null node at the end.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::string_view(key.text().get()) == name) return key.next_sibling();
    }
    return {};
}

// The numbers of "{x,y}" or "{{x,y},{w,h}}", in order; false unless exactly count finite
// numbers were found.
bool parseNumbers(std::string_view text, float* out, size_t count) {
    // "{{2,4},{30,16}}" with count 4 gives 2, 4, 30, 16: braces, commas and spaces are stepped
    // over one character at a time.
    size_t found = 0;
    // The loop runs on until one number too many is found, so a fifth number where four are wanted
    // ends with found at 5 and fails. It is counted but not stored. On failure out may be partly
    // written.
    while (!text.empty() && found <= count) {
        char c = text.front();
        if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
            float value = 0;
            size_t used = readNumberPrefix(text, value);
            // Out of float range or "nan"/"inf": no place on a texture or a screen.
            if (used == 0 || !std::isfinite(value)) return false;
            if (found < count) out[found] = value;
            ++found;
            text.remove_prefix(used);
        } else {
            text.remove_prefix(1);
        }
    }
    return found == count;
}

// Missing and Malformed are kept apart because an absent optional field gets a default, while a
// damaged one rejects the frame.
enum class Field { Missing, Read, Malformed };

// N comes from the array itself, so the count asked for cannot exceed the room in out.
template <size_t N>
Field readNumbers(pugi::xml_node dict, const char* key, float (&out)[N]) {
    pugi::xml_node value = dictValue(dict, key);
    if (!value) return Field::Missing;
    return parseNumbers(value.text().get(), out, N) ? Field::Read : Field::Malformed;
}

// A property list writes a boolean as an empty element, <true/> or <false/>, so the element's name
// is the value. A missing key has an empty name and reads as false.
bool readBool(pugi::xml_node dict, const char* key) {
    return std::string_view(dictValue(dict, key).name()) == "true";
}

bool finiteGeometry(const SheetFrameData& f) {
    return std::isfinite(f.rect.minX()) && std::isfinite(f.rect.minY()) &&
           std::isfinite(f.rect.maxX()) && std::isfinite(f.rect.maxY()) &&
           std::isfinite(f.offset.x) && std::isfinite(f.offset.y) &&
           std::isfinite(f.sourceSize.width) && std::isfinite(f.sourceSize.height);
}

// Versions 1 and 2 name the fields "frame", "offset", "rotated", "sourceSize"; version 3
// "textureRect", "spriteOffset", "textureRotated", "spriteSourceSize" (with "spriteSize").
// Optional fields may be missing; a field that is there must hold its numbers.
bool readFrameFields(pugi::xml_node dict, int format, SheetFrameData& out) {
    bool v3 = format == 3;
    float rect[4], size[2], source[2], offset[2], color[4];
    if (readNumbers(dict, v3 ? "textureRect" : "frame", rect) != Field::Read) return false;
    out.rect = Rect(rect[0], rect[1], rect[2], rect[3]);
    if (v3) {
        Field sized = readNumbers(dict, "spriteSize", size);
        if (sized == Field::Malformed) return false;
        // The size given on its own replaces the one in the rectangle; the rectangle's origin
        // stays.
        if (sized == Field::Read) out.rect.size = Size(size[0], size[1]);
    }
    out.rotated = readBool(dict, v3 ? "textureRotated" : "rotated");
    Field sourced = readNumbers(dict, v3 ? "spriteSourceSize" : "sourceSize", source);
    if (sourced == Field::Malformed) return false;
    // Without a source size the frame counts as untrimmed: its original is as large as its
    // rectangle. This must be settled before the offset below, which is measured from the
    // original's centre.
    out.sourceSize = sourced == Field::Read ? Size(source[0], source[1]) : out.rect.size;
    Field offsetted = readNumbers(dict, v3 ? "spriteOffset" : "offset", offset);
    if (offsetted == Field::Malformed) return false;
    if (offsetted == Field::Read) {
        out.offset = Vec2(offset[0], offset[1]);
    } else {
        Field colored = readNumbers(dict, "sourceColorRect", color);
        if (colored == Field::Malformed) return false;
        if (colored == Field::Read) {
            // The trimmed rectangle inside the original (y down) gives the offset from the
            // centre.
            Rect trimmed(color[0], color[1], color[2], color[3]);
            // The sign of y turns because the offset points up. In a 100 by 80 original, a trimmed
            // rectangle {{10,20},{40,30}} has its centre at (30,35), which gives the offset (30 -
            // 50, 40 - 35) = (-20, 5).
            out.offset = {trimmed.midX() - out.sourceSize.width / 2,
                          out.sourceSize.height / 2 - trimmed.midY()};
        }
    }
    // Sums of numbers near the float limit may still overflow.
    return out.rect.size.width > 0 && out.rect.size.height > 0 && finiteGeometry(out);
}

// The rectangle holds the upright size, but a rotated frame lies on its side in the texture, so
// width and height change places. An upright 30 by 50 frame rotated at x 10 covers x 10 to 60 and
// needs a texture at least 60 wide.
bool fitsTexture(const SheetFrameData& f, const Texture2D& texture) {
    float w = f.rotated ? f.rect.size.height : f.rect.size.width;
    float h = f.rotated ? f.rect.size.width : f.rect.size.height;
    return f.rect.minX() >= 0 && f.rect.minY() >= 0 &&
           f.rect.minX() + w <= texture.getPixelsWide() &&
           f.rect.minY() + h <= texture.getPixelsHigh();
}

void logBadGeometry(const std::string& frame, const std::string& listName) {
    logf("sprite frames: '%s' in '%s' has bad geometry; skipped", frame.c_str(), listName.c_str());
}

}  // namespace

bool parseSheetFrameList(std::string_view text, const std::string& listName, SheetFrameList& out) {
    // Cleared first, so a false return leaves out empty and not with an earlier list's frames.
    out = SheetFrameList();
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    pugi::xml_node root = document.child("plist").child("dict");
    pugi::xml_node frames = dictValue(root, "frames");
    if (!parsed || std::string_view(frames.name()) != "dict") {
        logf("sprite frames: '%s' is not a frame list (%s)", listName.c_str(),
             parsed ? "no frames" : parsed.description());
        return false;
    }
    pugi::xml_node metadata = dictValue(root, "metadata");
    // A missing format reads as 0 and is rejected by the range check below.
    int format = dictValue(metadata, "format").text().as_int(0);
    if (format < 1 || format > 3) {
        logf("sprite frames: '%s' has unsupported format %d", listName.c_str(), format);
        return false;
    }
    out.textureFileName = dictValue(metadata, "textureFileName").text().get();
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        SheetFrameData frame;
        frame.name = key.text().get();
        pugi::xml_node fields = key.next_sibling("dict");
        if (!readFrameFields(fields, format, frame)) {
            logBadGeometry(frame.name, listName);
            continue;
        }
        pugi::xml_node aliases = dictValue(fields, "aliases");
        for (pugi::xml_node alias = aliases.child("string"); alias;
             alias = alias.next_sibling("string")) {
            frame.aliases.emplace_back(alias.text().get());
        }
        out.frames.push_back(std::move(frame));
    }
    // True even when every frame was skipped: the list itself was readable.
    return true;
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

size_t SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile,
                                                 const std::string& textureFile) {
    std::string text;
    if (!readAsset(plistFile, text)) {
        logf("sprite frames: frame list '%s' not found", plistFile.c_str());
        return 0;
    }
    SheetFrameList list;
    if (!parseSheetFrameList(text, plistFile, list)) return 0;
    std::string texturePath = textureFile;
    // The list names its texture relative to its own folder, hence the prefix.
    if (texturePath.empty()) texturePath = assetFolderOf(plistFile) + list.textureFileName;
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) return 0;

    // The names are filed under the exact path string given here; removal must use the same one.
    std::vector<std::string>& names = namesByFile_[plistFile];
    size_t added = 0;
    for (const SheetFrameData& fields : list.frames) {
        if (!fitsTexture(fields, *texture)) {
            logBadGeometry(fields.name, plistFile);
            continue;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, fields.rect, fields.rotated,
                                                 fields.offset, fields.sourceSize);
        frame->findOpaqueRows();
        // The main name goes in before the aliases, because a frame keeps the first name it is
        // given.
        addSpriteFrame(frame, fields.name);
        names.push_back(fields.name);
        ++added;
        // Aliases are further keys to the same frame object and are not counted: a frame with two
        // aliases adds 1 to the result but three names to the registry.
        for (const std::string& alias : fields.aliases) {
            addSpriteFrame(frame, alias);
            names.push_back(alias);
        }
    }
    return added;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    if (frame->getName().empty()) frame->setName(name);
    // A name already in use now leads to the new frame.
    frames_[name] = frame;
}

// The pointer is borrowed from the registry: a caller that keeps it past the entry's removal must
// hold its own reference.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    if (found == frames_.end()) {
        logf("sprite frames: no frame named '%s'", name.c_str());
        return nullptr;
    }
    return found->second.get();
}

// Asks without the log line that a failed lookup writes.
bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    return frames_.count(name) != 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistFile) {
    auto found = namesByFile_.find(plistFile);
    // A list that was never loaded, or is already removed, changes nothing.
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
    // Aliases are keys too, so they are listed beside the main names.
    for (const auto& entry : frames_) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
