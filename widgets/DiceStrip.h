#pragma once
#include <string>

namespace engine {
class Node;
}  // namespace engine

// How a row of letter dice stands on the node that holds it.
struct DiceStripLook {
    float spacing = 80;  // between the centres of neighbours
    float y = 0;         // of the dice's bottom edge
    float scale = 1;
    bool bob = true;  // a complete word's dice bob, each against its neighbours
};

// Adds one die per letter to the parent, the row centred across the given width.
void addDiceStrip(engine::Node* parent, const std::string& letters, float width,
                  const DiceStripLook& look);
