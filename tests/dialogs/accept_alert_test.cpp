/*
 * Checks the terms dialog from tap to stored result. The two document buttons hand an address to
 * the host and leave the dialog open, while accepting stores the acceptance, asks the host for
 * consent and closes it. The RecordingHost of DialogFixture collects the addresses and counts the
 * consent requests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PersistedKeys.h"
#include "dialogs/AcceptAlert.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "tests/dialogs/DialogFixture.h"
#include "widgets/GameButton.h"

namespace {

using engine::RefPtr;

class AcceptAlertTest : public DialogFixture {
  protected:
    // The stored acceptance as a fresh start would read it.
    int storedAcceptance() {
        // Dropping the shared store forces the next read to come from the file, so an acceptance
        // that was set but not flushed would read as 0.
        engine::KeyValueStore::purgeShared();
        return readKey(keys::accept);
    }
};

TEST_F(AcceptAlertTest, TheDocumentsOpenTheirAddressesAndTheDialogStays) {
    RefPtr<AcceptAlert> alert = open(AcceptAlert::createAcceptAlert(), 15);
    EXPECT_EQ(alert->alertTitle->getString(), "");
    EXPECT_EQ(alert->okButton->titleLabel->getString(), "Accept");
    EXPECT_EQ(alert->termsButton->titleLabel->getString(), "Terms of Use");
    EXPECT_EQ(alert->policyButton->titleLabel->getString(), "Privacy Policy");
    EXPECT_EQ(alert->termsButton->getScale(), 0.8f);

    tap(alert->termsButton);
    // Longer than the 0.2 s tap guard, so the second tap is not refused.
    seconds(0.3f);
    tap(alert->policyButton);
    seconds(1);
    ASSERT_EQ(host.urls.size(), 2u);
    EXPECT_TRUE(host.urls[0].ends_with("/legal/terms.html")) << host.urls[0];
    EXPECT_TRUE(host.urls[1].ends_with("/privacy/privacy.html")) << host.urls[1];
    EXPECT_TRUE(host.urls[0].starts_with("https://")) << host.urls[0];
    EXPECT_EQ(alert->getParent(), scene);
    EXPECT_EQ(host.consents, 0);
    EXPECT_EQ(storedAcceptance(), 0);
}

TEST_F(AcceptAlertTest, AcceptOrATapOutsideStoresTheAcceptanceAndAsksForConsent) {
    for (bool onAccept : {true, false}) {
        SCOPED_TRACE(onAccept);
        // The first round leaves a 1 in the store, which would hide a failure of the second.
        writeKey(keys::accept, 0);
        flushKeys();
        host.consents = 0;
        RefPtr<AcceptAlert> alert = open(AcceptAlert::createAcceptAlert(), 15);
        tap(onAccept ? centre(alert->okButton) : engine::Vec2(620, 1120));
        // Checked before time moves on: the acceptance is stored with the tap, not after the
        // dialog has slid out.
        EXPECT_EQ(storedAcceptance(), 1);
        EXPECT_EQ(host.consents, 1);
        seconds(0.3f);
        EXPECT_EQ(alert->getParent(), nullptr);
        EXPECT_TRUE(host.urls.empty());
        seconds(0.3f);
    }
}

}  // namespace
