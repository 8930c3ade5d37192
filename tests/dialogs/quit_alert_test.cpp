/*
 * Checks the quit dialog from its texts to its outcome: ending the game, or recording a refusal
 * and closing. The first test only reads a freshly built alert. The other two put one on show,
 * move time on with seconds(), tap it, and read the result from the director, the host's events
 * and the alert's parent.
 */
#include <gtest/gtest.h>

#include "data/PersistedKeys.h"
#include "dialogs/QuitAlert.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "tests/dialogs/DialogFixture.h"
#include "widgets/GameButton.h"

namespace {

using engine::RefPtr;

class QuitAlertTest : public DialogFixture {};

TEST_F(QuitAlertTest, AsksWithTheQuitPictureAboveCancel) {
    RefPtr<QuitAlert> alert = QuitAlert::createQuitAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitle->getString(), "QUIT");
    EXPECT_EQ(alert->alertText->getString(), "Do you really want to quit?");
    EXPECT_EQ(alert->okButton->titleLabel->getString(), "Cancel");
    EXPECT_EQ(alert->confirmButton->getParent(), alert->buttonMenu);
    EXPECT_EQ(alert->confirmButton->getPosition(), engine::Vec2(210, 220 - 40));
    EXPECT_EQ(alert->confirmButton->getTag(), QuitAlert::kConfirmTag);
}

TEST_F(QuitAlertTest, TheQuitPictureEndsTheGameUnlessTappedTooSoonAfterTheOpeningTap) {
    struct Case {
        float sinceOpeningTap;
        bool ends;
    };
    // The refused tap comes first because nothing in the loop resets isEnded(); after the accepted
    // tap it could no longer show a refusal.
    for (Case c : {Case{0.1f, false}, Case{0.2f, true}}) {
        SCOPED_TRACE(c.sinceOpeningTap);
        RefPtr<QuitAlert> alert = QuitAlert::createQuitAlert();
        scene->addChild(alert.get(), 10);
        seconds(0.2f);
        Utils::sharedUtils()->clickDelayer();  // the tap that opened it
        seconds(c.sinceOpeningTap - 1.0f / 60);
        tap(alert->confirmButton);
        EXPECT_EQ(director->isEnded(), c.ends);
        alert->removeFromParent();
        seconds(0.5f);
    }
}

TEST_F(QuitAlertTest, CancelAndATapOutsideRecordTheRefusalAndClose) {
    writeKey(keys::numPlays, 42);
    flushKeys();
    for (bool onCancel : {true, false}) {
        SCOPED_TRACE(onCancel);
        // Cleared on each pass, so the count of one event below belongs to this way of closing
        // alone.
        host.events.clear();
        RefPtr<QuitAlert> alert = open(QuitAlert::createQuitAlert(), 10);
        tap(onCancel ? centre(alert->okButton) : engine::Vec2(20, 20));
        ASSERT_EQ(host.events.size(), 1u);
        EXPECT_EQ(host.events[0].first, "QuitRefuse");
        EXPECT_EQ(host.events[0].second, (HostServices::Params{{"plays", "42"}}));
        seconds(0.3f);
        EXPECT_EQ(alert->getParent(), nullptr);
        EXPECT_FALSE(director->isEnded());
        seconds(0.3f);
    }
}

}  // namespace
