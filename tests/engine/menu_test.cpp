/*
 * Sends touches through the director's event dispatcher and checks which menu item is activated,
 * how it looks meanwhile, and what passes on to whatever lies behind. The fixture holds one item
 * in a menu, and behind it a listener that counts the touches reaching it, so a test can tell a
 * swallowed touch from one that fell through. A touch is a Began, perhaps some Moved, and an
 * Ended; the item is selected during the touch and its callback runs at the end, logging the
 * sender.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "tests/engine/CoreFixture.h"

using engine::Menu;
using engine::MenuItem;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// An item 100 × 50 centred at (200, 300); a catch-all listener behind everything.
class MenuTest : public CoreFixture {
  protected:
    void SetUp() override {
        CoreFixture::SetUp();
        behind = engine::Node::create();
        // The low z-order puts this node behind the menus, so its listener hears a touch only when
        // no menu has claimed it.
        scene->addChild(behind, -10);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            // Counted at Began only, so a whole tap adds one.
            ++heardBehind;
            return true;
        };
        director->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, behind);
        item = addItemMenu(scene, activations);
        // Menu::create makes the item its child, so the item's parent is the menu and the cast
        // holds.
        menu = static_cast<Menu*>(item->getParent());
    }

    // The callback keeps a reference to the log, which must outlive any tap on the item. The menus
    // made here share one z-order and their items one position, so items added to the same parent
    // overlap exactly.
    MenuItem* addItemMenu(engine::Node* parent, std::vector<engine::Ref*>& log) {
        MenuItem* made = MenuItem::create({100, 50}, [&log](engine::Ref* s) { log.push_back(s); });
        made->setPosition(200, 300);
        parent->addChild(Menu::create(made));
        return made;
    }

    void touch(TouchPhase phase, Vec2 at) {
        // The touch id is the same throughout, so successive phases belong to one finger.
        director->getEventDispatcher().dispatchTouch(phase, 1, at);
    }
    void tap(Vec2 at) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }

    engine::Node* behind = nullptr;
    int heardBehind = 0;
    std::vector<engine::Ref*> activations;
    MenuItem* item = nullptr;
    Menu* menu = nullptr;
};

}  // namespace

TEST_F(MenuTest, TapOnItemActivatesItAndIsSwallowed) {
    // Off centre but inside: the item spans 150 to 250 across and 275 to 325 up.
    touch(TouchPhase::Began, {230, 320});
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(item, menu->getTrackedItem());
    touch(TouchPhase::Ended, {230, 320});
    ASSERT_EQ(1u, activations.size());
    EXPECT_EQ(item, activations[0]);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(0, heardBehind);
}

TEST_F(MenuTest, TapsThatMissTheItemFallThrough) {
    tap({260, 300});  // just right of the item
    tap({200, 330});  // just above it
    EXPECT_TRUE(activations.empty());
    EXPECT_EQ(2, heardBehind);

    item->setEnabled(false);
    tap({200, 300});
    EXPECT_TRUE(activations.empty());
    EXPECT_EQ(3, heardBehind);

    item->setEnabled(true);
    // First the item alone is hidden, then the menu alone with the item visible again; either is
    // enough to let the tap through. With two misses and one tap on the disabled item, that makes
    // five heard behind.
    item->setVisible(false);
    tap({200, 300});
    menu->setVisible(false);
    item->setVisible(true);
    tap({200, 300});
    EXPECT_TRUE(activations.empty());
    EXPECT_EQ(5, heardBehind);
}

struct TouchPath {
    const char* what;
    std::vector<Vec2> points;  // began at the first, moved through the rest, ended at the last
    bool activates;
};

class MenuPathTest : public MenuTest, public ::testing::WithParamInterface<TouchPath> {};

TEST_P(MenuPathTest, ActivatesOnlyWhenTheTouchStartsAndEndsOnTheItem) {
    const auto& points = GetParam().points;
    touch(TouchPhase::Began, points.front());
    for (size_t i = 1; i < points.size(); ++i) touch(TouchPhase::Moved, points[i]);
    // While the finger is off the item it shows unselected.
    EXPECT_EQ(item->containsWorldPoint(points.back()) && menu->getTrackedItem(),
              item->isSelected());
    touch(TouchPhase::Ended, points.back());
    EXPECT_EQ(GetParam().activates ? 1u : 0u, activations.size());
}

// The item's right edge is at 250, so 240 is still on it and 320 is off. Leaving does not end the
// tracking, which is why coming back activates. Each path's label becomes part of the test's name,
// so labels must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Paths, MenuPathTest,
    ::testing::Values(TouchPath{"Still", {{200, 300}}, true},
                      TouchPath{"SmallWiggle", {{200, 300}, {240, 310}, {210, 290}}, true},
                      TouchPath{"LeavesTheItem", {{200, 300}, {320, 300}}, false},
                      TouchPath{"LeavesAndComesBack", {{200, 300}, {320, 300}, {210, 300}}, true},
                      TouchPath{"StartsOutside", {{320, 300}, {200, 300}}, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(MenuTest, FrontMostMenuTakesTheTap) {
    std::vector<engine::Ref*> frontActivations;
    // Same place and same z-order as the first menu, so being added later is what puts it in
    // front.
    MenuItem* front = addItemMenu(scene, frontActivations);
    tap({200, 300});
    EXPECT_TRUE(activations.empty());
    ASSERT_EQ(1u, frontActivations.size());
    EXPECT_EQ(front, frontActivations[0]);

    // Raising the first menu brings it to the front.
    menu->setLocalZOrder(5);
    tap({200, 300});
    EXPECT_EQ(1u, activations.size());
    EXPECT_EQ(1u, frontActivations.size());
    EXPECT_EQ(0, heardBehind);
}

TEST_F(MenuTest, ItemsInsideMovedAndScaledParentsAreHitWhereTheyAreDrawn) {
    auto* holder = engine::Node::create();
    holder->setPosition(1000, 0);
    holder->setScale(2);
    scene->addChild(holder);
    std::vector<engine::Ref*> held;
    addItemMenu(holder, held);
    tap({1400, 600});  // the item's centre, (200, 300) doubled, moved by (1000, 0)
    tap({1495, 600});  // inside: half the doubled width is 100
    tap({1505, 600});  // outside
    // The doubled item ends at 1000 + 2 × 250 = 1500 on the right, so the tap at 1495 hits and the
    // one at 1505 reaches the listener behind.
    EXPECT_EQ(2u, held.size());
    EXPECT_EQ(1, heardBehind);
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    // The menu leaves the scene while it is still handling the touch that led to this callback.
    // After that the test no longer uses menu or item, and the second tap has to reach the
    // listener behind.
    item->setCallback([this](engine::Ref* sender) {
        activations.push_back(sender);
        menu->removeFromParent();
    });
    tap({200, 300});
    frames(1);
    EXPECT_EQ(1u, activations.size());
    EXPECT_EQ(1u, scene->getChildrenCount());  // only the node behind remains
    tap({200, 300});
    EXPECT_EQ(1u, activations.size());
    EXPECT_EQ(1, heardBehind);
}

TEST_F(MenuTest, SpriteItemShowsTheImageOfItsState) {
    // The images differ in size so that the checks can tell which one gives the item its size: it
    // must be the normal one, 80 × 40.
    auto* normal = engine::LayerColor::create({255, 0, 0, 255}, 80, 40);
    auto* selected = engine::LayerColor::create({0, 255, 0, 255}, 10, 10);
    auto* disabled = engine::LayerColor::create({0, 0, 255, 255}, 10, 10);
    std::vector<engine::Ref*> log;
    auto* sprite = engine::MenuItemSprite::create(normal, selected, disabled,
                                                  [&](engine::Ref* s) { log.push_back(s); });
    ASSERT_TRUE(sprite);
    EXPECT_EQ(engine::Size(80, 40), sprite->getContentSize());
    EXPECT_EQ(sprite, normal->getParent());
    sprite->setPosition(500, 500);
    scene->addChild(Menu::create(sprite));

    auto shown = [&] {
        return std::vector<bool>{normal->isVisible(), selected->isVisible(), disabled->isVisible()};
    };
    EXPECT_EQ((std::vector<bool>{true, false, false}), shown());
    // This point is inside the 80 × 40 area around (500, 500) but outside a 10 × 10 image there,
    // so the item must keep its full touch area while the small selected image shows.
    touch(TouchPhase::Began, {530, 510});
    EXPECT_EQ((std::vector<bool>{false, true, false}), shown());
    touch(TouchPhase::Ended, {530, 510});
    EXPECT_EQ((std::vector<bool>{true, false, false}), shown());
    EXPECT_EQ(1u, log.size());

    sprite->setEnabled(false);
    EXPECT_EQ((std::vector<bool>{false, false, true}), shown());
    // The log stays at the one entry from the earlier tap, since a disabled item shows its image
    // but does not answer.
    tap({530, 510});
    EXPECT_EQ(1u, log.size());

    // Without selected and disabled images the normal one always shows.
    auto* plain = engine::MenuItemSprite::create(engine::LayerColor::create({}, 20, 20), nullptr,
                                                 [](engine::Ref*) {});
    // Selected and then disabled: neither state may hide the normal image when it has no image of
    // its own to show.
    plain->selected();
    plain->setEnabled(false);
    EXPECT_TRUE(plain->getNormalImage()->isVisible());
}
