// The menu screens through the headless driver, over the real fishing screen: the map and the
// rebuild for a new place, the gallery's badges and view counts, the language cycle, the music
// switch, the help pages, the back key, and the quit and terms dialogs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "GameLoopSession.h"
#include "data/LocalizedTable.h"
#include "data/PersistedKeys.h"
#include "dialogs/AcceptAlert.h"
#include "dialogs/GenericAlert.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "game/GameScene.h"
#include "game/WaterBackground.h"
#include "screens/GalleryScene.h"
#include "screens/HelpScene.h"
#include "screens/MapScene.h"
#include "screens/OptionsScene.h"
#include "widgets/GameButton.h"
#include "widgets/ScrollItem.h"

namespace {

using engine::Node;

// Only direct children of the map's menu are looked at, and the answer is null when none carries
// the place's id. The tests hand the result straight to tap, which dereferences it, so ask only
// for a place the map has a cell for.
ScrollItem* placeCell(MapScene* map, int place) {
    for (Node* child : map->screenMenu->getChildren())
        if (auto* cell = dynamic_cast<ScrollItem*>(child))
            if (cell->itemId == MapScene::kPlaceIdBase + place) return cell;
    return nullptr;
}

// Every text shown on the running screen.
void visibleTexts(Node* node, std::vector<std::string>& out) {
    // A hidden or fully transparent node ends the walk for its whole subtree, so a label below it
    // does not count as shown even if its own flags say visible.
    if (!node->isVisible() || node->getDisplayedOpacity() == 0) return;
    if (auto* label = dynamic_cast<engine::Label*>(node))
        if (!label->getString().empty()) out.push_back(label->getString());
    for (Node* child : node->getChildren()) visibleTexts(child, out);
}

// An asset that cannot be read gives an empty table, not an error.
LocalizedTable languageTable(const char* file) {
    LocalizedTable table;
    std::string content;
    if (engine::readAsset(file, content)) parseLocalizedFile(content, table);
    return table;
}

class MenusScenario : public ::testing::Test {
  protected:
    // The store lines have to run before toReady, so that the game starts on those values. The
    // assertion leaves only this helper; the calling test goes on.
    void ready(const std::string& storeLines = "") {
        if (!storeLines.empty()) game->prepare(storeLines);
        game->toReady();
        ASSERT_NE(game->game(), nullptr) << game->errors();
    }
    // A finger on the middle of the node.
    bool tap(const Node* node, float wait = 0.3f) {
        // The middle is taken in the node's own coordinates and then converted to world space, so
        // it holds wherever the node's parents have moved it. The wait belongs to the same script
        // as the tap: when the call returns, that much game time has passed.
        const engine::Size& size = node->getContentSize();
        engine::Vec2 p = node->convertToWorldSpace({size.width / 2, size.height / 2});
        return game->run("tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait " +
                         std::to_string(wait) + "\n");
    }
    // Pans the boat until the sign is under the screen's middle and taps there.
    bool tapSign(Node* sign) {
        // Both conversions read the sign's position as one inside the boat layer, so the sign must
        // be a direct child of that layer.
        GameScene* scene = game->game();
        float x = scene->boatLayer()->convertToWorldSpace(sign->getPosition()).x;
        std::string drag;
        // Only a sign to the right of the middle needs panning. Each drag starts at 560 and covers
        // at most 500, so the finger never goes further left than 60. A sign at x = 1000 gives dx
        // = -680: one drag from 560 to 60, one from 560 to 380, and then dx = 320 ends the loop.
        for (float dx = 320 - x; dx < -1; dx += 500) {
            float step = std::max(dx, -500.0f);
            drag += "drag 560 600 " + std::to_string(560 + step) + " 600 0.3\n";
        }
        if (!game->run(drag + "wait 0.3\n")) return false;
        // The position is read again because the pan need not have moved the layer by exactly the
        // distance dragged; the tap goes to where the sign is now.
        x = scene->boatLayer()->convertToWorldSpace(sign->getPosition()).x;
        return game->run("tap " + std::to_string(x) + " 600\nwait 0.7\n");
    }
    // Null covers two cases: a driver step failed, or the tap led to some other screen than the
    // one asked for.
    template <class Screen>
    Screen* open(Node* sign) {
        if (!tapSign(sign)) return nullptr;
        return runningScreen<Screen>();
    }
    // Reads the store of this process, so it serves the tests that play through the session. Those
    // that start the program as a child ask it with "store get" instead. "unset" stands for a
    // missing key, which keeps it apart from an empty value.
    std::string stored(const char* key) {
        auto value = engine::KeyValueStore::shared().valueText(key);
        return value ? *value : "unset";
    }

