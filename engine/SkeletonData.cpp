/*
 * Turns skeleton JSON and atlas text into plain structures in which names of bones, parents and
 * pages are already resolved to indices. Bones are read first because slots and animations look
 * them up by name, and lengths are scaled as they are read, so later code needs no scale. Each
 * parser returns false with a message in error at the first fault, and its callers pass that
 * straight up. The atlas is read separately, line by line, and its regions are matched to slots by
 * name later.
 */
#include "engine/SkeletonData.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>

#include "engine/JsonDocument.h"
#include "engine/Log.h"
#include "engine/Numbers.h"

namespace engine {

// Linear search, used while loading and for queries by name. If two bones share a name the first
// one wins; -1 means not found, so check before using the result as an index.
int SkeletonData::findBone(std::string_view name) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The pointer goes into the animations vector, so it is good only until that vector changes or the
// data is moved or destroyed.
const SkeletonAnimationData* SkeletonData::findAnimation(std::string_view name) const {
    for (const auto& animation : animations) {
        if (animation.name == name) return &animation;
    }
    return nullptr;
}

// Searches the regions of all pages together, so a name used on two pages finds the one listed
// first. The pointer lasts as long as the regions vector is unchanged.
const SkeletonAtlasRegion* SkeletonAtlas::findRegion(std::string_view name) const {
    for (const auto& region : regions) {
        if (region.name == name) return &region;
    }
    return nullptr;
}

namespace {

using JsonValue = rapidjson::Value;

// Reads an optional number member, multiplied by scale; false (with error set) when present but
// not a number, or too large for the runtime's floats.
bool readNumber(const JsonValue& object, const char* key, float fallback, float& out,
                const std::string& where, std::string& error, float scale = 1) {
    // The fallback is stored as it is, without scale: a missing scale key stays 1, and a missing
    // position stays 0.
    out = fallback;
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return true;
    if (!it->value.IsNumber()) {
        error = where + ": \"" + key + "\" is not a number";
        return false;
    }
    // Multiplied as a double and narrowed after: 200 with scale 0.5 gives 100. A number such as
    // 1e39 is valid JSON but does not fit a float, and the check below turns it down.
    out = static_cast<float>(it->value.GetDouble() * scale);
    if (!std::isfinite(out)) {
        error = where + ": \"" + key + "\" is out of range";
        return false;
    }
    return true;
}

// A member that is not a string counts as missing, so callers test for null only. The text belongs
// to the document and must be copied to outlive it.
const char* readString(const JsonValue& object, const char* key) {
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : nullptr;
}

// Walks an array of objects that each carry a "name"; visit(item, name, where) reads one.
// A required array must be there; an optional one may be missing but not malformed.
template <class Visit>
bool forEachNamed(const JsonValue& root, const char* key, const char* what, bool required,
                  std::string& error, Visit visit) {
    auto it = root.FindMember(key);
    if (it == root.MemberEnd() && !required) return true;
    if (it == root.MemberEnd() || !it->value.IsArray()) {
        error = required ? std::string("no \"") + key + "\" array"
                         : std::string("\"") + key + "\" is not an array";
        return false;
    }
    for (const JsonValue& item : it->value.GetArray()) {
        const char* name = item.IsObject() ? readString(item, "name") : nullptr;
        if (!name) {
            error = std::string("a ") + what + " without a name";
            return false;
        }
        // The first item that visit turns down ends the walk; visit must have filled error itself,
        // as nothing is added here. The third argument, such as "bone 'arm'", is the prefix for
        // its messages.
        if (!visit(item, name, std::string(what) + " '" + name + "'")) return false;
    }
    return true;
}

bool parseBones(const JsonValue& root, float scale, SkeletonData& out, std::string& error) {
    return forEachNamed(root, "bones", "bone", true, error,
                        [&](const JsonValue& item, const char* name, const std::string& where) {
                            SkeletonBoneData bone;
                            bone.name = name;
                            if (const char* parent = readString(item, "parent")) {
                                // Only bones already stored are searched, so a parent's index is
                                // always below its child's and a bone cannot be its own ancestor.
                                // applyPose() depends on this to compute the matrices in one
                                // forward pass.
                                bone.parent = out.findBone(parent);
                                if (bone.parent < 0) {
                                    error =
                                        where + ": parent '" + parent + "' is not an earlier bone";
                                    return false;
                                }
                            }
                            // Only x and y are lengths and take the scale; angles and factors do
                            // not. With scale 0.5, x = 80 becomes 40 while a rotation of 90 stays
                            // 90.
                            if (!readNumber(item, "x", 0, bone.x, where, error, scale) ||
                                !readNumber(item, "y", 0, bone.y, where, error, scale) ||
                                !readNumber(item, "rotation", 0, bone.rotation, where, error) ||
                                !readNumber(item, "scaleX", 1, bone.scaleX, where, error) ||
                                !readNumber(item, "scaleY", 1, bone.scaleY, where, error)) {
                                return false;
                            }
                            out.bones.push_back(std::move(bone));
                            return true;
                        });
}

bool parseSlots(const JsonValue& root, float scale, SkeletonData& out, std::string& error) {
    return forEachNamed(root, "slots", "slot", false, error,
                        [&](const JsonValue& item, const char* name, const std::string& where) {
                            SkeletonSlotData slot;
                            slot.name = name;
                            const char* bone = readString(item, "bone");
                            // A slot must sit on a known bone, since draw() uses this index
                            // without a check; a missing bone and an unknown one fail alike.
                            slot.bone = bone ? out.findBone(bone) : -1;
                            if (slot.bone < 0) {
                                error = where + ": unknown bone";
                                return false;
                            }
                            // Optional: a slot without a region keeps its place in the list but
                            // draws nothing, and load() does not report it as missing.
                            if (const char* region = readString(item, "region"))
                                slot.region = region;
                            // Width and height are scaled like the positions, so the image keeps
                            // its size relative to the bones.
                            if (!readNumber(item, "x", 0, slot.x, where, error, scale) ||
                                !readNumber(item, "y", 0, slot.y, where, error, scale) ||
                                !readNumber(item, "rotation", 0, slot.rotation, where, error) ||
                                !readNumber(item, "width", 0, slot.width, where, error, scale) ||
                                !readNumber(item, "height", 0, slot.height, where, error, scale)) {
                                return false;
                            }
                            out.slots.push_back(std::move(slot));
                            return true;
                        });
}

template <class Key>
void sortByTime(std::vector<Key>& keys) {
    // sample() needs ascending times, for its binary search and for reading the ends with front()
    // and back(). The sort is stable, so keys of equal time keep their file order: of two inner
    // keys at 1 s, the first ends the segment before and the second starts the next, which makes a
    // jump.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Reads the keys of one timeline; `fallback` fills missing values, `scale` multiplies them.
bool parseVectorKeys(const JsonValue& keys, float fallback, float scale,
                     std::vector<SkeletonVectorKey>& out, const std::string& where,
                     std::string& error) {
    if (!keys.IsArray()) {
        error = where + " is not an array";
        return false;
    }
    for (const JsonValue& item : keys.GetArray()) {
        if (!item.IsObject()) {
            error = where + ": a key is not an object";
            return false;
        }
        SkeletonVectorKey key;
        // Time is in seconds and is never scaled. A translate key with time 1 and x 10, read with
        // scale 0.5, gives (5, 0); a scale key with only x 2 gives (2, 1).
        if (!readNumber(item, "time", 0, key.time, where, error) ||
            !readNumber(item, "x", fallback, key.x, where, error, scale) ||
            !readNumber(item, "y", fallback, key.y, where, error, scale)) {
            return false;
        }
        out.push_back(key);
    }
    sortByTime(out);
    return true;
}

bool parseRotateKeys(const JsonValue& keys, std::vector<SkeletonRotateKey>& out,
                     const std::string& where, std::string& error) {
    if (!keys.IsArray()) {
        error = where + " is not an array";
        return false;
    }
    for (const JsonValue& item : keys.GetArray()) {
        if (!item.IsObject()) {
            error = where + ": a key is not an object";
            return false;
        }
        SkeletonRotateKey key;
        // A key without a time counts as time 0 and one without an angle as no turn from the setup
        // pose.
        if (!readNumber(item, "time", 0, key.time, where, error) ||
            !readNumber(item, "angle", 0, key.angle, where, error)) {
            return false;
        }
        out.push_back(key);
    }
    sortByTime(out);
    return true;
}

// back() is the latest key only because the lists are already sorted. Starting from 0 means a bone
// without keys adds no length.
float lastKeyTime(const SkeletonBoneTimeline& timeline) {
    float last = 0;
    if (!timeline.rotate.empty()) last = std::max(last, timeline.rotate.back().time);
    if (!timeline.translate.empty()) last = std::max(last, timeline.translate.back().time);
    if (!timeline.scale.empty()) last = std::max(last, timeline.scale.back().time);
    return last;
}

bool parseAnimation(const std::string& name, const JsonValue& body, float scale, SkeletonData& data,
                    SkeletonAnimationData& out, std::string& error) {
    std::string where = "animation '" + name + "'";
    if (!body.IsObject()) {
        error = where + " is not an object";
        return false;
    }
    out.name = name;
    // -1 stands for "not given", so a negative duration in the file is treated the same way.
    float explicitDuration = -1;
    if (!readNumber(body, "duration", -1, explicitDuration, where, error)) return false;
    auto bones = body.FindMember("bones");
    if (bones != body.MemberEnd()) {
        if (!bones->value.IsObject()) {
            error = where + ": \"bones\" is not an object";
            return false;
        }
        for (const auto& member : bones->value.GetObject()) {
            std::string boneName = member.name.GetString();
            int bone = data.findBone(boneName);
            if (bone < 0) {
                // An unknown bone costs only its own timeline, not the whole file as it does for a
                // slot. The skip comes before the keys are read, so they are not checked and do
                // not lengthen the animation.
                logf("skeleton: %s animates unknown bone '%s'; timeline skipped", where.c_str(),
                     boneName.c_str());
                continue;
            }
            if (!member.value.IsObject()) {
                error = where + ": bone '" + boneName + "' is not an object";
                return false;
            }
            SkeletonBoneTimeline timeline;
            timeline.bone = bone;
            std::string at = where + " bone '" + boneName + "'";
            const JsonValue& lines = member.value;
            // Each of the three lists is optional. One that is absent stays empty, and sample()
            // then returns the neutral value, leaving that part of the setup pose alone.
            if (auto rotate = lines.FindMember("rotate"); rotate != lines.MemberEnd()) {
                if (!parseRotateKeys(rotate->value, timeline.rotate, at + " rotate", error))
                    return false;
            }
            if (auto move = lines.FindMember("translate"); move != lines.MemberEnd()) {
                if (!parseVectorKeys(move->value, 0, scale, timeline.translate, at + " translate",
                                     error))
                    return false;
            }
            if (auto grow = lines.FindMember("scale"); grow != lines.MemberEnd()) {
                // Factors, not lengths: the skeleton's scale is not applied, and a missing axis
                // reads as 1, so it leaves the setup scale unchanged.
                if (!parseVectorKeys(grow->value, 1, 1, timeline.scale, at + " scale", error))
                    return false;
            }
            out.duration = std::max(out.duration, lastKeyTime(timeline));
            out.timelines.push_back(std::move(timeline));
        }
    }
    // A given duration wins over the last key, longer or shorter. With keys up to 2 s, a duration
    // of 3 holds the last pose for a second, while 1.5 cuts the final half second.
    if (explicitDuration >= 0) out.duration = explicitDuration;
    return true;
}

bool parseAnimations(const JsonValue& root, float scale, SkeletonData& out, std::string& error) {
    auto it = root.FindMember("animations");
    if (it == root.MemberEnd()) return true;
    if (!it->value.IsObject()) {
        error = "\"animations\" is not an object";
        return false;
    }
    for (const auto& member : it->value.GetObject()) {
        SkeletonAnimationData animation;
        // out is passed along for its bone names only; the animation is built apart and joins the
        // list once it is complete.
        if (!parseAnimation(member.name.GetString(), member.value, scale, out, animation, error))
            return false;
        out.animations.push_back(std::move(animation));
    }
    return true;
}

// ---- atlas ----

std::string_view trim(std::string_view s) {
    // The carriage return is included so that files with Windows line ends read the same. The
    // result is a view into the caller's text, not a copy.
    size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    size_t end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// "a, b" -> two finite numbers ("inf" and "nan" are no texel positions).
bool parsePair(std::string_view text, float& first, float& second) {
    // Splits at the first comma, so "2, 4" gives 2 and 4. When the second half fails, first may
    // already have been set, so use the values only on true.
    size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    auto number = [](std::string_view part, float& out) {
        std::optional<float> value = parseFloat(trim(part));
        if (value) out = *value;
        return value.has_value();
    };
    return number(text.substr(0, comma), first) && number(text.substr(comma + 1), second);
}

}  // namespace

bool parseSkeletonData(const std::string& json, float scale, SkeletonData& out,
                       std::string& error) {
    out = SkeletonData();
    rapidjson::Document document;
    if (!parseJson(json, document, error)) return false;
    if (!document.IsObject()) {
        error = "the document is not an object";
        return false;
    }
    // The order matters: slots and animations look up bones that parseBones() has stored. On
    // failure the half-filled data is dropped, so the caller gets either a whole skeleton or an
    // empty one.
    if (!parseBones(document, scale, out, error) || !parseSlots(document, scale, out, error) ||
        !parseAnimations(document, scale, out, error)) {
        out = SkeletonData();
        return false;
    }
    return true;
}

// Reads the text as a small state machine: a name outside a page starts a page, a name inside one
// starts a region, and a blank line closes both. The lines "a.png", "size: 64, 64", "head", "xy:
// 2, 4", "size: 10, 20" give page 0 and region "head" at (2, 4), 10 wide and 20 high; the first
// size belongs to the page and is skipped. On failure out may hold what was read so far.
bool parseSkeletonAtlas(const std::string& text, SkeletonAtlas& out, std::string& error) {
    out = SkeletonAtlas();
    enum class Section { None, Page, Region } section = Section::None;
    bool hasXY = false, hasSize = false, rotatedLogged = false;
    // Must run wherever a region can end: at a blank line, at the next name and at the end of the
    // text. Outside a region it passes.
    auto regionComplete = [&]() {
        if (section != Section::Region || (hasXY && hasSize)) return true;
        error = "region '" + out.regions.back().name + "' lacks \"xy\" or \"size\"";
        return false;
    };
    size_t start = 0;
    while (start < text.size()) {
        // Without a final newline find() returns npos, the largest value, and min() turns it into
        // the text's end. For "a\nbc" the lines are 0 to 1 and 2 to 4; start then becomes 5 and
        // the loop ends.
        size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = trim(std::string_view(text).substr(start, end - start));
        start = end + 1;
        if (line.empty()) {
            // A blank line ends the page; the next name starts another one.
            if (!regionComplete()) return false;
            section = Section::None;
            continue;
        }
        // The colon alone tells a key line from a name.
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            if (!regionComplete()) return false;
            if (section == Section::None) {
                out.pages.emplace_back(line);
                section = Section::Page;
            } else {
                // The region belongs to the page opened last. The index cannot be negative, as
                // this branch is reached only after a page was added.
                out.regions.push_back({std::string(line), int(out.pages.size()) - 1, {}});
                section = Section::Region;
                // Cleared for each region; otherwise one without a position would pass on the
                // strength of the region before it.
                hasXY = hasSize = false;
            }
            continue;
        }
        if (section == Section::None) {
            error = "a key line outside a page";
            return false;
        }
        if (section == Section::Page) continue;  // page size, format, filter: not needed
        SkeletonAtlasRegion& region = out.regions.back();
        std::string_view key = trim(line.substr(0, colon));
        std::string_view value = trim(line.substr(colon + 1));
        // The two keys may come in either order, and keys not handled here are ignored.
        if (key == "xy" || key == "size") {
            float a = 0, b = 0;
            if (!parsePair(value, a, b)) {
                error = "region '" + region.name + "': bad \"" + std::string(key) + "\"";
                return false;
            }
            if (key == "xy") {
                region.rect.origin = {a, b};
                hasXY = true;
            } else {
                region.rect.size = {a, b};
                hasSize = true;
            }
        } else if (key == "rotate" && value != "false" && !rotatedLogged) {
            // Logged for the first such region only, so an atlas full of them gives a single line.
            logf("skeleton atlas: region '%s' is rotated; drawn unrotated", region.name.c_str());
            rotatedLogged = true;
        }
    }
    // The last region has no following line to trigger its check when the text ends without a
    // blank line.
    if (!regionComplete()) return false;
    // Reached for empty or all-blank text. A page without regions is accepted.
    if (out.pages.empty()) {
        error = "no page";
        return false;
    }
    return true;
}

}  // namespace engine
