/*
 * Walks the running scene graph and writes it as indented JSON text, which is returned as a string
 * or saved to a file. treeDumpJson() opens the root object, writes the frame, display, language
 * and sound facts, then passes the running scene to node(), which calls itself for the children.
 * The helpers share one streaming rapidjson writer, so output order is call order: a key must be
 * followed by exactly one value, and each helper closes what it opens.
 */
#include "desktop/TreeDump.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <filesystem>
#include <string_view>
#include <variant>

#include "data/DeviceLanguage.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"

namespace desktop {
namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// The keys node() writes for every node. Keep this list in step with node(): a key added there but
// not here could appear twice in one object when a node describes a fact of the same name.
constexpr std::string_view kCommonKeys[] = {
    "type", "name",  "tag",      "z",       "position", "worldPosition", "anchor",
    "size", "scale", "rotation", "opacity", "visible",  "children"};

// The length is passed along because a string_view need not end in a null character.
void key(Writer& out, std::string_view name) {
    out.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
}

void string(Writer& out, std::string_view text) {
    out.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// Writes one key whose value is an object of two numbers, such as "size": {"width": 10, "height":
// 20}.
void pair(Writer& out, std::string_view name, std::string_view first, double a,
          std::string_view second, double b) {
    key(out, name);
    out.StartObject();
    key(out, first);
    out.Double(a);
    key(out, second);
    out.Double(b);
    out.EndObject();
}

void point(Writer& out, std::string_view name, engine::Vec2 p) {
    pair(out, name, "x", p.x, "y", p.y);
}

void rect(Writer& out, std::string_view name, const engine::Rect& r) {
    key(out, name);
    out.StartObject();
    key(out, "x");
    out.Double(r.origin.x);
    key(out, "y");
    out.Double(r.origin.y);
    key(out, "width");
    out.Double(r.size.width);
    key(out, "height");
    out.Double(r.size.height);
    out.EndObject();
}

bool isCommonKey(std::string_view name) {
    for (std::string_view common : kCommonKeys) {
        if (name == common) return true;
    }
    return false;
}

// Adds the facts a node tells about itself, beside the common keys and in the order describe()
// listed them. A fact called "size" comes out as "describe:size", while one called "text" keeps
// its name.
void properties(Writer& out, const engine::Node& node) {
    engine::PropertyList list;
    node.describe(list);
    for (const auto& [name, value] : list) {
        // A described fact never hides a common one.
        key(out, isCommonKey(name) ? "describe:" + name : name);
        std::visit(
            [&out](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The type is chosen at compile time. Whatever is neither double nor bool goes to
                // string(), so a new alternative in the variant must convert to a string_view or
                // get a branch of its own.
                if constexpr (std::is_same_v<T, double>) {
                    out.Double(v);
                } else if constexpr (std::is_same_v<T, bool>) {
                    out.Bool(v);
                } else {
                    string(out, v);
                }
            },
            value);
    }
}

// What is heard now, only while something is: the music and the effects, by file.
void playing(Writer& out) {
    const engine::Audio& audio = engine::Audio::shared();
    const std::vector<std::string> effects = audio.playingEffects();
    const bool music = audio.isMusicPlaying();
    // With neither music nor effects the key is left out altogether. Once the object is written,
    // "effects" is always in it, possibly as an empty array, while "music" is there only if music
    // plays.
    if (!music && effects.empty()) return;
    key(out, "playing");
    out.StartObject();
    if (music) {
        key(out, "music");
        string(out, audio.musicFile());
    }
    key(out, "effects");
    out.StartArray();
    for (const std::string& effect : effects) string(out, effect);
    out.EndArray();
    out.EndObject();
}

// Writes one node and, by recursion, all below it; the depth of the tree is the depth of the call
// stack.
void node(Writer& out, engine::Node& n) {
    out.StartObject();
    key(out, "type");
    out.String(n.typeName());
    key(out, "name");
    string(out, n.getName());
    key(out, "tag");
    out.Int(n.getTag());
    key(out, "z");
    out.Int(n.getLocalZOrder());
    point(out, "position", n.getPosition());
    engine::Node* parent = n.getParent();
    // A node's position is given in its parent's space, so the parent converts it. A node without
    // a parent has its own position repeated here.
    point(out, "worldPosition",
          parent ? parent->convertToWorldSpace(n.getPosition()) : n.getPosition());
    point(out, "anchor", n.getAnchorPoint());
    pair(out, "size", "width", n.getContentSize().width, "height", n.getContentSize().height);
    point(out, "scale", {n.getScaleX(), n.getScaleY()});
    key(out, "rotation");
    out.Double(n.getRotation());
    key(out, "opacity");
    out.Int(n.getOpacity());
    key(out, "visible");
    out.Bool(n.isVisible());
    properties(out, n);
    key(out, "children");
    out.StartArray();
    // A transition draws the scene it leaves and the one it brings in; they are its children
    // as far as the picture goes.
    if (auto* transition = dynamic_cast<engine::TransitionMoveInR*>(&n)) {
        // Both scenes go into the "children" array ahead of the transition's own children, the
        // outgoing one first; it is skipped when there is none.
        if (transition->getOutScene()) node(out, *transition->getOutScene());
        node(out, *transition->getInScene());
    }
    for (engine::Node* child : n.sortedChildren()) node(out, *child);
    out.EndArray();
    out.EndObject();
}

}  // namespace

std::string treeDumpJson() {
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.SetIndent(' ', 2);
    engine::Director* director = engine::Director::getInstance();
    out.StartObject();
    key(out, "frame");
    out.Uint(director->getTotalFrames());
    key(out, "clock");
    out.Double(engine::Clock::shared().now());
    key(out, "localSecondsSince2000");
    out.Int64(engine::Clock::shared().localSecondsSince2000());
    pair(out, "frameSize", "width", director->getFrameSize().width, "height",
         director->getFrameSize().height);
    pair(out, "winSize", "width", director->getWinSize().width, "height",
         director->getWinSize().height);
    rect(out, "safeArea", director->getSafeAreaRect());
    key(out, "language");
    out.Int(deviceLanguageNumber());
    key(out, "languageCode");
    string(out, engine::Device::getLanguage());
    key(out, "music");
    // Written whether or not the music is heard; the "music" inside "playing" appears only while
    // it is.
    string(out, engine::Audio::shared().musicFile());
    playing(out);
    key(out, "sceneCount");
    out.Uint(static_cast<unsigned>(director->getSceneCount()));
    key(out, "scene");
    // With no running scene the key still gets a value, null, so the JSON stays valid and "scene"
    // is always present.
    if (engine::Scene* running = director->getRunningScene()) {
        node(out, *running);
    } else {
        out.Null();
    }
    out.EndObject();
    // Copies the text out by its size, since the buffer dies with this function.
    std::string json(buffer.GetString(), buffer.GetSize());
    json += '\n';
    return json;
}

// The dump is built only once the path has been made absolute. On failure the message quotes the
// path as the caller gave it; on success `error` is left untouched.
bool writeTreeDump(const std::string& path, std::string& error) {
    std::error_code code;
    std::string absolute = std::filesystem::absolute(path, code).string();
    if (code || !engine::FileUtils::shared().writeFile(absolute, treeDumpJson())) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace desktop
