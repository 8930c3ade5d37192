// The shop, the welcome back, the rate prompt and the cross-promotion icon through the headless
// driver, over the real fishing screen and the desktop host.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameLoopSession.h"
#include "desktop/Options.h"
#include "dialogs/GenericAlert.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "game/GameScene.h"

namespace {

// Minutes since 2000 (local) at the moment a headless run starts.
int startMinutes() {
    engine::Clock& clock = engine::Clock::shared();
    clock.useVirtual(desktop::kDefaultStartTime);
    return static_cast<int>(clock.localSecondsSince2000() / 60);
}

std::vector<std::string> messageTitles(GameScene* game) {
    std::vector<std::string> titles;
    for (engine::Node* child : game->getChildren())
        if (std::string(child->typeName()) == "GenericAlert")
            titles.push_back(static_cast<GenericAlert*>(child)->alertTitle->getString());
    return titles;
}

class ShopScenario : public ::testing::Test {
  protected:
    std::unique_ptr<GameLoopSession> game = std::make_unique<GameLoopSession>();
};

TEST_F(ShopScenario, TheWelcomeBackComesAfter301MinutesAwayAndNotAfter300) {
    const int now = startMinutes();
    for (int away : {300, 301}) {
        SCOPED_TRACE(away);
        game = std::make_unique<GameLoopSession>();
        game->prepare("store set saved_offline_date float " + std::to_string(now - away) + "\n");
        game->toReady();
        ASSERT_NE(game->game(), nullptr) << game->errors();
        const std::vector<std::string> titles = messageTitles(game->game());
        EXPECT_EQ(titles, away > 300 ? std::vector<std::string>{"Welcome Back!"}
                                     : std::vector<std::string>{});
    }
}

}  // namespace
