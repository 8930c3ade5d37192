#pragma once
#include "data/Utils.h"
#include "engine/MenuItem.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One cell of the menu screens' lists, drawn from its own copy of an item record: a fishing
// place (map), a coin pack (shop) or, for any other type, a fish card (gallery). The type chosen
// at creation decides the layout for good. Tapping does nothing until the owner installs a
// callback.
class ScrollItem : public engine::MenuItem {
  public:
    static constexpr int kPlaceType = 906;
    static constexpr int kCoinPackType = 901;
    static constexpr int kFishType = 908;

    static ScrollItem* createScrollItem(int id, const ItemRecord& record);
    bool init(int id, const ItemRecord& record);
    const char* typeName() const override { return "ScrollItem"; }
    void describe(engine::PropertyList& out) const override;

    // Re-applies the record: selection frame (place), badge (fish), texts (coin pack).
    void updateItem();
    // Selects (1) or deselects (0) a place cell; changes only this cell's copy of the record.
    void activate(int active);
    // The tap, as for any menu item.
    using engine::MenuItem::activate;

    // A key of the copy; a missing key reads empty (and joins the copy).
    const std::string& text(const std::string& key);
    // A key's number; 0 for an empty or non-numeric text.
    int number(const std::string& key);

    int itemId = 0;
    int itemType = 0;
    ItemRecord itemData;
    engine::Sprite* boxSprite = nullptr;
    engine::Sprite* titlePlate = nullptr;
    engine::Sprite* itemIcon = nullptr;
    engine::Sprite* attentionSprite = nullptr;
    engine::Label* itemTitle = nullptr;
    engine::Label* itemDesc = nullptr;
    engine::Label* itemValue = nullptr;
    engine::Label* itemFlag = nullptr;

  private:
    // Only the factory's init builds a whole cell; the engine's bare init stays hidden.
    using engine::MenuItem::init;

    void addFrame();
    bool addTitle();
    void widenPlate();
    void addIcon();
    bool addDescription();
    bool addValueAndFlag();
};
