/*
 * Lists the fishing places and lets the player switch between them. init loads the records in
 * place order and refreshPage makes a cell for each, marking the current one. Presses and the back
 * key all go through menuPressed, which closes the screen or passes a place cell to choosePlace.
 * That method checks the upgrades, then either shows a message and stays open, or stores the new
 * place and closes.
 */
#include "screens/MapScene.h"

#include <cstdlib>
#include <string>

#include "data/LocalizedString.h"
#include "data/PersistedKeys.h"
#include "dialogs/GenericAlert.h"
#include "engine/Menu.h"
#include "widgets/BackgroundAnim.h"
#include "widgets/ScreenMetrics.h"
#include "widgets/ScrollItem.h"
#include "widgets/StackedList.h"

using namespace engine;

namespace {
constexpr int kMessageZ = 99;

// A place opens once the line is long enough and then strong enough; equal values pass.
bool placeOpen(ScrollItem& cell, int length, int strength) {
    // For a place that asks for length 50 and size 3, exactly 50 and 3 are enough, while 49 and 3
    // are not.
    return length >= cell.number("shop_item_length") && strength >= cell.number("shop_item_size");
}
}  // namespace

bool MapScene::init() {
    if (!Layer::init() || !addBackground(BackgroundAnim::kMap) ||
        !addFrame("0240", "MAPS", kCloseTag, [this] { menuPressed(closeButton, kCloseTag); }))
        return false;
    items.clear();
    // Places count from 1, so the record of place n sits at items[n - 1]; refreshPage relies on
    // this.
    for (int place = 1; place <= kPlaceCount; ++place)
        items.push_back(Utils::sharedUtils()->getItem(kPlaceIdBase + place));
    refreshPage();
    // There is no sender to pass, and the close branch does not need one.
    listenForBackKey([this] { menuPressed(nullptr, kCloseTag); });
    return true;
}

void MapScene::refreshPage() {
    std::vector<MenuItem*> cells;
    int current = Utils::sharedUtils()->curMap;
    for (size_t i = 0; i < items.size(); ++i) {
        int id = std::atoi(items[i]["shop_item_id"].c_str());
        ScrollItem* cell = ScrollItem::createScrollItem(id, items[i]);
        if (!cell) continue;
        // The record's id is the tag that choosePlace later turns back into a place number.
        cell->setCallback([this, id](Ref* sender) { menuPressed(sender, id); });
        // curMap counts from 1 and i from 0, hence the + 1.
        if (current == static_cast<int>(i) + 1) cell->activate(1);
        cells.push_back(cell);
    }
    placeStacked(cells, screenMenu, screenSize(), safeTop() - kListDrop);
}

void MapScene::menuPressed(Ref* sender, int tag) {
    // Comes before the tag is looked at, so it holds back closing as well as choosing.
    if (!Utils::sharedUtils()->clickDelayer()) return;
    if (tag == kCloseTag) {
        closeScreen();
        return;
    }
    // A sender that is not a place cell, or is null, is ignored.
    if (auto* cell = dynamic_cast<ScrollItem*>(sender)) choosePlace(cell, tag);
}

std::map<std::string, std::string> MapScene::eventParams(int tag) const {
    Utils* utils = Utils::sharedUtils();
    return {
        {"coins", std::to_string(utils->coins)},
        {"plays", std::to_string(readKey(keys::numPlays))},
        {"length", std::to_string(utils->getStepVal(kLengthUpgrade, 0, 0))},
        {"size", std::to_string(utils->getStepVal(kStrengthUpgrade, 0, 0))},
        {"offline", std::to_string(utils->getStepVal(kOfflineUpgrade, 0, 0))},
        {"value", std::to_string(tag)},
    };
}

void MapScene::choosePlace(ScrollItem* cell, int tag) {
    Utils* utils = Utils::sharedUtils();
    std::map<std::string, std::string> params = eventParams(tag);
    if (!placeOpen(*cell, utils->getStepVal(kLengthUpgrade, 0, 0),
                   utils->getStepVal(kStrengthUpgrade, 0, 0))) {
        utils->sendFlurry("MapFailed", params);
        // The refusal leaves curMap and the screen as they are. If the alert cannot be made, just
        // the event is sent.
        if (GenericAlert* alert = GenericAlert::createGenericAlert(
                LocalizedString("0176", "Not Allowed!"),
                LocalizedString("0245", "Get more upgrades to unlock this map!"),
                LocalizedString("0138", "OK")))
            addChild(alert, kMessageZ);
        return;
    }
    // The cast skips the menu's other children. Each place cell is set to 1 or 0, so the old mark
    // goes as the new one appears.
    for (Node* child : screenMenu->getChildren()) {
        auto* place = dynamic_cast<ScrollItem*>(child);
        if (place && place->itemType == ScrollItem::kPlaceType)
            place->activate(place->itemId == tag ? 1 : 0);
    }
    utils->playSound("sfx_push_button.mp3");
    // Subtracting the base gives the place number. Choosing the current place again stores nothing
    // and sends no event, but still closes the screen.
    if (tag - kPlaceIdBase != utils->curMap) {
        utils->sendFlurry("MapChanged", params);
        utils->curMap = tag - kPlaceIdBase;
        // The running value and the stored key change together, and the flush follows before the
        // screen closes.
        writeKey(keys::map, utils->curMap);
        flushKeys();
    }
    closeScreen();
}
