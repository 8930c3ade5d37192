/*
 * Builds one list cell from a record of strings, in a layout picked by the record's
 * shop_item_type. init stores the record, then adds the parts in a fixed order, because later
 * steps measure or copy positions from earlier ones. updateItem brings the changeable parts in
 * line with itemData: the stacking for a place, the badge for a fish card, the texts for a coin
 * pack. activate edits the record and calls it again; other edits to itemData show only after an
 * updateItem call.
 */
#include "widgets/ScrollItem.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "widgets/TextLabel.h"

using namespace engine;

namespace {

// The three layouts, by the record's type.
struct CellLayout {
    Size cell;
    const char* frame;
    Size titleBox;
    float titleDrop;  // title's top below the frame's top
    float descSize;
    Size descBox;
    TextHAlignment descAlignment;
    Vec2 descOrigin;
    float iconX;  // part of the width; 0: the picture fills the cell from its lower-left corner
    Vec2 valuePosition;
};

// addIcon goes by the type, so a place's iconX is not read, and its value label is hidden.
constexpr CellLayout kPlace{{406, 247}, "map_selection.png",  {189, 36}, 0, 25,
                            {364, 70},  TextHAlignment::LEFT, {32, 12},  0, {65, 36}};
constexpr CellLayout kCoinPack{{396, 221}, "box_main.png",         {367, 47}, 20,    50,
                               {177, 117}, TextHAlignment::CENTER, {197, 29}, 0.25f, {98, 36}};
constexpr CellLayout kFishCard{{185, 221}, "box_small.png",        {155, 43}, 20,   25,
                               {145, 30},  TextHAlignment::CENTER, {19, 23},  0.5f, {65, 36}};

constexpr float kWidestPlace = 330;  // the widest a place's plate stretches
constexpr float kIconY = 90;
constexpr Size kIconFit{145, 120};
constexpr Color4B kFlagGreen{0, 255, 0, 255};
// A selected place swaps its frame and picture between the first two levels; the plate, texts and
// flag stay above both.
constexpr int kFrameBelow = 1, kFrameAbove = 2, kPlateZ = 3, kTextZ = 4, kValueZ = 5;

// A type that is neither a place nor a coin pack gets the fish card's layout.
const CellLayout& layoutFor(int type) {
    if (type == ScrollItem::kPlaceType) return kPlace;
    if (type == ScrollItem::kCoinPackType) return kCoinPack;
    return kFishCard;
}

}  // namespace

ScrollItem* ScrollItem::createScrollItem(int id, const ItemRecord& record) {
    return createAutoreleased<ScrollItem>(id, record);
}

// A missing key is added with an empty string, so even a read can grow itemData.
const std::string& ScrollItem::text(const std::string& key) {
    return itemData[key];
}

// Missing, empty or non-numeric text gives 0, which reads as not selected and as no views.
int ScrollItem::number(const std::string& key) {
    return std::atoi(text(key).c_str());
}

// The type and the content size come first, since every later step picks its layout by the one and
// places children by the other. Returns false as soon as a label cannot be made.
bool ScrollItem::init(int id, const ItemRecord& record) {
    itemId = id;
    itemData = record;
    itemType = number("shop_item_type");
    setContentSize(layoutFor(itemType).cell);
    setAnchorPoint({0.5f, 0.5f});
    setEnabled(true);
    addFrame();
    if (!addTitle()) return false;
    addIcon();
    if (!addDescription() || !addValueAndFlag()) return false;
    updateItem();
    return true;
}

// Must run before addTitle, which measures boxSprite and may stretch titlePlate. The plate is made
// for every type but shown only for places.
void ScrollItem::addFrame() {
    const Size& cell = getContentSize();
    boxSprite = Sprite::createWithSpriteFrameName(layoutFor(itemType).frame);
    boxSprite->setAnchorPoint({0, 0});
    boxSprite->setPosition(0, 0);
    addChild(boxSprite, kFrameBelow);

    titlePlate = Sprite::createWithSpriteFrameName("button_title.png");
    titlePlate->setAnchorPoint({0.5f, 1});
    titlePlate->setPosition(cell.width / 2, cell.height);
    titlePlate->setVisible(itemType == kPlaceType);
    addChild(titlePlate, kPlateZ);
}

bool ScrollItem::addTitle() {
    const CellLayout& layout = layoutFor(itemType);
    TextStyle style;
    style.size = 30;
    style.box = layout.titleBox;
    style.anchor = {0.5f, 1};
    itemTitle = makeTextLabel(text("shop_item_title"), style);
    if (!itemTitle) return false;
    // The title hangs from the frame picture's own top, not the cell's: with a picture 221 high, a
    // coin pack's drop of 20 puts the title's top at 201.
    float frameHeight = boxSprite->getContentSize().height;
    itemTitle->setPosition(getContentSize().width / 2, frameHeight - layout.titleDrop);
    addChild(itemTitle, kTextZ);
    if (itemType == kPlaceType) widenPlate();

    attentionSprite = Sprite::createWithSpriteFrameName("button_attention.png");
    attentionSprite->setAnchorPoint({0.5f, 1});
    attentionSprite->setPosition(layout.titleBox.width, itemTitle->getPositionY());
    // Stays hidden until updateItem finds views above zero on a fish card.
    attentionSprite->setVisible(false);
    addChild(attentionSprite, kTextZ);
    return true;
}