    // GoogleTest builds a new fixture for each test, so no test sees the session of another.
    std::unique_ptr<GameLoopSession> game = std::make_unique<GameLoopSession>();
};

TEST_F(MenusScenario, TheMapOpensPlacesByTheLineAndTheBoatSailsToANewOne) {
    ready();
    // Kept for its identity: comparing the current screen with this pointer tells whether the
    // fishing screen was rebuilt.
    GameScene* fishing = game->game();
    MapScene* map = open<MapScene>(fishing->mapSign());
    ASSERT_NE(map, nullptr) << "the map sign opens the map";
    ASSERT_TRUE(game->run("wait 1.5\n"));  // the cells slide in

    // A new game: place 1 is open (and current: a re-tap writes nothing), 2 and 3 are not.
    for (int place : {2, 3}) {
        SCOPED_TRACE(place);
        ASSERT_TRUE(tap(placeCell(map, place)));
        GenericAlert* alert = firstIn<GenericAlert>(map);
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->alertTitle->getString(), "Not Allowed!");
        ASSERT_TRUE(tap(alert->okButton, 0.5f));
        EXPECT_EQ(firstIn<GenericAlert>(map), nullptr);
    }
    // The wait is short so that the return to the fishing screen is seen at once; the further
    // second below gives a rebuild time to show itself, if one were coming.
    ASSERT_TRUE(tap(placeCell(map, 1), 0.1f));
    EXPECT_EQ(runningScreen<GameScene>(), fishing) << "back on the same fishing screen";
    EXPECT_EQ(stored("saved_map"), "unset");
    ASSERT_TRUE(game->run("wait 1\n"));
    EXPECT_EQ(game->game(), fishing);
    EXPECT_EQ(fishing->state(), GameScene::kReady) << "the same place rebuilds nothing";

    // At the thresholds of place 2 (200 m, 15 per cast) it opens.
    ASSERT_TRUE(
        game->run("store set saved_length_step int 16\nstore set saved_size_step int 14\n"));
    map = open<MapScene>(fishing->mapSign());
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(game->run("wait 1.5\n"));
    // 0.1 s is enough for the map to close and the boat to set off, but leaves the old screen in
    // place, so that kLeaving can still be observed.
    ASSERT_TRUE(tap(placeCell(map, 2), 0.1f));
    EXPECT_EQ(stored("saved_map"), "2");
    ASSERT_EQ(game->game(), fishing);
    EXPECT_EQ(fishing->state(), GameScene::kLeaving) << "the boat sails off";
    // From here on the old pointer is only compared, not dereferenced, since its screen may be
    // gone. A null screen would also end this wait, which is why the next assertion is needed.
    EXPECT_TRUE(game->waitFor([&] { return game->game() != fishing; }, 5));
    GameScene* rebuilt = game->game();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->state(), GameScene::kIntro);
    EXPECT_EQ(rebuilt->water()->place, 2);
}

// Each time a page of cards is shown, the count of its caught fish goes up by one. Fish 7 is on
// the page the gallery opens with: two visits in the loop make 2, the third opening makes 3, and
// coming back to tab 31 makes 4. Fish 36 is on the page of tab 32, which is tapped twice, so it
// ends at 2.
TEST_F(MenusScenario, TheGalleryMarksANewCatchOnceAndCountsEveryShowing) {
    ready("store set saved_num_fish_catches_07 int 1\nstore set saved_num_fish_catches_36 int 2\n");
    for (bool first : {true, false}) {
        SCOPED_TRACE(first);
        GalleryScene* gallery = open<GalleryScene>(game->game()->gallerySign());
        ASSERT_NE(gallery, nullptr);
        ScrollItem* card = nullptr;
        for (Node* child : gallery->scrollView->getChildren())
            if (auto* item = dynamic_cast<ScrollItem*>(child); item && item->itemId == 7)
                card = item;
        ASSERT_NE(card, nullptr);
        // The badge is there on the first visit and gone on the second, because the first showing
        // has been stored by then.
        EXPECT_EQ(card->attentionSprite->isVisible(), first);
        ASSERT_TRUE(game->run("back\nwait 0.5\n"));
        ASSERT_NE(runningScreen<GameScene>(), nullptr) << "the back key closes the gallery";
    }
    EXPECT_EQ(stored("saved_gallery_view_fish_07"), "2");

    GalleryScene* gallery = open<GalleryScene>(game->game()->gallerySign());
    ASSERT_NE(gallery, nullptr);
    auto tab = [&](int tag) {
        for (GameButton* button : gallery->tabButtons)
            if (button->getTag() == tag) return button;
        // The cast gives both returns the type GameButton*; a bare nullptr would have another
        // type, and the lambda's return type could not be deduced.
        return static_cast<GameButton*>(nullptr);
    };
    ASSERT_TRUE(tap(tab(32)));
    ASSERT_TRUE(tap(tab(31)));
    ASSERT_TRUE(tap(tab(32)));
    EXPECT_EQ(stored("saved_gallery_view_fish_36"), "2");
    EXPECT_EQ(stored("saved_gallery_view_fish_07"), "4");
}

