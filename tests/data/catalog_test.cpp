/*
 * Checks the records Utils builds for an item id: fish, coin packs, places and ids that are none
 * of these. A record maps field names to text, so numbers are compared as strings, and comparing a
 * whole record also fails on a field too many. The tests change what a record depends on, such as
 * catches, the stored purchase count or the reported products, and ask the same Utils instance
 * again, so these must be read when the record is built.
 */
#include <gtest/gtest.h>

#include <climits>

#include "data/LocalizedString.h"
#include "data/Utils.h"
#include "engine/KeyValueStore.h"
#include "tests/data/FreshInstall.h"

namespace {

engine::KeyValueStore& store() {
    return engine::KeyValueStore::shared();
}

using CatalogTest = FreshInstall;

// Title, price and picture stay hidden until the first catch. shop_item_views goes from 0 to 1
// with one catch and back to 0 with one gallery view, so it tells of catches not yet looked at and
// is no total of views.
TEST_F(CatalogTest, FishRecordFollowsCatchesAndGalleryViews) {
    Utils* utils = Utils::sharedUtils();
    const ItemRecord uncaught = utils->getItem(7);
    EXPECT_EQ(uncaught, (ItemRecord{{"shop_item_id", "7"},
                                    {"shop_item_title", "?"},
                                    {"shop_item_icon", "fish07_0_shadow.png"},
                                    {"shop_item_desc", ""},
                                    {"shop_item_sort", "107"},
                                    {"shop_item_views", "0"},
                                    {"shop_item_type", "908"}}));

    utils->incFishCatches(7, 1);
    const ItemRecord caught = utils->getItem(7);
    EXPECT_EQ(caught.at("shop_item_title"), "17 M");
    EXPECT_EQ(caught.at("shop_item_icon"), "fish07_0.png");
    EXPECT_EQ(caught.at("shop_item_desc"), "$ 300");
    EXPECT_EQ(caught.at("shop_item_views"), "1") << "a new catch";

    utils->incFishGalleryViews(7, 1);
    EXPECT_EQ(utils->getItem(7).at("shop_item_views"), "0");
}

TEST_F(CatalogTest, CoinPacksOfferDoubleCoinsUntilTheFirstPurchase) {
    Utils* utils = Utils::sharedUtils();
    const ItemRecord fresh = utils->getItem(601);
    EXPECT_EQ(fresh, (ItemRecord{{"shop_item_id", "601"},
                                 {"shop_item_iap", "com.zentavo.kvrfishing.c01b"},
                                 {"shop_item_icon", "button_offline.png"},
                                 {"shop_item_value", "1000000"},
                                 {"shop_item_title", "Buy 1000000 coins"},
                                 {"shop_item_flag", "Get x2!"},
                                 {"shop_item_cost", "€ 0.99"},
                                 {"shop_item_desc", "€ 0.99"},
                                 {"shop_item_type", "901"}}));
    EXPECT_EQ(utils->getItem(603).at("shop_item_value"), "7000000");

    store().setInt("saved_num_purchases", 1);
    store().flush();
    // Two reports of one product with different prices: pack 602 must show the first, while pack
    // 601, whose product is not in the list, keeps its default price text.
    utils->products.push_back({"com.zentavo.kvrfishing.c02", "", "", "", "1,99 €", 1.99f});
    utils->products.push_back({"com.zentavo.kvrfishing.c02", "", "", "", "later", 9.0f});
    const ItemRecord afterPurchase = utils->getItem(601);
    EXPECT_EQ(afterPurchase.at("shop_item_iap"), "com.zentavo.kvrfishing.c01");
    EXPECT_EQ(afterPurchase.at("shop_item_value"), "500000");
    EXPECT_EQ(afterPurchase.at("shop_item_flag"), "");
    EXPECT_EQ(afterPurchase.at("shop_item_cost"), "€ 0.99") << "c01 was never reported";
    const ItemRecord reported = utils->getItem(602);
    EXPECT_EQ(reported.at("shop_item_value"), "1500000");
    EXPECT_EQ(reported.at("shop_item_cost"), "1,99 €") << "the first report counts";
    EXPECT_EQ(reported.at("shop_item_desc"), "1,99 €");
}

// Product and value switch together, and only at a count of exactly 0: for pack 602, 0 gives c02b
// and 3000000, while -1 gives c02 and 1500000. The flag follows its own rule and is empty from 1
// up.
TEST_F(CatalogTest, OnlyNoPurchaseYetOffersTheDoubledProduct) {
    struct Case {
        int purchases;
        const char* product;
        const char* value;
        const char* flag;
    };
    // A count below 0 is not a pending first purchase, though the badge shows for it.
    const Case cases[] = {
        {0, "com.zentavo.kvrfishing.c02b", "3000000", "Get x2!"},
        {-1, "com.zentavo.kvrfishing.c02", "1500000", "Get x2!"},
        {INT_MIN, "com.zentavo.kvrfishing.c02", "1500000", "Get x2!"},
        {1, "com.zentavo.kvrfishing.c02", "1500000", ""},
        {7, "com.zentavo.kvrfishing.c02", "1500000", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purchases);
        store().setInt("saved_num_purchases", c.purchases);
        store().flush();
        const ItemRecord pack = Utils::sharedUtils()->getItem(602);
        EXPECT_EQ(pack.at("shop_item_iap"), c.product);
        EXPECT_EQ(pack.at("shop_item_value"), c.value);
        EXPECT_EQ(pack.at("shop_item_flag"), c.flag);
    }
}

TEST_F(CatalogTest, PlacesCarryTheirRequirements) {
    struct Case {
        int id;
        const char* icon;
        const char* title;
        const char* length;
        const char* size;
        const char* desc;
    };
    const Case cases[] = {
        {611, "map1.png", "San Francisco", "50", "2", "Min. Length: 50 m\nMin. Size: 2"},
        {612, "map2.png", "China", "200", "15", "Min. Length: 200 m\nMin. Size: 15"},
        {613, "map3.png", "Arctic", "350", "25", "Min. Length: 350 m\nMin. Size: 25"},
    };
    for (const Case& c : cases) {
        const ItemRecord place = Utils::sharedUtils()->getItem(c.id);
        // The required length shows up three times, as value, as length and inside the
        // description: for 611 that is 50, 50 and "Min. Length: 50 m".
        EXPECT_EQ(place, (ItemRecord{{"shop_item_id", std::to_string(c.id)},
                                     {"shop_item_icon", c.icon},
                                     {"shop_item_value", c.length},
                                     {"shop_item_title", c.title},
                                     {"shop_item_flag", ""},
                                     {"shop_item_length", c.length},
                                     {"shop_item_size", c.size},
                                     {"shop_item_desc", c.desc},
                                     {"shop_item_type", "906"}}));
    }
}

// Ids next to the known ranges catch a bound that is off by one: 600 and 604 enclose the packs 601
// to 603, 610 and 614 the places 611 to 613. An unknown id still gives a record with one field,
// not an empty one.
TEST_F(CatalogTest, IdsOutsideTheCatalogHoldOnlyTheirId) {
    Utils* utils = Utils::sharedUtils();
    // 8 and 99 are fish ids the table lacks; 0 also matches no row though blank table lines
    // yield rows with id 0.
    for (int id : {0, -3, 8, 99, 100, 600, 604, 605, 610, 614, 999}) {
        EXPECT_EQ(utils->getItem(id), (ItemRecord{{"shop_item_id", std::to_string(id)}})) << id;
    }
}

TEST_F(CatalogTest, TranslatedPatternsAreFilledWithoutPrintf) {
    // The Italian fixture's pattern carries placeholders beyond the one value given.
    ForceLanguage(3);
    // Only the value is filled in; the %s, %n and %x after it come out as plain text. printf would
    // fetch arguments for them that were never passed, and %n would even write through one.
    EXPECT_EQ(Utils::sharedUtils()->getItem(601).at("shop_item_title"),
              "1000000 monete %s %n %x 100%");
}

}  // namespace
