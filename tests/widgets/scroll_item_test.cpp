/*
 * Creates ScrollItem cells from item records and checks how the record's texts steer them: the
 * type picks the layout, the view count the badge, and the other keys fill the labels. Most tests
 * use a made-up record, so that one key can be varied at a time, while the icon test takes real
 * items from Utils. A cell keeps its record in itemData, which the later tests read and change
 * after creation.
 */
#include <gtest/gtest.h>

#include "data/Utils.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "tests/widgets/UiFixture.h"
#include "widgets/ScrollItem.h"

namespace {

using engine::Size;
using engine::Vec2;

class ScrollItemTest : public UiFixture {};

// Fills in every key the tests rely on, then lets extra overwrite by key. For example,
// record("901", {{"shop_item_flag", ""}}) keeps the key but turns "Get x2!" into an empty text.
ItemRecord record(const char* type, ItemRecord extra = {}) {
    ItemRecord r{{"shop_item_id", "1"},        {"shop_item_type", type},
                 {"shop_item_title", "Title"}, {"shop_item_icon", "button_offline.png"},
                 {"shop_item_desc", "Desc"},   {"shop_item_value", "Value"},
                 {"shop_item_flag", "Get x2!"}};
    for (auto& [key, value] : extra) r[key] = value;
    return r;
}

// The expected geometry for one record type. The three flags at the end tell whether the title
// plate, the value and the flag are visible, not whether they exist: the test reads all three in
// every layout.
struct LayoutCase {
    const char* type;
    Size cell;
    const char* frame;
    Size titleBox;
    Vec2 titlePosition;
    Size descBox;
    Vec2 descOrigin;
    float descSize;
    bool plate, value, flag;
};

TEST_F(ScrollItemTest, TheRecordTypeChoosesOneOfThreeLayouts) {
    // Four rows for three layouts: an empty type must give the same small box as "908".
    const LayoutCase cases[] = {
        {"906",
         {406, 247},
         "map_selection.png",
         {189, 36},
         {203, 247},
         {364, 70},
         {32, 12},
         25,
         true,
         false,
         false},
        {"901",
         {396, 221},
         "box_main.png",
         {367, 47},
         {198, 201},
         {177, 117},
         {197, 29},
         50,
         false,
         true,
         true},
        {"908",
         {185, 221},
         "box_small.png",
         {155, 43},
         {92.5f, 201},
         {145, 30},
         {19, 23},
         25,
         false,
         true,
         false},
        {"",
         {185, 221},
         "box_small.png",
         {155, 43},
         {92.5f, 201},
         {145, 30},
         {19, 23},
         25,
         false,
         true,
         false},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.type);
        ScrollItem* cell = ScrollItem::createScrollItem(7, record(c.type));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->itemId, 7);
        EXPECT_EQ(cell->getContentSize(), c.cell);
        EXPECT_EQ(cell->boxSprite->getSpriteFrameName(), c.frame);
        EXPECT_EQ(cell->itemTitle->getDimensions(), c.titleBox);
        EXPECT_EQ(cell->itemTitle->getPosition(), c.titlePosition);
        // The badge sits at the title's height, with the width of the title box as its x: (189,
        // 247) for "906" and (155, 201) for "908".
        EXPECT_EQ(cell->attentionSprite->getPosition(), Vec2(c.titleBox.width, c.titlePosition.y));
        EXPECT_EQ(cell->itemDesc->getDimensions(), c.descBox);
        EXPECT_EQ(cell->itemDesc->getPosition(), c.descOrigin);
        EXPECT_EQ(cell->itemDesc->getFontSize(), c.descSize);
        EXPECT_EQ(cell->titlePlate->isVisible(), c.plate);
        EXPECT_EQ(cell->itemValue->isVisible(), c.value);
        EXPECT_EQ(cell->itemFlag->isVisible(), c.flag);
        // Holds in each layout, even where the flag is hidden.
        EXPECT_EQ(cell->itemFlag->getPosition(), cell->itemIcon->getPosition());
    }
}

