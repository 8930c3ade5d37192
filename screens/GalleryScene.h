#pragma once
#include <vector>

#include "data/Utils.h"
#include "screens/MenuScreen.h"

namespace engine {
class ScrollView;
}
class GameButton;

// The photo album: every object of one category as a card, caught ones with their picture and
// facts, the others as a shadow. Three tabs switch between fish, treasures and rubbish. Showing
// a caught object counts a gallery view, which ends its "new" badge from the next showing on.
class GalleryScene : public MenuScreen {
  public:
    static constexpr int kCloseTag = 99;
    enum Tab { kFishTab = 21, kBonusTab = 22, kRubbishTab = 23 };
    static constexpr int kPlainTabOffset = 10;  // the blue look of a tab carries tab + 10
    static constexpr float kRowStep = 261;      // a card is 221 high
    static constexpr float kFirstRow = 40;
    static constexpr float kListTopDrop = 199;  // the scroll view's top below the safe top

    static engine::Scene* createScene() { return createMenuScene<GalleryScene>(); }
    bool init() override;
    const char* typeName() const override { return "GalleryScene"; }
    void describe(engine::PropertyList& out) const override;

    void refreshPage();
    // The close button (99) and the tabs (21 to 23).
    void menuPressed(engine::Ref* sender, int tag);
    // Ascending gallery sort key.
    static bool compareFish(const ItemRecord& a, const ItemRecord& b);

    int currentTab = kFishTab;
    std::vector<ItemRecord> items;
    engine::ScrollView* scrollView = nullptr;
    std::vector<GameButton*> tabButtons;

  private:
    bool addTabs();
    void addScrollView();
    void showTabs();
    void loadItems();
    void layOutCards();
};