// A place's name shows at its full size, as every other place's: a long one widens its box,
// and the plate stretches under it, as far as the frame leaves room.
void ScrollItem::widenPlate() {
    const Size box = itemTitle->getDimensions();
    // Lifting the box lets the label take its natural width, which is then measured. The old box
    // was copied first because it is still needed below.
    itemTitle->setDimensions(0, 0);
    const float needed = itemTitle->getContentSize().width;
    const float plate = titlePlate->getContentSize().width;
    // The plate keeps its margin around the box. With a box of 189 and a plate of 229 the margin
    // is 40, so the box may grow to 290: a name needing 250 gets 250 and a plate 290 wide, one
    // needing 310 is held at 290 and a plate of 330. A short name keeps 189 and a scale of 1. The
    // clamp needs a plate picture no wider than 330, or its bounds would cross.
    const float width = std::clamp(needed, box.width, kWidestPlace - (plate - box.width));
    itemTitle->setDimensions(width, box.height);
    if (plate > 0) titlePlate->setScaleX((width + plate - box.width) / plate);
}

void ScrollItem::addIcon() {
    const CellLayout& layout = layoutFor(itemType);
    itemIcon = Sprite::createWithSpriteFrameName(text("shop_item_icon"));
    if (itemType == kPlaceType) {
        itemIcon->setAnchorPoint({0, 0});
        itemIcon->setPosition(0, 0);
    } else {
        const Size& icon = itemIcon->getContentSize();
        // The smaller ratio keeps the whole picture inside the fit size without changing its
        // shape: 290 by 120 gives 0.5 and 1, so 0.5 is used. Small pictures are enlarged, and one
        // with no size keeps its scale instead of dividing by zero.
        if (icon.width > 0 && icon.height > 0)
            itemIcon->setScale(
                std::min(kIconFit.width / icon.width, kIconFit.height / icon.height));
        // A quarter of a coin pack's 396 is 99; half of a fish card's 185 is 92.5.
        itemIcon->setPosition(layout.iconX * getContentSize().width, kIconY);
    }
    addChild(itemIcon, kFrameAbove);
}

bool ScrollItem::addDescription() {
    const CellLayout& layout = layoutFor(itemType);
    TextStyle style;
    style.size = layout.descSize;
    style.box = layout.descBox;
    style.hAlignment = layout.descAlignment;
    style.anchor = {0, 0};
    itemDesc = makeTextLabel(text("shop_item_desc"), style);
    if (!itemDesc) return false;
    itemDesc->setPosition(layout.descOrigin);
    addChild(itemDesc, kTextZ);
    return true;
}

// Runs after addIcon, because the flag is laid over the icon's position.
bool ScrollItem::addValueAndFlag() {
    TextStyle value;
    value.size = 20;
    value.box = Size(110, 25);
    itemValue = makeTextLabel(text("shop_item_value"), value);
    if (!itemValue) return false;
    itemValue->setPosition(layoutFor(itemType).valuePosition);
    itemValue->setVisible(itemType != kPlaceType);
    addChild(itemValue, kValueZ);

    TextStyle flag;
    flag.size = 25;
    flag.box = Size(120, 120);
    flag.color = kFlagGreen;
    itemFlag = makeTextLabel(text("shop_item_flag"), flag);
    if (!itemFlag) return false;
    itemFlag->setRotation(-20);
    itemFlag->setPosition(itemIcon->getPosition());
    itemFlag->setVisible(itemType == kCoinPackType);
    // Only the shop's flag shows; a hidden one has nothing to pulse for.
    if (itemType == kCoinPackType) {
        // Each pulse takes 0.6 s and ends at scale 1, so the repeats join without a jump.
        itemFlag->runAction(RepeatForever::create(
            Sequence::create({ScaleTo::create(0.3f, 1.2f), ScaleTo::create(0.3f, 1.0f)})));
    }
    addChild(itemFlag, kValueZ);
    return true;
}

void ScrollItem::updateItem() {
    if (itemType == kPlaceType) {
        bool selected = number("shop_item_active") >= 1;
        // The selection frame shows over the place picture.
        boxSprite->setLocalZOrder(selected ? kFrameAbove : kFrameBelow);
        // Both orders change together; moving only the frame would leave the two on the same
        // level.
        itemIcon->setLocalZOrder(selected ? kFrameBelow : kFrameAbove);
    } else if (itemType == kFishType) {
        attentionSprite->setVisible(number("shop_item_views") > 0);
    } else if (itemType == kCoinPackType) {
        // Only these four texts are read again; a new icon or type in the record does not change a
        // cell already built.
        itemTitle->setString(text("shop_item_title"));
        itemDesc->setString(text("shop_item_desc"));
        itemFlag->setString(text("shop_item_flag"));
        itemValue->setString(text("shop_item_value"));
    }
}

// 1 or more means selected. The number is stored as text like the rest of the record, and only a
// place changes its look for it.
void ScrollItem::activate(int active) {
    itemData["shop_item_active"] = std::to_string(active);
    updateItem();
}

void ScrollItem::describe(PropertyList& out) const {
    MenuItem::describe(out);
    out.emplace_back("itemId", static_cast<double>(itemId));
    out.emplace_back("itemType", static_cast<double>(itemType));
    // Looks the key up with find because this method is const and text() may add an entry.
    auto active = itemData.find("shop_item_active");
    out.emplace_back("active", active != itemData.end() && std::atoi(active->second.c_str()) >= 1);
    out.emplace_back("badge", attentionSprite && attentionSprite->isVisible());
}
