/*
 * Shares the height under a top line equally among the cells, then slides each one up into its
 * slot, starting 0.2 s after the one before.
 */
#include "widgets/StackedList.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Menu.h"

using namespace engine;

StackedLayout stackedLayout(float topLine, size_t count, float cellHeight) {
    if (count == 0 || cellHeight <= 0) return {1, kStackedGap};
    // The share includes the gap below the cell. For 600 points and four cells, height 120 gives
    // gap 30 and scale 1; height 150 gives gap 12 and scale 138 / 150 = 0.92.
    const float each = topLine / static_cast<float>(count);
    const float gap = std::clamp(each - cellHeight, kLeastStackedGap, kStackedGap);
    return {std::min((each - gap) / cellHeight, 1.0f), gap};
}

void placeStacked(const std::vector<MenuItem*>& cells, Menu* menu, Size screen, float topLine) {
    float line = topLine;
    for (size_t i = 0; i < cells.size(); ++i) {
        MenuItem* cell = cells[i];
        float height = cell->getContentSize().height;
        auto [scale, gap] = stackedLayout(topLine, cells.size(), height);
        // Anchored at its top edge, a scaled cell still hangs from its line.
        cell->setAnchorPoint({0.5f, 1});
        cell->setPosition(screen.width / 2, line - 2 * screen.height);
        cell->setScale(scale);
        cell->runAction(
            Sequence::create({DelayTime::create(0.5f + 0.2f * static_cast<float>(i)),
                              EaseExponentialOut(MoveTo::create(0.5f, {screen.width / 2, line}))}));
        menu->addChild(cell);
        line -= scale * height + gap;
    }
}