TEST_F(ScrollItemTest, IconsFitTheirPlaceAndPlacePicturesFillTheCell) {
    Utils* utils = Utils::sharedUtils();
    // These records come from the game's own data, so the test depends on items 611, 601 and 7 and
    // on their icons.
    ScrollItem* place = ScrollItem::createScrollItem(611, utils->getItem(611));
    ScrollItem* pack = ScrollItem::createScrollItem(601, utils->getItem(601));
    ScrollItem* fish = ScrollItem::createScrollItem(7, utils->getItem(7));
    ASSERT_TRUE(place && pack && fish);
    // A place's picture covers the cell from its lower left corner at its natural size, whereas
    // the other two icons are scaled into a box below.
    EXPECT_EQ(place->itemIcon->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(place->itemIcon->getPosition(), Vec2(0, 0));
    EXPECT_EQ(place->itemIcon->getScale(), 1);
    EXPECT_EQ(pack->itemIcon->getPosition(), Vec2(99, 90));
    EXPECT_EQ(fish->itemIcon->getPosition(), Vec2(92.5f, 90));
    for (ScrollItem* cell : {pack, fish}) {
        engine::Rect box = cell->itemIcon->getBoundingBox();
        EXPECT_LE(box.size.width, 145.01f);
        EXPECT_LE(box.size.height, 120.01f);
        // At least one side must reach its limit, so 145 by 60 or 90 by 120 would pass but an icon
        // smaller both ways would not. The 0.01 allows for float rounding.
        EXPECT_TRUE(std::abs(box.size.width - 145) < 0.01f ||
                    std::abs(box.size.height - 120) < 0.01f);
    }
}

TEST_F(ScrollItemTest, ActivatingAPlaceBringsItsSelectionFrameOverThePicture) {
    ScrollItem* cell = ScrollItem::createScrollItem(611, record("906"));
    ASSERT_NE(cell, nullptr);
    // Reads both z orders anew on each call, so the same lambda serves before and after activate.
    auto frameOnTop = [cell] {
        return cell->boxSprite->getLocalZOrder() > cell->itemIcon->getLocalZOrder();
    };
    EXPECT_FALSE(frameOnTop());
    cell->activate(1);
    EXPECT_TRUE(frameOnTop());
    // The active state is also kept as text in the record, next to the z order.
    EXPECT_EQ(cell->itemData.at("shop_item_active"), "1");
    cell->activate(0);
    EXPECT_FALSE(frameOnTop());
}

TEST_F(ScrollItemTest, AGalleryCardShowsItsBadgeOnlyForANewCatch) {
    struct Case {
        ItemRecord extra;
        bool badge;
    };
    // A missing count, "0" and a text that is no number all leave the badge hidden; only "1"
    // brings it out.
    const Case cases[] = {{{}, false},
                          {{{"shop_item_views", "0"}}, false},
                          {{{"shop_item_views", "x"}}, false},
                          {{{"shop_item_views", "1"}}, true}};
    for (const Case& c : cases) {
        ScrollItem* cell = ScrollItem::createScrollItem(3, record("908", c.extra));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->attentionSprite->isVisible(), c.badge);
    }
}

TEST_F(ScrollItemTest, AShopCellTakesNewTextsAndItsFlagPulsesEvenWhenEmpty) {
    ScrollItem* cell = ScrollItem::createScrollItem(601, record("901", {{"shop_item_flag", ""}}));
    ASSERT_NE(cell, nullptr);
    // The pulse is checked over time, so the cell has to be in the scene that the clock drives.
    scene->addChild(cell);
    EXPECT_EQ(cell->itemFlag->getString(), "");
    EXPECT_EQ(cell->itemFlag->getRotation(), -20);
    // One pulse takes 0.6 seconds: up to 1.2 in the first half and back to 1 in the second.
    seconds(0.3f);
    EXPECT_NEAR(cell->itemFlag->getScale(), 1.2f, 0.01f);
    seconds(0.3f);
    EXPECT_NEAR(cell->itemFlag->getScale(), 1.0f, 0.01f);

    // New texts go into the record first, and updateItem then carries them to the labels.
    cell->itemData["shop_item_desc"] = "1.000.000";
    cell->itemData["shop_item_flag"] = "Get x2!";
    cell->updateItem();
    EXPECT_EQ(cell->itemDesc->getString(), "1.000.000");
    EXPECT_EQ(cell->itemFlag->getString(), "Get x2!");
}

TEST_F(ScrollItemTest, MissingKeysReadEmptyAndCountAsZero) {
    ScrollItem* cell = ScrollItem::createScrollItem(1, {{"shop_item_type", "906"}});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text("shop_item_title"), "");
    // The record passed in held nothing but its type, yet by now the title has an entry, so asking
    // itemData whether a key exists does not tell whether the record came with it.
    EXPECT_EQ(cell->itemData.count("shop_item_title"), 1u);
    EXPECT_EQ(cell->number("shop_item_active"), 0);
    cell->itemData["shop_item_views"] = "abc";
    // A text that is no number reads as 0, like a missing one.
    EXPECT_EQ(cell->number("shop_item_views"), 0);
}

}  // namespace
