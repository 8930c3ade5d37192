/*
 * Checks the shared Utils object: its defaults on an empty store, its rebuilding from stored
 * progress after a purge, and the per-fish counters. Values kept in the store survive a restart,
 * while plain fields such as lastClickTime return to their defaults.
 */
#include <gtest/gtest.h>

#include "data/Utils.h"
#include "engine/KeyValueStore.h"
#include "tests/data/FreshInstall.h"

namespace {

engine::KeyValueStore& store() {
    return engine::KeyValueStore::shared();
}

using UtilsTest = FreshInstall;

TEST_F(UtilsTest, FreshInstallationStartsFromTheDefaults) {
    Utils* utils = Utils::sharedUtils();
    EXPECT_EQ(utils->coins, 0);
    EXPECT_EQ(utils->mega, 0);
    EXPECT_EQ(utils->curMap, 1);
    EXPECT_FALSE(utils->needsRebuild);
    EXPECT_EQ(utils->bgSoundId, 0);
    EXPECT_EQ(utils->lastClickTime, 0.0);
    EXPECT_TRUE(utils->language.empty());
    EXPECT_TRUE(utils->products.empty());
    for (int kind = 1; kind <= 3; ++kind) EXPECT_EQ(utils->getCurStep(kind), 1) << kind;
    EXPECT_EQ(utils->getStepVal(1, 0, 0), 50);
    EXPECT_EQ(utils->getStepVal(2, 0, 0), 2);
    EXPECT_EQ(utils->getStepVal(3, 0, 0), 5);
    // The -7 is the fallback value, so getting it back shows that the key is absent: building
    // Utils must not settle the language.
    EXPECT_EQ(store().getInt("saved_language", -7), -7) << "nothing stored before a text lookup";
}

TEST_F(UtilsTest, SharedInstanceIsRebuiltFromTheStoreAfterPurge) {
    Utils* first = Utils::sharedUtils();
    EXPECT_EQ(Utils::sharedUtils(), first);
    EXPECT_EQ(first->fishInfo.size(), 11u);

    store().setInt("saved_coins", 123456);
    store().setInt("saved_mega", 4);
    store().setInt("saved_map", 3);
    // The flush lets the values survive restartStore(), and the purge comes last so that the next
    // sharedUtils() builds from the reopened store. The first pointer is not used after the purge.
    store().flush();
    first->needsRebuild = true;
    first->lastClickTime = 5.0;
    restartStore();
    Utils::purgeUtils();

    Utils* second = Utils::sharedUtils();
    EXPECT_EQ(second->coins, 123456);
    EXPECT_EQ(second->mega, 4);
    EXPECT_EQ(second->curMap, 3);
    EXPECT_FALSE(second->needsRebuild);
    EXPECT_EQ(second->lastClickTime, 0.0);
    // Still 11, so a rebuild does not append a second set of fish.
    EXPECT_EQ(second->fishInfo.size(), 11u);
}

TEST_F(UtilsTest, PerFishCountersUseZeroPaddedKeys) {
    struct Case {
        int id;
        const char* catches;
        const char* views;
    };
    // Ids are padded to at least two digits and not cut: 5 becomes 05, while 100 stays 100.
    const Case cases[] = {
        {5, "saved_num_fish_catches_05", "saved_gallery_view_fish_05"},
        {7, "saved_num_fish_catches_07", "saved_gallery_view_fish_07"},
        {40, "saved_num_fish_catches_40", "saved_gallery_view_fish_40"},
        {100, "saved_num_fish_catches_100", "saved_gallery_view_fish_100"},
    };
    Utils* utils = Utils::sharedUtils();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(utils->incFishCatches(c.id, 0), 0);
        EXPECT_FALSE(store().has(c.catches)) << "a read writes nothing";
        EXPECT_EQ(utils->incFishCatches(c.id, 1), 1);
        EXPECT_EQ(utils->incFishCatches(c.id, 2), 3);
        // Views count apart from catches: this returns 1 although the catches already stand at 3.
        EXPECT_EQ(utils->incFishGalleryViews(c.id, 1), 1);
        restartStore();
        EXPECT_EQ(store().getInt(c.catches, -1), 3) << "flushed to the file";
        EXPECT_EQ(store().getInt(c.views, -1), 1);
    }
}

}  // namespace
