/*
 * Checks the gallery's cards: which carry the badge of a new catch, when a view is counted, and
 * how they are sorted and placed. Catches, table counts and sort keys are set before the gallery
 * is pushed, because it builds its cards from them. Showing a tab counts a view for each caught
 * object in it, and the badge appears only while an object had no view before that showing. The
 * view counts are persisted, so they carry over from one opening to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/PersistedKeys.h"
#include "engine/ScrollView.h"
#include "screens/GalleryScene.h"
#include "tests/screens/ScreenFixture.h"
#include "widgets/GameButton.h"
#include "widgets/ScrollItem.h"

namespace {

constexpr int kTreasure = 36;  // the second treasure of the table

class GalleryTest : public ScreenFixture {
  protected:
    // Searches the cards of the tab now showing; null when the object has none there. Fetch the
    // card again after a change of tab, since the cards are then rebuilt.
    ScrollItem* card(GalleryScene* gallery, int id) {
        for (engine::Node* child : gallery->scrollView->getChildren())
            if (auto* item = dynamic_cast<ScrollItem*>(child))
                if (item->itemId == id) return item;
        return nullptr;
    }
    GameButton* tabButton(GalleryScene* gallery, int tag) {
        for (GameButton* button : gallery->tabButtons)
            if (button->getTag() == tag) return button;
        return nullptr;
    }
    // Each tab has two buttons and shows one of them: a tag in the twenties when selected, in the
    // thirties when not. With the fish tab open that gives 21, 32, 33, with the bonus tab 22, 31,
    // 33. Sorting keeps the order of the buttons out of the comparison.
    std::vector<int> visibleTabTags(GalleryScene* gallery) {
        std::vector<int> tags;
        for (GameButton* button : gallery->tabButtons)
            if (button->isVisible()) tags.push_back(button->getTag());
        std::sort(tags.begin(), tags.end());
        return tags;
    }
    int views(int id) { return readKey(keys::fishGalleryViews, id); }
};

TEST_F(GalleryTest, ANewCatchShowsItsBadgeOnTheFirstShowingOnly) {
    Utils::sharedUtils()->incFishCatches(7, 1);
    for (bool first : {true, false}) {
        SCOPED_TRACE(first);
        GalleryScene* gallery = push<GalleryScene>();
        ASSERT_TRUE(gallery);
        // The badge is decided by the count before this showing: 0 the first time, then 1. By the
        // time it is checked, the count has already gone up.
        EXPECT_EQ(card(gallery, 7)->attentionSprite->isVisible(), first);
        EXPECT_EQ(card(gallery, 7)->itemTitle->getString(), "17 M");
        // Never caught: a shadow, no badge, never counted.
        EXPECT_FALSE(card(gallery, 8)->attentionSprite->isVisible());
        EXPECT_EQ(card(gallery, 8)->itemTitle->getString(), "?");
        EXPECT_EQ(views(7), first ? 1 : 2);
        EXPECT_EQ(views(8), 0);
        // Closing in between makes the second pass build a new screen, so the missing badge there
        // comes from the stored count.
        tapAndWait(gallery->closeButton, 0.3f);
        ASSERT_TRUE(backAtRoot());
    }
}

TEST_F(GalleryTest, EachShowingOfATabCountsAViewOfItsCaughtObjects) {
    Utils::sharedUtils()->incFishCatches(kTreasure, 1);
    GalleryScene* gallery = push<GalleryScene>();
    EXPECT_EQ(gallery->currentTab, GalleryScene::kFishTab);
    EXPECT_EQ(visibleTabTags(gallery), (std::vector<int>{21, 32, 33}));
    // Opening the gallery shows the fish tab only, so a caught treasure is not counted yet.
    EXPECT_EQ(views(kTreasure), 0);

    tapAndWait(tabButton(gallery, 32));
    EXPECT_EQ(gallery->currentTab, GalleryScene::kBonusTab);
    EXPECT_EQ(visibleTabTags(gallery), (std::vector<int>{22, 31, 33}));
    EXPECT_TRUE(card(gallery, kTreasure)->attentionSprite->isVisible());
    EXPECT_EQ(views(kTreasure), 1);

    // The selected tab does nothing: no rebuild, no view.
    ScrollItem* before = card(gallery, kTreasure);
    tapAndWait(tabButton(gallery, 22));
    EXPECT_EQ(card(gallery, kTreasure), before);
    EXPECT_EQ(views(kTreasure), 1);

    // Leaving the tab and coming back is a second showing: the count reaches 2 and the badge is
    // gone.
    tapAndWait(tabButton(gallery, 31));
    tapAndWait(tabButton(gallery, 32));
    EXPECT_FALSE(card(gallery, kTreasure)->attentionSprite->isVisible());
    EXPECT_EQ(views(kTreasure), 2);
}

// Five treasures with their sort keys reversed: sorted, in two columns from the top, the odd
// last one alone on the left of the bottom row.
TEST_F(GalleryTest, CardsAreSortedIntoTwoColumnsFromTheTop) {
    Utils* utils = Utils::sharedUtils();
    // kindStats has no entry for the kind with value 0, hence the index of one less.
    KindStat& treasures = utils->kindStats[static_cast<size_t>(ObjectKind::Treasure) - 1];
    treasures.count = 5;
    // The first id gets key 100 and the fifth 96, so sorting has to turn the order of the ids
    // round.
    for (int i = 0; i < 5; ++i)
        const_cast<FishInfo*>(utils->getFishInfo(treasures.firstId + i))->sortKey = 100 - i;
    GalleryScene* gallery = push<GalleryScene>();
    tapAndWait(tabButton(gallery, 32));

    ASSERT_EQ(gallery->items.size(), 5u);
    // Five cards in two columns need three rows: 40 + 261 * 3 = 823.
    EXPECT_EQ(gallery->scrollView->getInnerContainerSize().height, 40 + 261 * 3);
    float w = screenSize().width;
    struct Place {
        int offset;  // from the first treasure id
        float x, y;
    };
    // Heights count from the bottom in steps of 261: 40, 301 and 562. The lowest keys, 96 and 97
    // at offsets 4 and 3, take the top row, and offset 0 with key 100 comes last.
    for (Place p : {Place{4, 0.33f * w, 562}, Place{3, 0.66f * w, 562}, Place{2, 0.33f * w, 301},
                    Place{1, 0.66f * w, 301}, Place{0, 0.33f * w, 40}}) {
        ScrollItem* item = card(gallery, treasures.firstId + p.offset);
        ASSERT_TRUE(item) << p.offset;
        EXPECT_EQ(item->getPosition(), engine::Vec2(p.x, p.y)) << p.offset;
    }
    // The top of the content shows first.
    const engine::Size& view = gallery->scrollView->getContentSize();
    // With 823 of content, this offset brings its top edge level with the top of the view.
    EXPECT_FLOAT_EQ(gallery->scrollView->getInnerContainerPosition().y, view.height - 823);
}

TEST_F(GalleryTest, AnEmptyCategoryLeavesAnEmptyListOfTheFirstRowsHeight) {
    Utils::sharedUtils()->kindStats[static_cast<size_t>(ObjectKind::Rubbish) - 1].count = 0;
    GalleryScene* gallery = push<GalleryScene>();
    tapAndWait(tabButton(gallery, 33));
    EXPECT_EQ(gallery->scrollView->getChildrenCount(), 0u);
    // The same formula with no rows: 40 + 261 * 0.
    EXPECT_EQ(gallery->scrollView->getInnerContainerSize().height, 40);
}

TEST(GallerySort, OrdersByTheNumericSortKey) {
    // As texts "10" would come before "9", so this pair shows that the keys are compared as
    // numbers. A record without a key sorts ahead of 9, and equal records answer false both ways,
    // as a sort needs.
    ItemRecord nine{{"shop_item_sort", "9"}}, ten{{"shop_item_sort", "10"}}, none;
    EXPECT_TRUE(GalleryScene::compareFish(nine, ten));
    EXPECT_FALSE(GalleryScene::compareFish(ten, nine));
    EXPECT_FALSE(GalleryScene::compareFish(nine, nine));
    EXPECT_TRUE(GalleryScene::compareFish(none, nine));
}

}  // namespace
