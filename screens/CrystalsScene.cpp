/*
 * Sells the coin packs: it lists them, takes a tap on one to the store and celebrates the coins
 * when they arrive. init builds the frame and the balance box, takes over as the bridge's delegate
 * and starts the listeners before refreshPage fills the menu with pack cells. A tap runs through
 * itemPressed to iapStart, and the result comes back later as an event, not as a return value. The
 * delegate it replaced goes back in closePage or, failing that, in cleanup.
 */
#include "screens/CrystalsScene.h"

#include <cstdlib>
#include <map>
#include <string>

#include "data/LocalizedString.h"
#include "data/PersistedKeys.h"
#include "data/TextPattern.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Menu.h"
#include "host/WrapperX.h"
#include "widgets/BackgroundAnim.h"
#include "widgets/CrystalsAnim.h"
#include "widgets/CrystalsBox.h"
#include "widgets/ScreenMetrics.h"
#include "widgets/ScrollItem.h"
#include "widgets/StackedList.h"

using namespace engine;

namespace {
// Below kBurstZ (99), so the coin burst is drawn over the packs and the balance.
constexpr int kMenuZ = 1;
}  // namespace

bool CrystalsScene::init() {
    if (!Layer::init() || !addBackground(BackgroundAnim::kShop) ||
        !addFrame("0130", "SHOP", kCloseTag, [this] { closePage(); }) || !addCoinBox())
        return false;
    reorderChild(screenMenu, kMenuZ);
    WrapperX* bridge = WrapperX::sharedWrapperX();
    // Read before the next line overwrites it; giveDelegateBack has no other record of the former
    // delegate.
    previousDelegate_ = bridge->delegate.get();
    bridge->delegate = this;
    listenForBackKey([this] { closePage(); });
    listenForPurchases();
    refreshPage();
    return true;
}

bool CrystalsScene::addCoinBox() {
    coinBox = CrystalsBox::createCrystalsBox(false);
    if (!coinBox) return false;
    // Anchored at its top centre, so the y set next is the box's top edge.
    coinBox->setAnchorPoint({0.5f, 1});
    coinBox->setPosition(screenSize().width / 2, safeTop() - kBoxDrop);
    coinBox->setEnabled(false);
    screenMenu->addChild(coinBox);
    return true;
}

void CrystalsScene::listenForPurchases() {
    EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    events.addCustomEventListener(
        "notif_iap_completed", [this](EventCustom*) { iapCompleted(); }, this);
    // Both outcomes run iapFailed, whose body is empty, so the page stays as it was.
    for (const char* name : {"notif_iap_failed", "notif_iap_canceled"})
        events.addCustomEventListener(
            name, [this](EventCustom*) { iapFailed(); }, this);
}

void CrystalsScene::refreshPage() {
    // Collected first, because removing a cell changes the child list being walked. Only
    // ScrollItems go; the close button and the balance box share this menu and must stay.
    std::vector<Node*> old;
    for (Node* child : screenMenu->getChildren())
        if (dynamic_cast<ScrollItem*>(child)) old.push_back(child);
    for (Node* cell : old) cell->removeFromParent();

    items.clear();
    for (int i = 0; i < kPackCount; ++i)
        items.push_back(Utils::sharedUtils()->getItem(kFirstPackId + i));
    std::vector<MenuItem*> cells;
    for (ItemRecord& record : items) {
        const int id = std::atoi(record["shop_item_id"].c_str());
        ScrollItem* cell = ScrollItem::createScrollItem(id, record);
        // A pack whose cell can't be built is left out, and the others are still placed.
        if (!cell) continue;
        cell->setCallback([this, cell, id](Ref*) { itemPressed(cell, id); });
        cells.push_back(cell);
    }
    placeStacked(cells, screenMenu, screenSize(), safeTop() - kListDrop);
}

void CrystalsScene::itemPressed(ScrollItem* cell, int) {
    Utils* utils = Utils::sharedUtils();
    if (!cell || !utils->clickDelayer()) return;
    const std::string product = cell->text("shop_item_iap");
    // Checked before the sound and the event, so a second tap on a pack whose purchase is running
    // has no effect.
    if (utils->iapBusy(product)) return;
    utils->playSound("sfx_push_button.mp3");
    const std::map<std::string, std::string> params = {
        {"coins", std::to_string(utils->coins)},
        {"value", cell->text("shop_item_value")},
        {"inapp", product},
    };
    utils->sendFlurry("CrystalsBuy", params);
    if (!utils->iapStart(product)) utils->sendFlurry("CrystalsBuyFailed", params);
}

void CrystalsScene::iapCompleted() {
    const int amount = readKey(keys::lastPurchaseAmount);
    // Without a positive amount nothing is shown, and the balance box isn't refreshed either.
    if (amount <= 0) return;
    coinBox->updateCrystalsBox();
    const std::string text =
        fillPlaceholders(LocalizedString("0134", "+%d Coins!"), {std::to_string(amount)});
    if (CrystalsAnim* burst = CrystalsAnim::createCrystalsAnim(text, amount, false))
        addChild(burst, kBurstZ);
    // After the first purchase the packs lose their doubled offer.
    if (readKey(keys::numPurchases) <= 1) refreshPage();
}

void CrystalsScene::closePage() {
    if (isClosing() || !Utils::sharedUtils()->clickDelayer()) return;
    Utils::sharedUtils()->sendFlurry("CrystalsBack",
                                     {{"coins", std::to_string(Utils::sharedUtils()->coins)}});
    giveDelegateBack();
    closeScreen();
}

void CrystalsScene::cleanup() {
    giveDelegateBack();
    MenuScreen::cleanup();
}

void CrystalsScene::giveDelegateBack() {
    WrapperX* bridge = WrapperX::sharedWrapperX();
    // Acts only while this screen is still the delegate, so one set later isn't overwritten and a
    // second call changes nothing.
    if (bridge->delegate.get() == this) bridge->delegate = previousDelegate_.get();
}
