#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/Utils.h"
#include "screens/MenuScreen.h"

class ScrollItem;

// The choice of fishing place: the three places as map cells, each chosen only when the line's
// length and strength reach the place's minimums. A choice is stored and closes the screen; the
// fishing screen rebuilds itself for a new place when it shows again.
class MapScene : public MenuScreen {
  public:
    static constexpr int kCloseTag = 99;
    static constexpr int kPlaceIdBase = 610;  // place n is item 610 + n
    static constexpr int kPlaceCount = 3;
    static constexpr float kListDrop = 160;  // the list's top line below the safe top

    static engine::Scene* createScene() { return createMenuScene<MapScene>(); }
    bool init() override;
    const char* typeName() const override { return "MapScene"; }

    void refreshPage();
    // The close button (99) and every place cell (its item id).
    void menuPressed(engine::Ref* sender, int tag);

    std::vector<ItemRecord> items;

  private:
    void choosePlace(ScrollItem* cell, int tag);
    std::map<std::string, std::string> eventParams(int tag) const;
};