// The first text lookup stored the device's English, so the button steps on to French; the
// page is rebuilt at once, and the fishing screen after it closes.
TEST_F(MenusScenario, TheLanguageButtonRebuildsTheOptionsAndTheFishingScreenInFrench) {
    ready();
    ASSERT_EQ(stored("saved_language"), "0");
    ASSERT_TRUE(game->tapTagged("MenuItemImage", 98)) << "the options button";
    ASSERT_TRUE(game->run("wait 2.5\n"));
    OptionsScene* options = runningScreen<OptionsScene>();
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(tap(options->languageButton, 2.5f));
    EXPECT_EQ(stored("saved_language"), "2");

    // A text spelled the same in both languages is left out of englishOnly, since it is right on a
    // French page too. The ids are gathered to catch a label that shows the id in place of its
    // text.
    LocalizedTable english = languageTable("Localized_en"), french = languageTable("Localized_fr");
    std::set<std::string> englishOnly, ids;
    for (const auto& [id, text] : english) {
        ids.insert(id);
        auto other = french.find(id);
        if (other != french.end() && other->second != text) englishOnly.insert(text);
    }
    auto expectFrench = [&](const char* where) {
        std::vector<std::string> texts;
        visibleTexts(engine::Director::getInstance()->getRunningScene(), texts);
        // Without this check a page with no visible label would pass, as the loop below would have
        // nothing to compare.
        EXPECT_FALSE(texts.empty()) << where;
        for (const std::string& text : texts) {
            EXPECT_EQ(englishOnly.count(text), 0u) << where << ": \"" << text << "\" is English";
            EXPECT_EQ(ids.count(text), 0u) << where << ": raw id " << text;
        }
    };
    expectFrench("options");
    // The options screen object outlives the rebuild of its page, but the button is read from it
    // again, not kept from before the tap.
    EXPECT_EQ(options->languageButton->titleLabel->getString(), french.at("0313"));

    GameScene* before = game->game();
    ASSERT_TRUE(tap(options->closeButton, 0.2f));
    // The screen may be null while it is being replaced, so the wait asks for one that exists and
    // also differs from the old one.
    ASSERT_TRUE(game->waitFor([&] { return game->game() && game->game() != before; }, 6));
    ASSERT_TRUE(game->run("tap 320 600\nwait 0.5\n"));  // skips the intro
    expectFrench("fishing screen");
}

TEST_F(MenusScenario, MusicOffStopsTheMusicAtOnce) {
    ready();
    ASSERT_TRUE(engine::Audio::shared().isMusicPlaying());
    ASSERT_TRUE(game->tapTagged("MenuItemImage", 98));
    ASSERT_TRUE(game->run("wait 1.5\n"));
    OptionsScene* options = runningScreen<OptionsScene>();
    ASSERT_NE(options, nullptr);
    // With no wait after the tap, music that merely faded out over the next moments would fail the
    // check below.
    ASSERT_TRUE(tap(options->musicOnButton, 0));
    EXPECT_FALSE(engine::Audio::shared().isMusicPlaying());
    EXPECT_EQ(stored("saved_music"), "false");
}

TEST_F(MenusScenario, TheHelpShowsOnePagePerTapAndClosesAfterTheLast) {
    ready();
    ASSERT_TRUE(game->tapTagged("MenuItemImage", 91)) << "the help button";
    ASSERT_TRUE(game->run("wait 1.5\n"));
    HelpScene* help = runningScreen<HelpScene>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->pageIndex, 0);
    // The first page is already up, so the first tap brings "2/14" and the thirteenth "14/14". The
    // fourteenth tap, after the loop, closes the screen.
    for (int page = 2; page <= 14; ++page) {
        ASSERT_TRUE(game->run("tap 320 700\nwait 0.3\n"));
        ASSERT_EQ(runningScreen<HelpScene>(), help);
        EXPECT_EQ(help->pageLabel->getString(), std::to_string(page) + "/14");
    }
    ASSERT_TRUE(game->run("tap 320 700\nwait 0.3\n"));
    EXPECT_NE(runningScreen<GameScene>(), nullptr);
}

