#pragma once
#include <vector>

#include "engine/Math.h"

namespace engine {
class Menu;
class MenuItem;
}  // namespace engine

// The map's and the shop's list: cells stacked downwards from a top line, 40 points apart,
// each sliding up from far below the screen one after another.
inline constexpr float kStackedGap = 40;

// The uniform scale that fits `count` cells of this height and their gaps under the top line;
// never above 1.
float stackedCellScale(float topLine, size_t count, float cellHeight);

// Places the cells in order, starts their slide-in and adds them to the menu.
void placeStacked(const std::vector<engine::MenuItem*>& cells, engine::Menu* menu,
                  engine::Size screen, float topLine);
