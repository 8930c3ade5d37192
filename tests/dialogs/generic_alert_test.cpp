/*
 * Checks the alert dialog by tapping it and stepping time: it drops in, sways, closes on a tap and
 * leaves the scene. A tap reaches closeAlert with a tag that tells the button from everywhere
 * else, and the content layer slides out before the dialog is removed. Until then the shade keeps
 * touches from the scene below. Tests that close the alert hold it in a RefPtr, so they can still
 * query it once its parent has let it go.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/GenericAlert.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "tests/dialogs/DialogFixture.h"
#include "widgets/GameButton.h"

namespace {

using engine::RefPtr;
using engine::Vec2;

// Notes every close request with its tag.
class SpyAlert : public GenericAlert {
  public:
    // Calls Layer::init() directly and supplies the texts here, so the spy can be created without
    // arguments.
    bool init() override { return Layer::init() && initGenericAlert("Title", "Text", "OK"); }
    void closeAlert(engine::Ref* sender, int tag) override {
        tags.push_back(tag);
        // Passed on so that the real slide-out and removal still run.
        GenericAlert::closeAlert(sender, tag);
    }
    std::vector<int> tags;
};

class GenericAlertTest : public DialogFixture {};

TEST_F(GenericAlertTest, DropsInFromTheTopWithItsTextsAndSwaysOnItsRopes) {
    RefPtr<GenericAlert> alert = GenericAlert::createGenericAlert(
        "Not enough Coins!", "You need more coins to buy this item.", "OK");
    ASSERT_TRUE(alert);
    // Added directly rather than with open(), which would let 0.3 seconds pass and miss the start
    // position, one design height of 1136 above.
    scene->addChild(alert.get(), 99);
    const Vec2 rest(320, 568);
    EXPECT_EQ(alert->boxSprite->getPosition(), rest);
    EXPECT_EQ(alert->contentLayer->getPosition(), Vec2(0, 1136));
    seconds(0.2f);
    EXPECT_EQ(alert->contentLayer->getPosition(), Vec2(0, 0));
    EXPECT_EQ(alert->alertTitle->getString(), "Not enough Coins!");
    EXPECT_EQ(alert->alertText->getString(), "You need more coins to buy this item.");
    EXPECT_EQ(alert->okButton->titleLabel->getString(), "OK");
    EXPECT_EQ(alert->okButton->buttonStyle, GameButton::kBlue);
    EXPECT_EQ(alert->shadeLayer->getOpacity(), 100);
    seconds(2.8f);  // three seconds after it opened
    // The box is 10 units to the left after three seconds and back at rest after six.
    EXPECT_NEAR(alert->boxSprite->getPositionX(), rest.x - 10, 0.2f);
    seconds(3);
    EXPECT_NEAR(alert->boxSprite->getPositionX(), rest.x, 0.2f);
}

TEST_F(GenericAlertTest, TheButtonAndEveryTapOutsideItCloseWithTheirTags) {
    struct Case {
        const char* where;
        bool onButton;
        Vec2 point;  // used when not on the button
        int tag;
    };
    // The box is 440 high around y = 568, so it spans 348 to 788 and the point at 700 lies on it.
    // A tap there still gets the outside tag, as only the button has its own.
    const Case cases[] = {
        {"button", true, {}, GenericAlert::kButtonTag},
        {"box above the button", false, {320, 700}, GenericAlert::kOutsideTag},
        {"shade corner", false, {5, 5}, GenericAlert::kOutsideTag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        RefPtr<SpyAlert> alert = engine::createAutoreleased<SpyAlert>();
        open(alert.get());
        tap(c.onButton ? centre(alert->okButton) : c.point);
        EXPECT_EQ(alert->tags, std::vector<int>{c.tag});
        seconds(0.1f);
        EXPECT_GT(alert->contentLayer->getPositionY(), 0);  // sliding out
        seconds(0.15f);
        EXPECT_EQ(alert->getParent(), nullptr);
        seconds(0.5f);  // past the tap guard for the next case
    }
}

TEST_F(GenericAlertTest, TwoTapsWithinTheTapDelayCloseOnce) {
    RefPtr<GenericAlert> alert = GenericAlert::createGenericAlert("T", "X", "OK");
    open(alert.get());
    tap(alert->okButton);
    seconds(0.1f);
    tap({5, 5});  // the button has moved away with the box; the shade is still there
    // A second close would start another slide-out on this layer, so a count of 1 shows that the
    // tap was ignored.
    EXPECT_EQ(alert->contentLayer->getNumberOfRunningActions(), 1u);  // one slide-out
    seconds(0.3f);
    EXPECT_EQ(alert->getParent(), nullptr);
}

TEST_F(GenericAlertTest, TheShadeKeepsEveryTapFromTheScreenBelow) {
    int heardBelow = 0;
    auto* below = engine::EventListenerTouchOneByOne::create();
    // Counts and claims the touch in one expression: the raised count is above 0, so this returns
    // true.
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++heardBelow > 0; };
    director->getEventDispatcher().addEventListenerWithSceneGraphPriority(below, scene);
    RefPtr<GenericAlert> alert = GenericAlert::createGenericAlert("T", "X", "OK");
    open(alert.get());
    tap({600, 1100});
    EXPECT_EQ(heardBelow, 0);
    seconds(0.5f);
    tap({600, 1100});  // the alert is gone
    EXPECT_EQ(heardBelow, 1);
}

TEST_F(GenericAlertTest, RopesStretchOnlyOnScreensTallerThanTheBoxByTwoRopeLengths) {
    struct Case {
        float frameHeight;  // on a 640-wide frame: design height
        // The larger of 1 and (height - 440) / 2 / 1136, the space above the box over the rope
        // length. At 2712 that is 1136 / 1136, exactly 1; at 3000 it is 1280 / 1136, about 1.127.
        float ropeScale;
    };
    // The box is 440 high and the rope 1136 long.
    const Case cases[] = {{1136, 1}, {2712, 1}, {3000, (3000.0f - 440) / 2 / 1136}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameHeight);
        useFrame(640, c.frameHeight);
        GenericAlert* alert = GenericAlert::createGenericAlert("T", "X", "OK");
        ASSERT_NE(alert, nullptr);
        int ropes = 0;
        for (engine::Node* child : alert->boxSprite->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // Other children of the box are skipped, so the final count of 2 covers ropes alone.
            if (!sprite || sprite->getSpriteFrameName() != "rope.png") continue;
            ++ropes;
            EXPECT_FLOAT_EQ(sprite->getScaleY(), c.ropeScale);
            EXPECT_EQ(sprite->getLocalZOrder(), -1);
            EXPECT_EQ(sprite->getPositionY(), 400);
        }
        EXPECT_EQ(ropes, 2);
    }
}

}  // namespace
