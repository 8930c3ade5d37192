/*
 * Checks how a column of cells is fitted under a top line and how the cells slide into place. The
 * layout is tested first as plain arithmetic, without the fixture. Then real scroll items are
 * handed to placeStacked, and the clock is moved on to see them on their way and at rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Utils.h"
#include "engine/Menu.h"
#include "tests/widgets/UiFixture.h"
#include "widgets/ScrollItem.h"
#include "widgets/StackedList.h"

namespace {

class StackedListTest : public UiFixture {};

TEST(StackedLayout, ShrinksTheGapsThenTheCellsToFitUnderTheTopLineButNeverGrows) {
    struct Case {
        float top;
        size_t count;
        float height;
        float scale, gap;
    };
    // Each cell gets top / count. The gap is what the cell leaves of that, kept between 12 and 40:
    // 801 / 3 = 267, less 247, gives 20. When less than 12 is left, the gap stays at 12 and the
    // cell shrinks: 633 / 3 = 211, so the scale is 199 / 221.
    const Case cases[] = {
        {976, 3, 247, 1, 40},                      // the map on a phone: room to spare
        {916, 3, 221, 1, 40},                      // the shop
        {801, 3, 247, 1, 20},                      // room for smaller gaps
        {633, 3, 221, (211.0f - 12) / 221, 12},    // the shop on a tablet
        {976, 8, 221, (122.0f - 12) / 221, 12},    // many cells
        {976, 1, 2000, (976.0f - 12) / 2000, 12},  // one tall cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + " " + std::to_string(c.count) + " " +
                     std::to_string(c.height));
        const StackedLayout layout = stackedLayout(c.top, c.count, c.height);
        EXPECT_FLOAT_EQ(layout.scale, c.scale);
        EXPECT_FLOAT_EQ(layout.gap, c.gap);
    }
}

TEST_F(StackedListTest, CellsSlideUpOneAfterAnotherTo40PointGaps) {
    Utils* utils = Utils::sharedUtils();
    std::vector<engine::MenuItem*> cells;
    for (int id = 611; id <= 613; ++id)
        cells.push_back(ScrollItem::createScrollItem(id, utils->getItem(id)));
    auto* menu = engine::Menu::create();
    scene->addChild(menu);
    const float top = 1136 - 160;
    placeStacked(cells, menu, {640, 1136}, top);

    for (engine::MenuItem* cell : cells) {
        EXPECT_EQ(cell->getParent(), menu);
        EXPECT_EQ(cell->getAnchorPoint(), engine::Vec2(0.5f, 1));
        // The anchor is the top edge, so a negative y puts the whole cell off the screen.
        EXPECT_LT(cell->getPositionY(), 0);  // far below the screen
    }
    seconds(1.05f);  // the first has arrived, the second is on its way
    EXPECT_FLOAT_EQ(cells[0]->getPositionY(), top);
    // The second cell comes to rest at 976 - 287 = 689 and must still be more than a unit short of
    // it.
    EXPECT_LT(cells[1]->getPositionY(), top - 247 - 40 - 1);
    seconds(0.45f);
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_FLOAT_EQ(cells[i]->getPositionX(), 320);
        // Resting places are 976, 689 and 402: one cell height and one gap apart.
        EXPECT_FLOAT_EQ(cells[i]->getPositionY(), top - float(i) * (247 + 40)) << i;
    }
}

TEST_F(StackedListTest, ManyCellsFitBetweenTheTopLineAndTheBottomEdge) {
    Utils* utils = Utils::sharedUtils();
    std::vector<engine::MenuItem*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(ScrollItem::createScrollItem(601, utils->getItem(601)));
    auto* menu = engine::Menu::create();
    scene->addChild(menu);
    const float top = 1136 - 220;
    // Seven cells under 916 get about 131 units each, gap included.
    placeStacked(cells, menu, {640, 1136}, top);
    seconds(3);
    const engine::MenuItem* last = cells.back();
    // The content size is unscaled, so the scale has to be applied to find the lower edge.
    float bottom = last->getPositionY() - last->getScale() * last->getContentSize().height;
    EXPECT_GE(bottom, 0);
    EXPECT_LT(cells[0]->getScale(), 1);
}

}  // namespace
