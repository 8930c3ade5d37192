/*
 * Builds the record of strings that describes an item, looked up by id. Utils::getItem picks a
 * filler by id range: fish 1 to 99, coin packs 601 to 603, fishing places 611 to 613. Fish and
 * pack records also depend on the player's stored progress, so a record shows the state at the
 * time of the call. An id that matches nothing gives a record holding only shop_item_id.
 */
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "data/LocalizedString.h"
#include "data/PersistedKeys.h"
#include "data/TextPattern.h"
#include "data/Utils.h"

namespace {

constexpr int kFirstFishId = 1;
constexpr int kLastFishId = 99;
constexpr int kFirstPackId = 601;
constexpr int kLastPackId = 603;
constexpr int kFirstPlaceId = 611;
constexpr int kLastPlaceId = 613;

struct Pack {
    const char* firstPurchaseProduct;  // double coins, offered until the first purchase
    const char* product;
};
// Position follows the id, so pack 602 is entry 1; reordering the entries would pair ids with the
// wrong products.
constexpr std::array<Pack, 3> kPacks = {{
    {"com.zentavo.kvrfishing.c01b", "com.zentavo.kvrfishing.c01"},
    {"com.zentavo.kvrfishing.c02b", "com.zentavo.kvrfishing.c02"},
    {"com.zentavo.kvrfishing.c03b", "com.zentavo.kvrfishing.c03"},
}};

struct Place {
    const char* icon;
    const char* length;  // meters of line required
    const char* size;    // objects per cast required
    const char* titleId;
    const char* englishTitle;
};
// MilestoneTracker parses length and size back into numbers, so both must stay plain digits.
constexpr std::array<Place, 3> kPlaces = {{
    {"map1.png", "50", "2", "0241", "San Francisco"},
    {"map2.png", "200", "15", "0242", "China"},
    {"map3.png", "350", "25", "0243", "Arctic"},
}};

// The middle of the fish's depth range, in meters.
std::string depthTitle(const FishInfo& fish) {
    // Widened to 64 bits so the sum cannot overflow; the division drops the half, so depths 10 and
    // 25 give "17 M".
    return std::to_string((int64_t{fish.minDepth} + fish.maxDepth) / 2) + " M";
}

void fillFish(Utils& utils, const FishInfo& fish, ItemRecord& item) {
    const bool caught = utils.incFishCatches(fish.id, 0) >= 1;
    const bool seen = utils.incFishGalleryViews(fish.id, 0) != 0;
    item["shop_item_title"] = caught ? depthTitle(fish) : std::string("?");
    char text[64];
    // Fish 7 gives fish07_0.png once caught and fish07_0_shadow.png before.
    std::snprintf(text, sizeof text, "fish%02d_0%s.png", fish.id, caught ? "" : "_shadow");
    item["shop_item_icon"] = text;
    char coins[Utils::kCoinsStrSize];
    // Stays an empty string for a fish not yet caught, whose value remains hidden.
    coins[0] = '\0';
    if (caught) utils.coinsStr(coins, fish.coinValue);
    item["shop_item_desc"] = coins;
    item["shop_item_sort"] = std::to_string(fish.sortKey);
    // 1 marks a catch not yet viewed in the gallery; an uncaught fish gets 0.
    item["shop_item_views"] = std::to_string(caught && !seen ? 1 : 0);
    item["shop_item_type"] = "908";
}

void fillPack(const Utils& utils, const Pack& pack, ItemRecord& item) {
    const int purchases = readKey(keys::numPurchases);
    // Only a count of exactly 0 means the first purchase is pending; a count below 0 (a damaged
    // store) gets the plain products. The badge still shows for any count of 0 or less.
    const bool firstPurchasePending = purchases == 0;
    // The amount and the price below are asked for this product, so they match what the record
    // offers for sale.
    const std::string product = firstPurchasePending ? pack.firstPurchaseProduct : pack.product;
    item["shop_item_iap"] = product;
    item["shop_item_icon"] = "button_offline.png";
    const std::string value = std::to_string(utils.iapAmount(product));
    item["shop_item_value"] = value;
    item["shop_item_title"] = fillPlaceholders(LocalizedString("0131", "Buy %s coins"), {value});
    item["shop_item_flag"] = purchases <= 0 ? LocalizedString("0132", "Get x2!") : "";
    const std::string price = utils.iapPrice(product);
    item["shop_item_cost"] = price;
    item["shop_item_desc"] = price;
    item["shop_item_type"] = "901";
}

void fillPlace(const Place& place, ItemRecord& item) {
    item["shop_item_icon"] = place.icon;
    item["shop_item_value"] = place.length;
    item["shop_item_title"] = LocalizedString(place.titleId, place.englishTitle);
    item["shop_item_flag"] = "";
    item["shop_item_length"] = place.length;
    item["shop_item_size"] = place.size;
    item["shop_item_desc"] = fillPlaceholders(
        LocalizedString("0244", "Min. Length: %s m\nMin. Size: %s"), {place.length, place.size});
    item["shop_item_type"] = "906";
}

}  // namespace

ItemRecord Utils::getItem(int id) {
    ItemRecord item;
    item["shop_item_id"] = std::to_string(id);
    if (id >= kFirstFishId && id <= kLastFishId) {
        // A null result leaves just the id in the record, so callers must expect the other keys to
        // be absent.
        if (const FishInfo* fish = getFishInfo(id)) fillFish(*this, *fish, item);
    } else if (id >= kFirstPackId && id <= kLastPackId) {
        fillPack(*this, kPacks[id - kFirstPackId], item);
    } else if (id >= kFirstPlaceId && id <= kLastPlaceId) {
        fillPlace(kPlaces[id - kFirstPlaceId], item);
    }
    return item;
}
