#pragma once
#include <vector>

#include "screens/MenuScreen.h"

namespace engine {
class Label;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine
class GameButton;

// The player's settings and the outward links: sound and music switches, the language (one
// button stepping through the eight languages), the privacy and terms pages, inviting friends
// and the maker's other games, with the title picture, the logo and the credits. The buttons fly
// in one after another. A language change rebuilds the page at once and marks the fishing
// screen for a rebuild.
class OptionsScene : public MenuScreen {
  public:
    static constexpr int kCloseTag = -99;
    static constexpr float kMenuDelay = 0.5f;  // the buttons cannot be tapped before
    static constexpr float kFlySeconds = 0.3f;
    static constexpr float kButtonsDrop = 200;  // the first row below the safe top
    static constexpr float kRowStep = 100;
    static constexpr float kLeastRowStep = 80;  // on a short screen
    static constexpr int kLowestRow = 5;
    static constexpr float kLogoRoom = 1250;  // height above the safe bottom that shows the logo
    static constexpr float kTitleRoom = 980;  // ... and the title picture

    // The language after this one in the button's cycle; English after any other number.
    static int nextLanguage(int language);

    static engine::Scene* createScene() { return createMenuScene<OptionsScene>(); }
    bool init() override;
    const char* typeName() const override { return "OptionsScene"; }

    void refreshPage();
    void backToMenu();
    void handleSound();
    void handleMusic();
    void changeLang();
    void gotoPolicy();
    void gotoTerms();
    void gotoInvite();
    void gotoMoreGames();

    engine::MenuItemImage* soundOnButton = nullptr;
    engine::MenuItemImage* soundOffButton = nullptr;
    engine::MenuItemImage* musicOnButton = nullptr;
    engine::MenuItemImage* musicOffButton = nullptr;
    GameButton* languageButton = nullptr;
    GameButton* privacyButton = nullptr;
    GameButton* termsButton = nullptr;
    GameButton* inviteButton = nullptr;
    GameButton* moreGamesButton = nullptr;
    engine::Sprite* titlePicture = nullptr;
    engine::Sprite* logoPicture = nullptr;
    engine::Label* creditsLabel = nullptr;

  private:
    bool addToggles();
    bool addTextButtons();
    bool addPictures();
    float buttonsBottom() const;
    float rowStep() const;
    bool addCredits();
    void showToggles();
    void flyIn();
    void fadeInLater(engine::Node* node, float delay);
    void removePage();
    // A page element, removed again by a language change.
    void keep(engine::Node* node) { pageNodes_.push_back(node); }

    std::vector<engine::Node*> pageNodes_;
};
