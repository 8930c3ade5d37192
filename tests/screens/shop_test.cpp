// The coin shop over a plain root screen with the recording host: the packs, a purchase from tap
// to burst, and what the bridge's delegate is once the shop has gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "screens/CrystalsScene.h"
#include "tests/screens/ScreenFixture.h"
#include "widgets/CrystalsAnim.h"
#include "widgets/CrystalsBox.h"
#include "widgets/ScrollItem.h"

namespace {

using Texts = std::vector<std::string>;

// A product id is this prefix and a pack name: c01 to c03 for the plain packs, the same with a
// trailing b for the doubled ones. For example, c01 brings 500,000 coins and c01b brings
// 1,000,000.
const std::string kPrefix = "com.zentavo.kvrfishing.";

// A delegate of the bridge other than the shop (the fishing screen, in the game).
class OtherDelegate : public engine::Node, public WrapperXDelegate {};

class ShopTest : public ScreenFixture {
  protected:
    CrystalsScene* openShop() {
        CrystalsScene* shop = push<CrystalsScene>(1.6f);  // the cells have slid in
        EXPECT_TRUE(shop);
        return shop;
    }
    // The cells come in the order of the menu's children, and the tests rely on it: index 0 is the
    // first pack and index 1 the second. The pointers own nothing and go stale once a first
    // purchase rebuilds the list.
    static std::vector<ScrollItem*> cells(CrystalsScene* shop) {
        std::vector<ScrollItem*> found;
        for (engine::Node* child : shop->screenMenu->getChildren())
            if (auto* cell = dynamic_cast<ScrollItem*>(child)) found.push_back(cell);
        return found;
    }
    // Collects one text per cell, so a single comparison covers the number of cells, their order
    // and their content.
    static Texts column(CrystalsScene* shop, const char* key) {
        Texts texts;
        for (ScrollItem* cell : cells(shop)) texts.push_back(cell->text(key));
        return texts;
    }
    static Texts flags(CrystalsScene* shop) {
        Texts texts;
        for (ScrollItem* cell : cells(shop)) texts.push_back(cell->itemFlag->getString());
        return texts;
    }
    // Returns null when no burst is showing, which the tests use to see that one has ended or
    // never began.
    static CrystalsAnim* burst(CrystalsScene* shop) {
        for (engine::Node* child : shop->getChildren())
            if (auto* anim = dynamic_cast<CrystalsAnim*>(child)) return anim;
        return nullptr;
    }
    // Plays the store's answer by calling Utils directly, for the plain and the doubled packs
    // alike. Until a product has been reported, a tap on its cell ends in a failure event.
    void reportProducts() {
        for (const char* pack : {"c01", "c02", "c03", "c01b", "c02b", "c03b"})
            Utils::sharedUtils()->onProductRequestSuccessEnd(kPrefix + pack, "", "", "", "1,99 €",
                                                             1.99f);
    }
    static void setCoins(int coins) {
        writeKey(keys::coins, coins);
        flushKeys();
    }
};

TEST_F(ShopTest, OffersTheDoubledPacksUntilTheFirstPurchase) {
    setCoins(1234);
    CrystalsScene* shop = openShop();
    EXPECT_EQ(shop->screenTitle->getString(), "SHOP");
    EXPECT_EQ(shop->screenMenu->getLocalZOrder(), 1);
    EXPECT_EQ(shop->coinBox->coinsLabel->getString(), "$ 1.234");
    EXPECT_FALSE(shop->coinBox->isEnabled());
    // 320 is the middle of the 640-wide screen.
    EXPECT_EQ(shop->coinBox->getPosition(), engine::Vec2(320, safeTop() - 80));
    EXPECT_EQ(column(shop, "shop_item_iap"),
              (Texts{kPrefix + "c01b", kPrefix + "c02b", kPrefix + "c03b"}));
    EXPECT_EQ(flags(shop), (Texts{"Get x2!", "Get x2!", "Get x2!"}));
    EXPECT_EQ(column(shop, "shop_item_desc"), (Texts{"€ 0.99", "€ 0.99", "€ 0.99"}))
        << "no price before the store reports one";
    // Walks down the list: each cell is expected below the one before by that cell's scaled height
    // and a gap of 40.
    float y = safeTop() - CrystalsScene::kListDrop;
    for (ScrollItem* cell : cells(shop)) {
        EXPECT_FLOAT_EQ(cell->getPositionY(), y);
        y -= cell->getContentSize().height * cell->getScale() + 40;
    }
    // Opening the shop makes it the bridge's delegate; the closing tests below check that it hands
    // the role back.
    EXPECT_EQ(WrapperX::sharedWrapperX()->delegate.get(), shop);
}

TEST_F(ShopTest, ATapStartsThePurchaseOnceAndOnlyForAReportedProduct) {
    setCoins(42);
    CrystalsScene* shop = openShop();
    // No product has been reported yet, so the tap is logged and then refused, and nothing reaches
    // the host as a purchase.
    tapAndWait(cells(shop)[1]);
    EXPECT_EQ(eventNames(), (Texts{"CrystalsBuy", "CrystalsBuyFailed"}));
    // The value is the number of coins in the pack, not a price: c02b stands for 3,000,000.
    EXPECT_EQ(
        host.events[1].second,
        (HostServices::Params{{"coins", "42"}, {"inapp", kPrefix + "c02b"}, {"value", "3000000"}}));
    EXPECT_TRUE(host.purchases.empty());

    reportProducts();
    // Drops the two events of the refused tap, so that the next check sees only the new ones.
    host.events.clear();
    tap(cells(shop)[0]);
    tap(cells(shop)[0]);  // too soon after the first: swallowed by the tap guard
    EXPECT_EQ(eventNames(), (Texts{"CrystalsBuy"}));
    EXPECT_EQ(host.purchases, (Texts{kPrefix + "c01b"}));
}

TEST_F(ShopTest, AFirstPurchaseBurstsAndEndsTheDoubledOffer) {
    CrystalsScene* shop = openShop();
    // The rebuild takes this cell out of the menu. The reference keeps it alive so that its
    // missing parent can be checked.
    const engine::RefPtr<ScrollItem> first = cells(shop)[0];
    Utils::sharedUtils()->onSuccessEnd(kPrefix + "c01b");
    frames(1);
    ASSERT_TRUE(burst(shop));
    EXPECT_EQ(burst(shop)->burstLabel->getString(), "+1000000 Coins!");
    EXPECT_EQ(burst(shop)->getLocalZOrder(), CrystalsScene::kBurstZ);
    // No balance was set, so the count starts from 0 and shows exactly the 1,000,000 of the
    // doubled pack.
    EXPECT_EQ(shop->coinBox->coinsLabel->getString(), "$ 1.000.000");
    EXPECT_EQ(first->getParent(), nullptr) << "the cells are rebuilt";
    EXPECT_EQ(column(shop, "shop_item_iap"),
              (Texts{kPrefix + "c01", kPrefix + "c02", kPrefix + "c03"}));
    EXPECT_EQ(flags(shop), (Texts{"", "", ""}));
    // Longer than the burst's three seconds and its fade, so the next burst found can only belong
    // to the second purchase.
    seconds(3.5f);
    EXPECT_FALSE(burst(shop)) << "the burst ends by itself";

    // Fetched again, because the cells from before the first purchase are no longer in the menu.
    const std::vector<ScrollItem*> rebuilt = cells(shop);
    Utils::sharedUtils()->onSuccessEnd(kPrefix + "c01");
    frames(1);
    ASSERT_TRUE(burst(shop));
    EXPECT_EQ(burst(shop)->burstLabel->getString(), "+500000 Coins!");
    // 1,000,000 from the first purchase and 500,000 from the plain pack.
    EXPECT_EQ(shop->coinBox->coinsLabel->getString(), "$ 1.500.000");
    EXPECT_EQ(cells(shop), rebuilt) << "later purchases keep the cells";
    seconds(3.5f);
    EXPECT_EQ(readKey(keys::coins), 1'500'000) << "the burst credits nothing";
}

TEST_F(ShopTest, AFailedOrCancelledPurchaseShowsNothing) {
    setCoins(77);
    reportProducts();
    CrystalsScene* shop = openShop();
    // The pointers are compared later, so even a rebuild with the same content would be noticed.
    const std::vector<ScrollItem*> before = cells(shop);
    Utils* utils = Utils::sharedUtils();
    utils->onFailureEnd(kPrefix + "c01b");
    utils->onCanceledEnd(kPrefix + "c02b", kPrefix + "c02b");
    // A completion that credited nothing, as for a product the game does not know.
    writeKey(keys::lastPurchaseAmount, 0);
    // Sends the completion event by hand, without a purchase behind it. With a stored amount of 0
    // the shop must not show a burst.
    director->getEventDispatcher().dispatchCustomEvent("notif_iap_completed", "x");
    frames(1);
    EXPECT_FALSE(burst(shop));
    EXPECT_EQ(cells(shop), before);
    EXPECT_EQ(shop->coinBox->coinsLabel->getString(), "$ 77");
    EXPECT_EQ(readKey(keys::coins), 77);
}

TEST_F(ShopTest, ClosingGivesTheDelegateBackAndALateAnswerStillCreditsOnce) {
    OtherDelegate fishing;
    WrapperX* bridge = WrapperX::sharedWrapperX();
    // Set before the shop opens, so that there is an earlier delegate for the shop to give back.
    bridge->delegate = &fishing;
    setCoins(10);
    CrystalsScene* shop = openShop();
    EXPECT_EQ(bridge->delegate.get(), shop);
    tap(shop->closeButton);
    frames(1);
    ASSERT_TRUE(backAtRoot());
    EXPECT_EQ(bridge->delegate.get(), &fishing);
    EXPECT_EQ(host.events.back(),
              (std::pair<std::string, HostServices::Params>{"CrystalsBack", {{"coins", "10"}}}));

    seconds(0.5f);  // the shop is gone
    // The answer arrives with no shop on the stack, so the credit cannot depend on the screen: 10
    // + 3,000,000 gives 3,000,010, and one purchase is counted.
    Utils::sharedUtils()->onSuccessEnd(kPrefix + "c02b");
    frames(1);
    EXPECT_EQ(readKey(keys::coins), 3'000'010);
    EXPECT_EQ(readKey(keys::numPurchases), 1);
    EXPECT_EQ(bridge->delegate.get(), &fishing);
}

TEST_F(ShopTest, AShopPoppedWithoutItsCloseStillGivesTheDelegateBack) {
    OtherDelegate fishing;
    WrapperX::sharedWrapperX()->delegate = &fishing;
    openShop();
    // Popping skips the close button, so handing the delegate back must not rest on that button's
    // handler alone.
    director->popScene();
    seconds(0.5f);
    EXPECT_EQ(WrapperX::sharedWrapperX()->delegate.get(), &fishing);
}

}  // namespace
