/*
 * Pushes the map screen over a root scene, taps its cells and checks what comes of it: the stored
 * place, the events sent to the host, the alert and the scene stack. The upgrade steps and the
 * current place are written to the store and flushed before the screen is pushed. The helpers find
 * cells and the alert by walking child nodes, so they give a null pointer when nothing matches.
 */
#include <gtest/gtest.h>

#include "data/PersistedKeys.h"
#include "dialogs/GenericAlert.h"
#include "engine/KeyValueStore.h"
#include "engine/Menu.h"
#include "screens/MapScene.h"
#include "tests/screens/ScreenFixture.h"
#include "widgets/ScrollItem.h"

namespace {

class MapTest : public ScreenFixture {
  protected:
    // Matches on the id, kPlaceIdBase plus the place, so the order of the menu's children does not
    // matter.
    ScrollItem* cell(MapScene* map, int place) {
        for (engine::Node* child : map->screenMenu->getChildren())
            if (auto* item = dynamic_cast<ScrollItem*>(child))
                if (item->itemId == MapScene::kPlaceIdBase + place) return item;
        return nullptr;
    }
    GenericAlert* message(MapScene* map) {
        for (engine::Node* child : map->getChildren())
            if (auto* alert = dynamic_cast<GenericAlert*>(child)) return alert;
        return nullptr;
    }
    // Selection is read from draw order: the box lies above the icon in a selected cell. Equal
    // orders count as not selected.
    static bool selected(ScrollItem* cell) {
        return cell->boxSprite->getLocalZOrder() > cell->itemIcon->getLocalZOrder();
    }
    void setSteps(int length, int size) {
        writeKey(keys::lengthStep, length);
        writeKey(keys::sizeStep, size);
        flushKeys();
    }
};

TEST_F(MapTest, ListsTheThreePlacesWithTheCurrentOneSelected) {
    writeKey(keys::map, 2);
    flushKeys();
    Utils::purgeUtils();
    MapScene* map = push<MapScene>(2.0f);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->screenTitle->getString(), "MAPS");
    ASSERT_EQ(map->items.size(), 3u);
    float top = safeTop() - MapScene::kListDrop;
    // The cells are 247 high with a gap of 40, so place 1 sits at top, place 2 at top - 287 and
    // place 3 at top - 574.
    for (int place = 1; place <= 3; ++place) {
        ScrollItem* item = cell(map, place);
        ASSERT_TRUE(item) << place;
        EXPECT_EQ(selected(item), place == 2) << place;
        EXPECT_FLOAT_EQ(item->getPositionY(), top - float(place - 1) * (247 + 40)) << place;
    }
}

// Length step n gives 10 n + 40 meters; strength step n gives n + 1 per cast.
TEST_F(MapTest, APlaceOpensOnlyWhenTheLineIsLongAndStrongEnough) {
    struct Case {
        int lengthStep, sizeStep, place;
        bool open;
    };
    // Steps 16/14 give 10 * 16 + 40 = 200 m and 14 + 1 = 15 per cast. Steps 31/24 give 350 m and
    // 25, and place 3 stays shut when either one is a single step lower.
    const Case cases[] = {
        {1, 1, 1, true},                                            // a new game: 50 m, 2 per cast
        {1, 1, 2, false},   {1, 1, 3, false},   {16, 14, 2, true},  // exactly 200 m and 15
        {15, 14, 2, false},                                         // 190 m
        {16, 13, 2, false},  // long enough, one short in strength
        {31, 24, 3, true},  {31, 23, 3, false}, {30, 24, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.lengthStep << "/" << c.sizeStep << " place " << c.place);
        setSteps(c.lengthStep, c.sizeStep);
        // The stored place must differ from the tapped one: tapping the current place sends no
        // event, and the check for a non-empty list below would fail.
        writeKey(keys::map, c.place == 1 ? 2 : 1);
        flushKeys();
        Utils::purgeUtils();
        host.events.clear();
        MapScene* map = push<MapScene>(1.6f);
        ASSERT_TRUE(map);
        tap(cell(map, c.place));
        frames(1);
        ASSERT_FALSE(host.events.empty());
        EXPECT_EQ(host.events.back().first, c.open ? "MapChanged" : "MapFailed");
        EXPECT_EQ(host.events.back().second.at("value"), std::to_string(610 + c.place));
        EXPECT_EQ(readKey(keys::map), c.open ? c.place : (c.place == 1 ? 2 : 1));
        EXPECT_EQ(backAtRoot(), c.open);
        // A refused tap leaves the map on the stack, so it can still be searched for the alert. It
        // has to be popped here or the next case would not start from the root.
        if (!c.open) {
            GenericAlert* alert = message(map);
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->alertTitle->getString(), "Not Allowed!");
            EXPECT_EQ(alert->alertText->getString(), "Get more upgrades to unlock this map!");
            EXPECT_FALSE(selected(cell(map, c.place)));
            director->popScene();
            frames(2);
        }
        ASSERT_TRUE(backAtRoot());
    }
}

TEST_F(MapTest, AcceptingSendsTheUpgradeFiguresAndSelectsOnlyThatPlace) {
    setSteps(16, 14);
    writeKey(keys::coins, 777);
    writeKey(keys::numPlays, 12);
    flushKeys();
    Utils::purgeUtils();
    MapScene* map = push<MapScene>(1.6f);
    // An accepted tap closes the screen, and its cells are read after that. This reference keeps
    // them alive.
    engine::RefPtr<MapScene> keep(map);
    tap(cell(map, 2));
    ASSERT_EQ(host.events.size(), 1u);
    // The length and size sent are the resulting figures for steps 16 and 14, not the steps
    // themselves.
    EXPECT_EQ(host.events[0].second, (HostServices::Params{{"coins", "777"},
                                                           {"plays", "12"},
                                                           {"length", "200"},
                                                           {"size", "15"},
                                                           {"offline", "5"},
                                                           {"value", "612"}}));
    EXPECT_EQ(Utils::sharedUtils()->curMap, 2);
    EXPECT_TRUE(selected(cell(map, 2)));
    EXPECT_FALSE(selected(cell(map, 1)));
}

TEST_F(MapTest, RetappingTheCurrentPlaceClosesAndWritesNothing) {
    MapScene* map = push<MapScene>(1.6f);
    tap(cell(map, 1));
    frames(1);
    EXPECT_TRUE(host.events.empty());
    EXPECT_TRUE(backAtRoot());
    // -5 is the fallback passed to getInt and no place number, so getting it back shows that
    // nothing was stored under this name.
    EXPECT_EQ(engine::KeyValueStore::shared().getInt("saved_map", -5), -5);
}

}  // namespace
