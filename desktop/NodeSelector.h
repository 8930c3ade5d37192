#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Node;
}

namespace desktop {

// What a script looks for in the running scene: words KEY=VALUE that a node must all match.
// KEY is type, name or tag, or a fact the node describes in tree dumps (text, state,
// itemId...); VALUE is a word or a text in double quotes. Numbers compare as numbers.
struct NodeSelector {
    std::vector<std::pair<std::string, std::string>> terms;

    // "type=GameButton tag=31", as a message names it.
    std::string text() const;
    bool matches(engine::Node& node) const;
};

// The middle, in design units, of the front-most node of the running scene that the selector
// finds and a player sees: it and its parents visible, not faded out, its middle on the
// screen. Nothing when there is none.
std::optional<engine::Vec2> locateVisible(const NodeSelector& selector);

}  // namespace desktop
