/*
 * Turns one touch at a time into a tap on a menu item. The start of a touch picks the item and
 * stores it in tracked_, moves switch its selected state, and a lift over it activates it. An end,
 * a cancel, a scroll drag and leaving the scene all go through forgetTouch, so the item is
 * unselected when tracking stops.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/ScrollView.h"

namespace engine {

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        menu->release();
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    for (MenuItem* item : items) addChild(item);
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { touchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { touchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { forgetTouch(); };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_,
                                                                                         this);
    return true;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) {
    const auto& children = sortedChildren();
    // Where items overlap, the last in sorted order wins. Hidden or disabled items are passed
    // over, so one beneath them can take the touch.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint))
            return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    forgetTouch();
    if (!enabled_ || !isVisibleInTree()) return false;
    Vec2 location = touch->getLocation();
    MenuItem* item = itemAt(location);
    if (!item) return false;
    // Inside a scroll view only the visible part of the content is tappable, and the scroll
    // view behind must hear the touch too, to scroll on a drag.
    const ScrollView* scroller = ScrollView::enclosing(this);
    if (scroller && !scroller->containsWorldPoint(location)) return false;
    // Decided per touch: swallow when there is no scroll view or its touch is disabled, share
    // otherwise.
    listener_->setSwallowTouches(!scroller || !scroller->isTouchEnabled());
    tracked_ = item;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!tracked_) return;
    const ScrollView* scroller = ScrollView::enclosing(this);
    if (scroller && scroller->isDragTouch(*touch)) {
        forgetTouch();
        return;
    }
    // Sliding from item A to item B unselects A and leaves B alone; sliding back selects A again.
    bool over = itemAt(touch->getLocation()) == tracked_.get();
    if (over && !tracked_->isSelected()) tracked_->selected();
    if (!over && tracked_->isSelected()) tracked_->unselected();
}

void Menu::touchEnded(Touch* touch) {
    if (!tracked_) return;
    // forgetTouch clears tracked_, so this reference keeps the item for activate. Tracking ends
    // first because the callback may do anything, even remove this menu; no member is used after
    // it.
    RefPtr<MenuItem> item = tracked_;
    const ScrollView* scroller = ScrollView::enclosing(this);
    bool dragged = scroller && scroller->isDragTouch(*touch);
    bool over = itemAt(touch->getLocation()) == item.get();
    forgetTouch();
    if (over && !dragged) item->activate();
}

void Menu::forgetTouch() {
    if (tracked_) tracked_->unselected();
    tracked_ = nullptr;
}

void Menu::onExit() {
    forgetTouch();
    Layer::onExit();
}

}  // namespace engine
