#pragma once
#include <vector>

#include "engine/Math.h"

namespace engine {
class Menu;
class MenuItem;
}  // namespace engine

// The map's and the shop's list: cells stacked downwards from a top line, 40 points apart,
// each sliding up from far below the screen one after another. On a screen too short for them
// the gaps shrink first, to 12 points at the least, and only then the cells: they keep as much
// of their size, and of the screen's width, as the room allows.
inline constexpr float kStackedGap = 40;
inline constexpr float kLeastStackedGap = 12;

struct StackedLayout {
    float scale;  // the cells' uniform scale, never above 1
    float gap;    // between two cells, and under the last
};

// How `count` cells of this height and their gaps fit under the top line.
StackedLayout stackedLayout(float topLine, size_t count, float cellHeight);

// Places the cells in order, starts their slide-in and adds them to the menu.
void placeStacked(const std::vector<engine::MenuItem*>& cells, engine::Menu* menu,
                  engine::Size screen, float topLine);
