/*
 * Shows the records of one category as cards in a scrolling two-column list under a row of tabs.
 * currentTab decides everything on the page: menuPressed changes it and calls refreshPage, which
 * updates the tab looks, empties the list, loads and sorts the records, and lays out the cards.
 * The sort has to come before the layout, because a record's index picks its column and row. The
 * scroll view must exist before the first refreshPage, which clears it.
 */
#include "screens/GalleryScene.h"

#include <algorithm>
#include <cstdlib>

#include "data/LocalizedString.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "widgets/BackgroundAnim.h"
#include "widgets/GameButton.h"
#include "widgets/ScreenMetrics.h"
#include "widgets/ScrollItem.h"

using namespace engine;

namespace {
constexpr float kTabDrop = 125;  // the tabs' centres below the safe top

struct TabText {
    int tab;
    const char* id;
    const char* english;
};
constexpr TabText kTabs[] = {{GalleryScene::kFishTab, "0231", "Fish"},
                             {GalleryScene::kBonusTab, "0232", "Bonus"},
                             {GalleryScene::kRubbishTab, "0233", "Rubbish"}};

int numberOf(const ItemRecord& record, const char* key) {
    // find is used because the record is const. A missing key counts as 0, as does text that is
    // not a number.
    auto found = record.find(key);
    return found == record.end() ? 0 : std::atoi(found->second.c_str());
}
}  // namespace

bool GalleryScene::init() {
    if (!Layer::init() || !addBackground(BackgroundAnim::kGallery) ||
        !addFrame("0230", "GALLERY", kCloseTag, [this] { menuPressed(closeButton, kCloseTag); }) ||
        !addTabs())
        return false;
    addScrollView();
    currentTab = kFishTab;
    refreshPage();
    listenForBackKey([this] { closeScreen(); });
    return true;
}

bool GalleryScene::addTabs() {
    Size win = screenSize();
    for (const TabText& text : kTabs) {
        // On a screen 640 wide the tab centres lie at 192, 320 and 448.
        Vec2 at(0.3f * win.width + 0.2f * win.width * float(text.tab - kFishTab),
                safeTop() - kTabDrop);
        // Each tab is two buttons at the same spot, one per look; showTabs decides which of them
        // is seen.
        for (int style : {GameButton::kTabSelected, GameButton::kTabPlain}) {
            GameButton* button =
                GameButton::createGameButton(style, LocalizedString(text.id, text.english), 30, "");
            if (!button) return false;
            int tab = text.tab;
            // The selected looks carry 21, 22 and 23, the plain ones 31, 32 and 33.
            button->setTag(style == GameButton::kTabSelected ? tab : tab + kPlainTabOffset);
            button->setPosition(at);
            button->setVisible(false);
            // Both looks report the tab itself, not their own tag, so pressing button 32 asks for
            // tab 22.
            button->setCallback([this, tab](Ref* sender) { menuPressed(sender, tab); });
            screenMenu->addChild(button);
            tabButtons.push_back(button);
        }
    }
    return true;
}

void GalleryScene::addScrollView() {
    Size win = screenSize();
    // The view stands on the screen's bottom edge and ends kListTopDrop below the safe top, which
    // keeps the cards clear of the tabs.
    scrollView = ScrollView::create(Size(win.width, safeTop() - kListTopDrop));
    scrollView->setAnchorPoint({0, 0});
    scrollView->setPosition(0, 0);
    scrollView->setBounceEnabled(true);
    scrollView->setTouchEnabled(true);
    scrollView->setScrollBarEnabled(true);
    addChild(scrollView);
}

void GalleryScene::refreshPage() {
    showTabs();
    items.clear();
    scrollView->removeAllChildren();
    loadItems();
    layOutCards();
}

// The yellow look of the chosen tab and the blue looks of the other two.
void GalleryScene::showTabs() {
    for (GameButton* button : tabButtons) {
        int tag = button->getTag();
        // With tab 22 chosen, buttons 22, 31 and 33 show, while 21, 23 and 32 are hidden.
        button->setVisible(tag == currentTab || (tag > 30 && tag != currentTab + kPlainTabOffset));
    }
}

void GalleryScene::loadItems() {
    Utils* utils = Utils::sharedUtils();
    // Tabs 21, 22 and 23 become kinds 1, 2 and 3, so the Tab values and ObjectKind must keep this
    // distance of 20.
    const KindStat& stat = statOf(utils->kindStats, static_cast<ObjectKind>(currentTab - 20));
    // A category's records have consecutive ids starting at firstId; a count of 0 leaves the page
    // empty.
    for (int i = 0; i < stat.count; ++i) items.push_back(utils->getItem(stat.firstId + i));
    std::sort(items.begin(), items.end(), compareFish);
}

// Two columns, records 0 and 1 in the top row; an odd last record sits alone on the left.
void GalleryScene::layOutCards() {
    Utils* utils = Utils::sharedUtils();
    float width = screenSize().width;
    float y = kFirstRow;
    // y grows upwards, so the walk starts with the last record at the bottom. With five records,
    // record 4 sits at 40, records 3 and 2 at 301, and records 1 and 0 at 562; y ends at 823, the
    // height of the content.
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        int id = numberOf(items[i], "shop_item_id");
        if (ScrollItem* card = ScrollItem::createScrollItem(id, items[i])) {
            card->setAnchorPoint({0.5f, 0});
            card->setPosition((i % 2 == 0 ? 0.33f : 0.66f) * width, y);
            scrollView->addChild(card);
        }
        // Adding 0 catches serves to read the count. The view is counted after the card is made,
        // so this showing's card is built from the earlier count.
        if (utils->incFishCatches(id, 0) > 0) utils->incFishGalleryViews(id, 1);
        // Going down through the indexes, the even one is the second of its row, so the next row
        // starts after it.
        if (i % 2 == 0) y += kRowStep;
    }
    scrollView->setInnerContainerSize(Size(scrollView->getContentSize().width, y));
    // Needs the new inner size set just above. The first records are at the top of the content.
    scrollView->jumpToTop();
}

void GalleryScene::menuPressed(Ref*, int tag) {
    if (!Utils::sharedUtils()->clickDelayer()) return;
    if (tag == kCloseTag) {
        closeScreen();
        return;
    }
    // Without this, pressing the open tab again would rebuild the page and count another view for
    // each caught object.
    if (tag == currentTab) return;
    Utils::sharedUtils()->playSound("sfx_push_button.mp3");
    currentTab = tag;
    refreshPage();
}

bool GalleryScene::compareFish(const ItemRecord& a, const ItemRecord& b) {
    // std::sort needs a strict comparison, so this must stay "less than". Records with equal keys
    // may come out in either order.
    return numberOf(a, "shop_item_sort") < numberOf(b, "shop_item_sort");
}

void GalleryScene::describe(PropertyList& out) const {
    out.emplace_back("tab", double(currentTab));
}
