// The screen atlas's pictures show what the game shows: each entry run as the atlas shoots it
// holds the state its name promises.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "data/LocalizedString.h"
#include "desktop/ScreenCatalog.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/GameScene.h"
#include "screens/HelpScene.h"
#include "tests/game/GameFixture.h"
#include "widgets/GameButton.h"

namespace {

// Searches just the direct children of the running scene, so a screen nested deeper is not found;
// a subclass of Screen matches too. The result is null when some other screen is running. Each
// check fetches its screen anew, because showEntry may have replaced the one before.
template <class Screen>
Screen* running() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    for (engine::Node* child : scene->getChildren())
        if (auto* screen = dynamic_cast<Screen*>(child)) return screen;
    return nullptr;
}

// Walks the tree depth first for a label whose whole string equals the text. A hidden or fully
// transparent node ends the walk for its subtree, so a match needs each node from the start down
// to the label to show. Position is not looked at: a label outside the screen still counts.
bool showsText(engine::Node* node, const std::string& text) {
    if (!node->isVisible() || node->getDisplayedOpacity() == 0) return false;
    if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text)
        return true;
    for (engine::Node* child : node->getChildren())
        if (showsText(child, text)) return true;
    return false;
}

// The fishing screen after its intro: the boat shows, the title pictures do not.
void expectPastTheIntro(GameScene* game) {
    ASSERT_NE(game, nullptr);
    EXPECT_NE(game->state(), GameScene::kIntro);
    EXPECT_TRUE(game->boatLayer()->isVisible());
    // Hidden by its flag or faded to opacity 0 both count as gone, so the intro may end its
    // pictures either way.
    EXPECT_FALSE(game->logoSprite()->isVisible() && game->logoSprite()->getOpacity() > 0);
    EXPECT_FALSE(game->titleSprite()->isVisible() && game->titleSprite()->getOpacity() > 0);
}

class ScreenCatalogTest : public GameFixture {};

TEST_F(ScreenCatalogTest, EachPictureShowsWhatItsNameSays) {
    std::map<std::string, std::function<void()>> checks = {
        {"payout-record", [] { expectPastTheIntro(running<GameScene>()); }},
        {"payout-short-of-record", [] { expectPastTheIntro(running<GameScene>()); }},
        {"welcome-back", [] { expectPastTheIntro(running<GameScene>()); }},
        {"new-catch",
         [] {
             GameScene* game = running<GameScene>();
             expectPastTheIntro(game);
             EXPECT_TRUE(showsText(game, LocalizedString("0211", "NEW!")));
         }},
        {"fishing-far-end",
         [] {
             GameScene* game = running<GameScene>();
             expectPastTheIntro(game);
             EXPECT_EQ(game->boatLayer()->getPositionX(), game->boatX(-2));
             EXPECT_EQ(game->promoIcon(), nullptr) << "as a player without a promotion sees it";
         }},
        {"fishing-panned",
         [] {
             GameScene* game = running<GameScene>();
             expectPastTheIntro(game);
             EXPECT_EQ(game->boatLayer()->getPositionX(), game->boatX(-1));
         }},
        {"fishing-offline-collected",
         [] {
             GameScene* game = running<GameScene>();
             expectPastTheIntro(game);
             EXPECT_EQ(game->state(), GameScene::kReady);
             EXPECT_EQ(game->boatLayer()->getPositionX(), game->boatX(-2));
             // Searching from position 0 makes this a prefix test: the first line must be exactly
             // "$ 0", and what follows the line break is left open.
             EXPECT_EQ(game->offlineLabel()->getString().rfind("$ 0\n", 0), 0u);
             EXPECT_EQ(game->offlineLabel()->getDisplayedOpacity(), 255);
         }},
        {"fishing-last-steps",
         [] {
             GameScene* game = running<GameScene>();
             expectPastTheIntro(game);
             EXPECT_EQ(game->upgradeButton(1, false)->valueLabel->getString(), "500 M\nMAX");
         }},
    };
    for (int page = 1; page <= 14; ++page) {
        char name[16];
        std::snprintf(name, sizeof name, "help-%02d", page);
        // The page is captured by value because the check runs after this loop has ended. Pages
        // count from 1 and helpTexts from 0, so page 14 expects "14/14" and helpTexts[13].
        checks[name] = [page] {
            HelpScene* help = running<HelpScene>();
            ASSERT_NE(help, nullptr);
            EXPECT_EQ(help->pageLabel->getString(), std::to_string(page) + "/14");
            EXPECT_EQ(help->helpText->getString(), help->helpTexts[page - 1]);
            EXPECT_EQ(help->helpPicture->getOpacity(), 255);
        };
    }
    // Catalog entries without a check are skipped, so this count is what catches a check whose
    // entry was renamed or dropped: 8 named checks and 14 help pages must give 22.
    size_t checked = 0;
    for (const desktop::CatalogEntry& entry : desktop::screenCatalog()) {
        auto check = checks.find(entry.name);
        if (check == checks.end()) continue;
        SCOPED_TRACE(entry.name);
        desktop::showEntry(entry);
        check->second();
        ++checked;
    }
    EXPECT_EQ(checked, checks.size());
}

}  // namespace
