/*
 * Builds each kind of dialog in turn and checks the rectangles of its visible buttons against the
 * box and against each other. A table supplies the factory, whether a rewarded video is ready and
 * how many buttons should show. The dialogs are measured right after creation, without being added
 * to the scene or given time to animate.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/PersistedKeys.h"
#include "dialogs/AcceptAlert.h"
#include "dialogs/CollectAlert.h"
#include "dialogs/GenericAlert.h"
#include "dialogs/QuitAlert.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "tests/dialogs/DialogFixture.h"
#include "widgets/GameButton.h"

namespace {

using engine::MenuItem;
using engine::Rect;

class ButtonLayoutTest : public DialogFixture {};

// Gives failure messages a readable name: the button's title, or the tag for a menu item that is
// not a GameButton.
std::string nameOf(const MenuItem* item) {
    auto* button = dynamic_cast<const GameButton*>(item);
    return button ? button->titleLabel->getString() : "tag " + std::to_string(item->getTag());
}

bool overlap(const Rect& a, const Rect& b) {
    Rect common = a.intersection(b);
    // Both sides must be positive, so buttons that merely share an edge do not count as
    // overlapping.
    return common.size.width > 0 && common.size.height > 0;
}

struct LayoutCase {
    const char* name;
    std::function<GenericAlert*()> make;
    bool videoReady;
    size_t buttonsShown;
};

// The dialogs' places for their buttons are fixed; the button pictures must fit them.
TEST_F(ButtonLayoutTest, TheButtonsOfEveryDialogStandApartInsideTheBox) {
    // The word-hunt dialogs show the stored found word, so it has to be there before they are
    // created.
    writeKey(keys::foundWord, "fish");
    flushKeys();
    const LayoutCase cases[] = {
        {"message", [] { return GenericAlert::createGenericAlert("T", "text", "OK"); }, false, 1},
        {"catch", [] { return CollectAlert::createCollectAlert(500, 0, false); }, false, 1},
        {"catch, video", [] { return CollectAlert::createCollectAlert(500, 0, false); }, true, 2},
        {"word, video", [] { return CollectAlert::createCollectAlert(10000, 0, true); }, true, 2},
        {"word incomplete", [] { return CollectAlert::createCollectAlert(0, 0, true); }, true, 1},
        {"quit", [] { return QuitAlert::createQuitAlert(); }, false, 2},
        {"terms", [] { return AcceptAlert::createAcceptAlert(); }, false, 3},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        VideoAds ads(c.videoReady);
        // Must come before make(), because the dialog decides at creation whether to show the
        // video button.
        Ads::install(&ads);
        engine::RefPtr<GenericAlert> alert = c.make();
        ASSERT_TRUE(alert);
        std::vector<const MenuItem*> shown;
        for (engine::Node* child : alert->buttonMenu->getChildren()) {
            auto* item = dynamic_cast<const MenuItem*>(child);
            // Hidden items stay in the menu, as the video button does when no video is ready, and
            // must not count as taking up room.
            if (item && item->isVisible()) shown.push_back(item);
        }
        EXPECT_EQ(shown.size(), c.buttonsShown);
        const engine::Size box = alert->boxSprite->getContentSize();
        for (size_t i = 0; i < shown.size(); ++i) {
            // The rectangle is in the coordinates of the menu. Comparing it with 0 and the box
            // size relies on the menu's origin being the box's lower left corner.
            Rect area = shown[i]->getBoundingBox();
            EXPECT_TRUE(area.minX() >= 0 && area.minY() >= 0 && area.maxX() <= box.width &&
                        area.maxY() <= box.height)
                << nameOf(shown[i]);
            // Starting at i + 1 compares each pair once: three pairs for the terms dialog with its
            // three buttons.
            for (size_t j = i + 1; j < shown.size(); ++j) {
                EXPECT_FALSE(overlap(area, shown[j]->getBoundingBox()))
                    << nameOf(shown[i]) << " / " << nameOf(shown[j]);
            }
        }
        // The Ads object lives on this iteration's stack, so it is uninstalled before it is
        // destroyed.
        Ads::install(nullptr);
    }
}

}  // namespace