TEST_F(MenusScenario, TheBackKeyClosesEveryMenuScreen) {
    ready();
    struct Way {
        const char* name;
        // Each step looks up game->game() when it is called, not when the table is built, so it
        // uses the fishing screen of that moment.
        std::function<bool()> open;
    } ways[] = {
        {"map", [&] { return tapSign(game->game()->mapSign()); }},
        {"gallery", [&] { return tapSign(game->game()->gallerySign()); }},
        {"help", [&] { return game->tapTagged("MenuItemImage", 91) && game->run("wait 0.5\n"); }},
        {"options",
         [&] { return game->tapTagged("MenuItemImage", 98) && game->run("wait 0.5\n"); }},
        {"shop", [&] { return game->tapTagged("CrystalsBox", 92) && game->run("wait 0.5\n"); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(way.open());
        ASSERT_NE(runningScreen<MenuScreen>(), nullptr);
        ASSERT_TRUE(game->run("back\nwait 0.3\n"));
        EXPECT_EQ(runningScreen<GameScene>(), game->game());
        // A count of one shows that the menu screen was really removed and not just covered by a
        // fishing screen on top of it.
        EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
    }
}

// Both runs are separate processes on the same data folder, so the acceptance has to travel
// through the stored file. The first must have ended before the second starts, because a folder
// serves one program at a time.
TEST_F(MenusScenario, TheTermsDialogShowsOnlyUntilAccepted) {
    ProcessResult first = runFishing(
        {"--headless", "--data", game->folder().file("data"), "--script",
         game->folder().write("first", "wait 3.5\ndump tree " + game->folder().file("a.json") +
                                           "\ntap 20 20\nwait 0.5\nstore get saved_accept\n")});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(findIn(readDump(game->folder().file("a.json"))["scene"],
                     [](const rapidjson::Value& n) {
                         return std::string(n["type"].GetString()) == "AcceptAlert";
                     }),
              nullptr);
    EXPECT_NE(first.out.find("saved_accept=1"), std::string::npos) << first.out;
    ProcessResult second =
        runFishing({"--headless", "--data", game->folder().file("data"), "--script",
                    game->folder().write(
                        "second", "wait 3.5\ndump tree " + game->folder().file("b.json") + "\n")});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // The wait before this dump is the same 3.5 s in which the first run showed the dialog, so its
    // absence means it was not opened, not that it was still to come.
    EXPECT_EQ(findIn(readDump(game->folder().file("b.json"))["scene"],
                     [](const rapidjson::Value& n) {
                         return std::string(n["type"].GetString()) == "AcceptAlert";
                     }),
              nullptr);
}

// The back key opens the quit dialog; its picture ends the program, which exits 0 with what it
// had stored; nothing after the quit runs.
TEST_F(MenusScenario, ConfirmingTheQuitDialogExitsZeroWithTheStoreIntact) {
    const TempFolder& temp = game->folder();
    // saved_accept is set first so that the terms dialog does not take the taps. The last line
    // tries to overwrite the coins: if the script ran on after the quit, the next process would
    // read 1 instead of 4321.
    ProcessResult quit =
        runFishing({"--headless", "--data", temp.file("data"), "--script",
                    temp.write("quit",
                               "store set saved_accept int 1\nstore set saved_coins int 4321\n"
                               "wait 3.2\ntap 320 600\nwait 0.5\nback\nwait 0.5\n"
                               "tap 320 528\nwait 1\nstore set saved_coins int 1\n")});
    EXPECT_EQ(quit.exitCode, 0) << quit.err;
    // A script that simply runs out also exits with 0, so only this message proves that the dialog
    // ended the run.
    EXPECT_NE(quit.err.find("the game ended the run"), std::string::npos) << quit.err;
    // A new process reads the values back, which shows that they reached the disk before the exit.
    ProcessResult after =
        runFishing({"--headless", "--data", temp.file("data"), "--script",
                    temp.write("after", "store get saved_coins\nstore get saved_accept\n")});
    EXPECT_NE(after.out.find("saved_coins=4321"), std::string::npos) << after.out;
    EXPECT_NE(after.out.find("saved_accept=1"), std::string::npos) << after.out;
}

}  // namespace
