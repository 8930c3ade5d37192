// Every label of every screen and dialog in every language, on a phone, a tall phone and a
// tablet: no text runs outside its box, breaks a word, wraps into more lines than its box holds,
// shrinks below 60 % of its size or shows a raw text id. A failure names the screen, the text's id
// and the language.
#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/LocalizedString.h"
#include "data/LocalizedTable.h"
#include "data/PersistedKeys.h"
#include "desktop/ScreenCatalog.h"
#include "desktop/TextFit.h"
#include "engine/Assets.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "tests/game/GameFixture.h"

namespace {

struct Language {
    const char* code;
    int number;
};
constexpr Language kLanguages[] = {{"en", 0}, {"fr", 2}, {"it", 3},  {"de", 4},
                                   {"es", 5}, {"ru", 7}, {"pt", 11}, {"ar", 12}};

// The id of a text as the language file has it; the text itself when it was filled in.
std::map<std::string, std::string> idsByText(const Language& language) {
    LocalizedTable table;
    std::string content;
    if (engine::readAsset(std::string("Localized_") + language.code, content))
        parseLocalizedFile(content, table);
    std::map<std::string, std::string> ids;
    for (const auto& [id, text] : table) ids.emplace(text, id);
    return ids;
}

class TextFit : public GameFixture {
  protected:
    void TearDown() override {
        PurgeLocalizedStringCache();
        GameFixture::TearDown();
    }
};

// The check itself, on labels made to fail one way each.
TEST_F(TextFit, NamesEachWayATextCanFail) {
    struct Case {
        const char* text;
        engine::Size box;
        engine::Label::Overflow overflow;
        const char* problem;  // null: it fits
    };
    const Case cases[] = {
        {"Fish", {200, 50}, engine::Label::Overflow::SHRINK, nullptr},
        {"Fish and chips", {200, 120}, engine::Label::Overflow::NONE, nullptr},  // two lines
        {"Unbreakablewordforthebox", {120, 200}, engine::Label::Overflow::NONE, "breaks a word"},
        {"one two three four five six",
         {200, 40},
         engine::Label::Overflow::NONE,
         "runs outside its box"},
        {"A rather long caption for a tiny box",
         {120, 40},
         engine::Label::Overflow::SHRINK,
         "shrinks to"},
        // A box of one line, a caption that wraps into two to shrink less.
        {"FISH: 3", {80, 60}, engine::Label::Overflow::SHRINK, "wraps into 2 lines"},
        {"FISH:\n3", {80, 60}, engine::Label::Overflow::SHRINK, nullptr},  // asks for two
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::RefPtr<engine::Label> label = engine::Label::createWithTTF(
            c.text, "fonts/foo.ttf", 30, c.box, engine::TextHAlignment::CENTER,
            engine::TextVAlignment::CENTER);
        label->setOverflow(c.overflow);
        std::vector<desktop::TextFitFailure> failures = desktop::checkTextFit(label.get());
        if (!c.problem) {
            EXPECT_TRUE(failures.empty()) << failures.front().problem;
            continue;
        }
        ASSERT_FALSE(failures.empty());
        EXPECT_EQ(failures.front().text, c.text);
        EXPECT_EQ(failures.front().problem.rfind(c.problem, 0), 0u) << failures.front().problem;
    }
}

// Two captions of two lines in boxes 200 by 50 under one node; the second is moved, turned,
// hidden or in a dialog over the first.
TEST_F(TextFit, NamesShownTextsThatCrossOnScreen) {
    struct Case {
        const char* name;
        engine::Vec2 second;  // where the second caption's centre lies
        float rotation;
        bool visible;
        uint8_t opacity;
        bool shade;  // a shade over the whole screen between the two
        bool cross;
    };
    const Case cases[] = {
        {"apart", {300, 100}, 0, true, 255, false, false},
        {"one above the other", {100, 180}, 0, true, 255, false, false},
        {"on top of each other", {120, 110}, 0, true, 255, false, true},
        {"turned upright across the first", {100, 180}, 90, true, 255, false, true},
        {"hidden", {120, 110}, 0, false, 255, false, false},
        {"transparent", {120, 110}, 0, true, 0, false, false},
        {"in a dialog over it", {120, 110}, 0, true, 255, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<engine::Node> root = engine::Node::create();
        engine::Label* labels[2];
        for (engine::Label*& label : labels) {
            label = engine::Label::createWithTTF("Fish and chips", "fonts/foo.ttf", 30, {200, 50},
                                                 engine::TextHAlignment::CENTER,
                                                 engine::TextVAlignment::CENTER);
            label->setAnchorPoint({0.5f, 0.5f});
            root->addChild(label);
        }
        labels[0]->setPosition(100, 100);
        labels[1]->setPosition(c.second);
        labels[1]->setRotation(c.rotation);
        labels[1]->setVisible(c.visible);
        labels[1]->setOpacity(c.opacity);
        if (c.shade) {
            root->addChild(engine::LayerColor::create({0, 0, 0, 128}, 640, 1136), 1);
            labels[1]->setLocalZOrder(2);
        }
        std::vector<desktop::TextOverlap> overlaps =
            desktop::overlappingTexts(root.get(), engine::Rect(0, 0, 640, 1136));
        EXPECT_EQ(overlaps.size(), c.cross ? 1u : 0u);
    }
}

// A caption of two lines in a box 200 by 50 centred on (100, 100) and a picture 60 by 60 laid on it
// or beside it, drawn before or after it, opaque or clear, over or under a dialog's shade.
TEST_F(TextFit, NamesTextsThatAPictureDrawnAfterThemHides) {
    struct Case {
        const char* name;
        engine::Vec2 picture;  // where the picture's centre lies
        int z;                 // the picture's; the caption's is 0
        uint8_t alpha;         // of every texel
        bool visible;
        bool shade;  // a shade over the whole screen between the two
        bool hidden;
    };
    const Case cases[] = {
        {"laid on it", {100, 100}, 1, 255, true, false, true},
        {"over its end", {150, 100}, 1, 255, true, false, true},
        {"beside it", {300, 100}, 1, 255, true, false, false},
        {"beneath it", {100, 100}, -1, 255, true, false, false},
        {"clear", {100, 100}, 1, 0, true, false, false},
        {"not shown", {100, 100}, 1, 255, false, false, false},
        {"in a dialog over it", {100, 100}, 1, 255, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<engine::Node> root = engine::Node::create();
        engine::Label* caption = engine::Label::createWithTTF(
            "Fish and chips", "fonts/foo.ttf", 30, {200, 50}, engine::TextHAlignment::CENTER,
            engine::TextVAlignment::CENTER);
        caption->setAnchorPoint({0.5f, 0.5f});
        caption->setPosition(100, 100);
        root->addChild(caption);
        if (c.shade) root->addChild(engine::LayerColor::create({0, 0, 0, 128}, 640, 1136), 1);
        SDL_Surface* image =
            SDL_CreateRGBSurfaceWithFormat(0, 60, 60, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 200, 40, 40, c.alpha));
        engine::Sprite* picture =
            engine::Sprite::createWithTexture(engine::Texture2D::createWithSurface(image, "box"));
        picture->setPosition(c.picture);
        picture->setVisible(c.visible);
        root->addChild(picture, c.z + (c.shade ? 1 : 0));
        std::vector<desktop::CoveredText> covered =
            desktop::coveredTexts(root.get(), engine::Rect(0, 0, 640, 1136));
        ASSERT_EQ(covered.size(), c.hidden ? 1u : 0u);
        if (!c.hidden) continue;
        EXPECT_EQ(covered[0].text, "Fish and chips");
        EXPECT_EQ(covered[0].picture, "box");
        EXPECT_EQ(covered[0].area, engine::Rect(c.picture.x - 30, c.picture.y - 30, 60, 60));
    }
}

TEST_F(TextFit, EveryLabelOfEveryScreenFitsItsBoxInEveryLanguage) {
    // Something to show in the word-hunt dialog.
    writeKey(keys::searchWord, "salmon");
    writeKey(keys::foundWord, "sal");
    flushKeys();
    std::vector<std::string> failures;
    size_t checked = 0;
    for (engine::Size frame :
         {engine::Size(640, 1136), engine::Size(1080, 2400), engine::Size(1536, 2048)}) {
        director->setFrameSize(frame);
        for (const Language& language : kLanguages) {
            ForceLanguage(language.number);
            LocalizedString("0101");  // loads the language, so labels take its font path
            std::map<std::string, std::string> ids = idsByText(language);
            std::set<std::string> rawIds;
            for (const auto& [text, id] : ids) rawIds.insert(id);
            for (const desktop::CatalogEntry& entry : desktop::screenCatalog()) {
                engine::RefPtr<engine::Scene> screen = entry.build();
                ASSERT_TRUE(screen) << entry.name;
                ++checked;
                std::vector<desktop::TextFitFailure> found = desktop::checkTextFit(screen.get());
                for (const std::string& text : desktop::labelTexts(screen.get()))
                    if (rawIds.count(text)) found.push_back({text, "shows its raw id"});
                for (const desktop::TextFitFailure& failure : found) {
                    auto id = ids.find(failure.text);
                    failures.push_back(entry.name + " / " +
                                       (id != ids.end() ? id->second : "\"" + failure.text + "\"") +
                                       " / " + language.code + " @" +
                                       std::to_string(int(frame.width)) + ": " + failure.problem);
                }
            }
            frames(1);  // the built screens go
        }
    }
    EXPECT_GT(checked, 0u);
    std::string report;
    for (const std::string& failure : failures) report += "\n  " + failure;
    EXPECT_TRUE(failures.empty()) << failures.size() << " labels do not fit:" << report;
}

}  // namespace
