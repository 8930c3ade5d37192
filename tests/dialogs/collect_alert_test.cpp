/*
 * Checks the reward dialog: its layout for each kind of reward, the dice that spell the found
 * word, the delayed entry and the lock on its buttons while closing. Layout depends on the amount,
 * on whether the reward is for a word hunt and on whether a rewarded video is ready, so the ads
 * and the stored word are set up before the dialog is created. Static properties are read first;
 * then the dialog joins the scene and time is advanced to sample its animations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PersistedKeys.h"
#include "dialogs/CollectAlert.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "tests/dialogs/DialogFixture.h"
#include "widgets/GameButton.h"

namespace {

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

class CollectAlertTest : public DialogFixture {
  protected:
    static std::vector<Sprite*> dice(const CollectAlert& alert) {
        std::vector<Sprite*> found;
        for (engine::Node* child : alert.boxSprite->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            // The box holds other sprites too, so the dice are told apart by their frame name.
            // They come back in child order, which the checks below take as the order of the
            // letters.
            if (sprite && sprite->getSpriteFrameName().starts_with("dice_"))
                found.push_back(sprite);
        }
        return found;
    }
};

struct LayoutCase {
    const char* name;
    int amount;
    bool wordHunt;
    bool videoReady;
    bool coinShown;
    Vec2 coin;
    // The largest scale of the pulsing coin: 1.5 in the layout with a video button, otherwise 2.
    float pulsePeak;
    bool amountShown;
    Vec2 amountAt;
    bool textShown;
    bool videoShown;
    const char* title;
    const char* button;
};

TEST_F(CollectAlertTest, EachKindOfRewardHasItsLayout) {
    writeKey(keys::foundWord, "fish");
    flushKeys();
    // The video button needs both a positive amount and a ready video, so 0 and -300 get the
    // layout without it even though a video is ready. The amount is hidden just for 0, and the
    // coin is hidden in word hunts. The title follows the kind of reward, and Continue appears for
    // a word hunt that pays nothing.
    const LayoutCase cases[] = {
        {"catch, video",
         1500,
         false,
         true,
         true,
         {210, 280},
         1.5f,
         true,
         {210, 225},
         false,
         true,
         "CONGRATULATIONS!",
         "COLLECT"},
        {"catch, no video",
         1500,
         false,
         false,
         true,
         {210, 240},
         2,
         true,
         {210, 160},
         true,
         false,
         "CONGRATULATIONS!",
         "COLLECT"},
        {"word complete, video",
         10000,
         true,
         true,
         false,
         {210, 280},
         1.5f,
         true,
         {210, 340},
         false,
         true,
         "WORD HUNT",
         "COLLECT"},
        {"word complete, no video",
         10000,
         true,
         false,
         false,
         {210, 240},
         2,
         true,
         {210, 160},
         true,
         false,
         "WORD HUNT",
         "COLLECT"},
        {"word incomplete",
         0,
         true,
         true,
         false,
         {210, 240},
         2,
         false,
         {210, 160},
         true,
         false,
         "WORD HUNT",
         "Continue"},
        {"nothing caught",
         0,
         false,
         true,
         true,
         {210, 240},
         2,
         false,
         {210, 160},
         true,
         false,
         "CONGRATULATIONS!",
         "COLLECT"},
        {"negative",
         -300,
         false,
         true,
         true,
         {210, 240},
         2,
         true,
         {210, 160},
         true,
         false,
         "CONGRATULATIONS!",
         "COLLECT"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        VideoAds ads(c.videoReady);
        Ads::install(&ads);
        RefPtr<CollectAlert> alert = CollectAlert::createCollectAlert(c.amount, 0, c.wordHunt);
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->alertTitle->getString(), c.title);
        EXPECT_EQ(alert->okButton->titleLabel->getString(), c.button);
        EXPECT_FALSE(alert->shadeLayer->isVisible());
        EXPECT_EQ(alert->coinIcon->isVisible(), c.coinShown);
        EXPECT_EQ(alert->coinIcon->getPosition(), c.coin);
        EXPECT_EQ(alert->amountLabel->isVisible(), c.amountShown);
        EXPECT_EQ(alert->amountLabel->getPosition(), c.amountAt);
        EXPECT_EQ(alert->alertText->isVisible(), c.textShown);
        EXPECT_EQ(alert->videoButton->isVisible(), c.videoShown);
        // Style, text and place are checked in the cases where the button is hidden too, since it
        // is set up either way.
        EXPECT_EQ(alert->videoButton->buttonStyle, GameButton::kRewardVideo);
        EXPECT_EQ(alert->videoButton->titleLabel->getString(), "COLLECT x5");
        EXPECT_EQ(alert->videoButton->getPosition(), Vec2(210, 100));
        // One die for each letter of fish, even when the word hunt pays nothing; other rewards
        // show no dice.
        EXPECT_EQ(dice(*alert).size(), c.wordHunt ? 4u : 0u);
        char amount[Utils::kCoinsStrSize];
        Utils::sharedUtils()->coinsStr(amount, c.amount);
        // The label holds the formatted amount even while hidden, so the case with 0 still expects
        // its text.
        EXPECT_EQ(alert->amountLabel->getString(), amount);

        // The coin shrinks by half its peak scale in 1 s and is back at the peak 0.3 s later.
        scene->addChild(alert.get());
        seconds(1);
        // A peak of 1.5 gives 1.0 here and a peak of 2 gives 1.5. The tolerance absorbs the steps
        // in which time advances.
        EXPECT_NEAR(alert->coinIcon->getScale(), c.pulsePeak - 0.5f, 0.02f);
        seconds(0.3f);
        EXPECT_NEAR(alert->coinIcon->getScale(), c.pulsePeak, 0.02f);
        alert->removeFromParent();
    }
}

TEST_F(CollectAlertTest, TheWordsDiceStand70ApartCentredAndBobInTurn) {
    // Seven letters are an odd number, so the die at index 3 stands exactly in the middle.
    writeKey(keys::foundWord, "fishtar");
    flushKeys();
    RefPtr<CollectAlert> alert = CollectAlert::createCollectAlert(10000, 0, true);
    ASSERT_TRUE(alert);
    std::vector<Sprite*> letters = dice(*alert);
    ASSERT_EQ(letters.size(), 7u);
    EXPECT_EQ(letters[0]->getSpriteFrameName(), "dice_f.png");
    EXPECT_EQ(letters[6]->getSpriteFrameName(), "dice_r.png");
    float middle = alert->boxSprite->getContentSize().width / 2;
    for (size_t i = 0; i < letters.size(); ++i) {
        // Offsets run from 70 * (0 - 3) = -210 for the first die to +210 for the last.
        EXPECT_FLOAT_EQ(letters[i]->getPositionX(), middle + 70 * (float(i) - 3));
        EXPECT_EQ(letters[i]->getPositionY(), 30 + 170);
        EXPECT_EQ(letters[i]->getScale(), 0.9f);
    }
    scene->addChild(alert.get());
    seconds(0.5f);
    // Half a second in, neighbours are at opposite ends of the bob: odd dice 5 above their resting
    // height of 200, even dice 5 below. After another half second they pass 200 again.
    for (size_t i = 0; i < letters.size(); ++i)
        EXPECT_NEAR(letters[i]->getPositionY(), i % 2 ? 205 : 195, 0.01f) << i;
    seconds(0.5f);
    for (Sprite* letter : letters) EXPECT_NEAR(letter->getPositionY(), 200, 0.01f);
}

TEST_F(CollectAlertTest, ADelayKeepsTheDialogAboveTheScreenThenItDropsIn) {
    RefPtr<CollectAlert> alert = CollectAlert::createCollectAlert(100, 2, false);
    scene->addChild(alert.get(), 9);
    // Just short of the 2 s delay, so the content must still be one screen height up. The next 0.3
    // s reach 2.25 s, enough for the rest of the delay and the 0.2 s drop.
    seconds(1.95f);
    EXPECT_EQ(alert->contentLayer->getPositionY(), 1136);
    seconds(0.3f);
    EXPECT_EQ(alert->contentLayer->getPositionY(), 0);
}

TEST_F(CollectAlertTest, OnceClosingNoTapReachesTheOwner) {
    RefPtr<CollectAlert> alert = open(CollectAlert::createCollectAlert(100, 0, false), 9);
    int collects = 0;
    // Replaces the callbacks as an owner would, so a tap that got through would be counted instead
    // of closing the dialog.
    alert->okButton->setCallback([&](engine::Ref*) { ++collects; });
    alert->shadeItem->setCallback([&](engine::Ref*) { ++collects; });
    alert->closeAlert(nullptr, 0);
    // The items are activated directly, without a touch, so the count stays 0 just because
    // closeAlert has cut them off, not because the tap missed a moving button.
    alert->okButton->activate();
    alert->shadeItem->activate();
    EXPECT_EQ(collects, 0);
    seconds(0.3f);
    EXPECT_EQ(alert->getParent(), nullptr);
}

}  // namespace
