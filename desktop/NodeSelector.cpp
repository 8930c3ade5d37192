/*
 * Turns a selector's terms into a point on the screen. locateVisible starts at the running scene,
 * and search walks down the tree, asking matches and then seen at each node. A hit overwrites the
 * one shared result, so a later node replaces an earlier one.
 */
#include "desktop/NodeSelector.h"

#include "desktop/Parse.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace desktop {
namespace {

bool sameNumber(double value, const std::string& text) {
    auto number = parseNumber(text);
    return number && *number == value;
}

bool factMatches(const engine::Node& node, const std::string& key, const std::string& value) {
    engine::PropertyList facts;
    node.describe(facts);
    for (const auto& [name, fact] : facts) {
        // The first fact of that name decides, and its type picks the comparison: a flag matches
        // only the words true and false, not 1 or 0.
        if (name != key) continue;
        if (auto* number = std::get_if<double>(&fact)) return sameNumber(*number, value);
        if (auto* flag = std::get_if<bool>(&fact)) return value == (*flag ? "true" : "false");
        return std::get<std::string>(fact) == value;
    }
    return false;
}

bool termMatches(engine::Node& node, const std::string& key, const std::string& value) {
    if (key == "type") return value == node.typeName();
    if (key == "name") return value == node.getName();
    if (key == "tag") return sameNumber(node.getTag(), value);
    return factMatches(node, key, value);
}

engine::Vec2 middleOf(const engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

bool seen(const engine::Node& node, engine::Vec2 middle) {
    if (!node.isVisibleInTree() || node.getDisplayedOpacity() == 0) return false;
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    const engine::Rect screen(origin.x, origin.y, size.width, size.height);
    // Only the middle is tested, so a node that other nodes cover still passes.
    return screen.containsPoint(middle);
}

// Depth first in drawing order, so the last one found is in front.
void search(engine::Node& node, const NodeSelector& selector, std::optional<engine::Vec2>& found) {
    if (selector.matches(node)) {
        const engine::Vec2 middle = middleOf(node);
        // A match that is not seen leaves an earlier find in place, and its children are searched
        // all the same.
        if (seen(node, middle)) found = middle;
    }
    if (auto* transition = dynamic_cast<engine::TransitionMoveInR*>(&node)) {
        // The incoming scene is searched second, so its match wins over one in the outgoing scene,
        // which may be null.
        if (transition->getOutScene()) search(*transition->getOutScene(), selector, found);
        search(*transition->getInScene(), selector, found);
    }
    for (engine::Node* child : node.sortedChildren()) search(*child, selector, found);
}

}  // namespace

std::string NodeSelector::text() const {
    std::string all;
    for (const auto& [key, value] : terms) {
        const bool plain = !value.empty() && value.find_first_of(" \t\"") == std::string::npos;
        all += (all.empty() ? "" : " ") + key + "=" + (plain ? value : "\"" + value + "\"");
    }
    return all;
}

bool NodeSelector::matches(engine::Node& node) const {
    for (const auto& [key, value] : terms)
        if (!termMatches(node, key, value)) return false;
    // With no terms the loop refuses nothing, so without this test an empty selector would match
    // every node.
    return !terms.empty();
}

std::optional<engine::Vec2> locateVisible(const NodeSelector& selector) {
    std::optional<engine::Vec2> found;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        search(*scene, selector, found);
    return found;
}

}  // namespace desktop
