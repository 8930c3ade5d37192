/*
 * Checks the coin box and the coin burst inside a running scene, on the fixture's virtual clock.
 * Balances arrive in two ways: setCoins stores a value and reloads the progress before a widget
 * exists, while purchase credits coins to boxes already alive. The burst tests move time on with
 * seconds() and then read the widget's own fields. They hold it in a RefPtr, because it leaves the
 * scene in mid-test and is still inspected afterwards.
 */
#include <gtest/gtest.h>

#include "data/PersistedKeys.h"
#include "engine/Events.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "tests/support/StoredProgress.h"
#include "tests/widgets/UiFixture.h"
#include "widgets/CrystalsAnim.h"
#include "widgets/CrystalsBox.h"

namespace {

using engine::RefPtr;
using engine::Size;

class CrystalsTest : public UiFixture {
  protected:
    void setCoins(int coins) { storeProgress(keys::coins, coins); }
    void purchase(int coins) { GameState::shared().creditPurchase(coins); }
};

TEST_F(CrystalsTest, BoxShowsTheStoredBalanceInTheWiderBoxWithoutThePlusSign) {
    setCoins(1234567);
    director->setSafeAreaInsets(60, 0, 0, 0);  // 60 device pixels = 60 design units here
    struct Case {
        bool withPlus;
        float labelWidth;
        int plusZ;
    };
    // The label is narrower with the plus sign (223 against 262), which leaves room for the sign.
    for (Case c : {Case{true, 223, 1}, Case{false, 262, -2}}) {
        SCOPED_TRACE(c.withPlus);
        CrystalsBox* box = CrystalsBox::createCrystalsBox(c.withPlus);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->coinsLabel->getString(), "$ 1.234.567");
        EXPECT_EQ(box->coinsLabel->getDimensions(), Size(c.labelWidth, 55));
        // The extra parentheses keep the macro from splitting the braced colour at its commas.
        EXPECT_EQ(box->coinsLabel->getTextColor(), (engine::Color4B{244, 182, 61, 255}));
        // The frame image lies at z -1: the plus sign shows over it or hides behind it.
        EXPECT_EQ(box->plusSprite->getLocalZOrder(), c.plusZ);
        EXPECT_EQ(box->getNormalImage()->getLocalZOrder(), -1);
        EXPECT_EQ(box->getAnchorPoint(), engine::Vec2(0.5f, 1));
        // Centred on the 640 wide design, with its top edge 10 units under the inset: 1136 - 60 -
        // 10 = 1066.
        EXPECT_EQ(box->getPosition(), engine::Vec2(320, 1136 - 60 - 10));
    }
}

TEST_F(CrystalsTest, APurchaseUpdatesEveryLivingBox) {
    RefPtr<CrystalsBox> hud = CrystalsBox::createCrystalsBox(true);
    RefPtr<CrystalsBox> shop = CrystalsBox::createCrystalsBox(false);
    scene->addChild(engine::Menu::create(hud.get()));
    auto* shopMenu = engine::Menu::create(shop.get());
    scene->addChild(shopMenu);
    frames(1);
    purchase(500);
    EXPECT_EQ(hud->coinsLabel->getString(), "$ 500");
    EXPECT_EQ(shop->coinsLabel->getString(), "$ 500");

    // The shop closes: its box stops listening, the other one keeps on.
    shopMenu->removeFromParent();
    // Removing the menu is not enough, since this RefPtr still holds the box. Only after both are
    // gone does the next purchase reach the hud alone: 500 + 1000 = 1500.
    shop = nullptr;
    purchase(1000);
    EXPECT_EQ(hud->coinsLabel->getString(), "$ 1.500");
}

TEST_F(CrystalsTest, BurstLastsThirtyTicksFadesAndLeavesTheCoinsAlone) {
    setCoins(700);
    RefPtr<CrystalsAnim> burst = CrystalsAnim::createCrystalsAnim("+500000 Coins!", 500000, false);
    ASSERT_TRUE(burst);
    scene->addChild(burst.get(), 99);
    EXPECT_EQ(burst->burstCenter[0], 320);
    EXPECT_EQ(burst->burstCenter[1], 568);

    // Thirty ticks take about three seconds, so 2.95 is just short of the last one, 3.1 is inside
    // the fade and 3.4 is past it.
    seconds(2.95f);
    EXPECT_EQ(burst->getParent(), scene);
    EXPECT_EQ(burst->getOpacity(), 255);
    EXPECT_GT(burst->getChildrenCount(), 2u);  // bubbles have burst out
    seconds(0.15f);                            // the 30th tick starts the fade
    EXPECT_LT(burst->getOpacity(), 255);
    seconds(0.3f);
    EXPECT_EQ(burst->getParent(), nullptr);
    EXPECT_EQ(burst->ticksLeft, 0);
    // The amount given to the burst is only for show: the stored 700 does not become 500700.
    EXPECT_EQ(readKey(keys::coins), 700);
}

TEST_F(CrystalsTest, ATapAnywhereEndsTheBurstAtOnceAndNothingBelowHearsIt) {
    int heardBelow = 0;
    auto* below = engine::EventListenerTouchOneByOne::create();
    // The increment makes the result true, so this listener would claim the touch if it got one.
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++heardBelow > 0; };
    director->getEventDispatcher().addEventListenerWithSceneGraphPriority(below, scene);

    RefPtr<CrystalsAnim> burst = CrystalsAnim::createCrystalsAnim("+5 Coins!", 5, false);
    scene->addChild(burst.get(), 99);
    seconds(1);
    int ticks = burst->ticksLeft;
    size_t children = burst->getChildrenCount();
    // A point near the upper left corner, far from the burst's centre.
    tap({20, 1100});
    EXPECT_EQ(heardBelow, 0);
    EXPECT_EQ(burst->getParent(), nullptr);
    EXPECT_FALSE(burst->burstActive);
    EXPECT_EQ(burst->getOpacity(), 255);  // no fade: it went at once

    seconds(1);
    // Once closed, the burst neither counts down nor adds bubbles, though the RefPtr keeps it
    // alive.
    EXPECT_EQ(burst->ticksLeft, ticks);
    EXPECT_EQ(burst->getChildrenCount(), children);
    burst->closeAnim();  // a second close does nothing
    EXPECT_EQ(burst->getParent(), nullptr);
}

}  // namespace
