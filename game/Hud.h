#pragma once
#include <cstdint>

namespace engine {
class Label;
class LayerColor;
class Menu;
class MenuItem;
class MenuItemSprite;
class Node;
class Sprite;
class Texture2D;
}  // namespace engine

class CrystalsBox;
class GameButton;
class GameScene;

// The fishing screen's heads-up display: the coin box, the catches left, the Mega indicator,
// help and the promotion icon on top; the three upgrade pairs, options, quit and the word-hunt
// strip below; the two swipe hints. It shows the game's data and the cast's values; its taps go
// to the screen's handler by their tags.
class Hud {
  public:
    // Builds every node of it on the screen.
    explicit Hud(GameScene& screen);
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // Refreshes every number on it; `type` 1 to 3 also slides in that upgrade's pair.
    void refresh(int type, int32_t fishCapacity);
    // Shows a balance in the coin box.
    void showCoins(int value);
    // Rolls the coin box up to the balance, which the payout of `count` coins has reached.
    void rollCoins(int count);

    // The line goes out: no shop, help, promotion or bottom buttons.
    void hideForCast();
    // Back to Ready: the bars and their buttons fade in, the swipe hints play.
    void showForReady();
    // The intro and the exit: both bars go.
    void hideBars();
    // A cast begins: the Mega label and the swipe hints go.
    void hideRunLabelAndHints();
    // The swipe hints play three times, a second after Ready.
    void playSwipeHints();

    // The promotion icon shows this picture, as large as its place beside help lets it: made
    // the first time, its picture replaced after. Its tap opens the promoted game; it hides
    // with the help button.
    void showPromotionIcon(engine::Texture2D* picture);

    // Mega Fish mode on the indicator.
    void pulseMega();
    void calmMega();
    void showMegaLabel();

    engine::LayerColor* topBar() const { return topBar_; }
    engine::LayerColor* bottomPanel() const { return bottomPanel_; }
    engine::Menu* topMenu() const { return topMenu_; }
    engine::Menu* bottomMenu() const { return bottomMenu_; }
    CrystalsBox* coinBox() const { return coinBox_; }
    engine::MenuItem* helpButton() const { return helpButton_; }
    engine::MenuItemSprite* promoIcon() const { return promoIcon_; }
    engine::MenuItem* wordHuntButton() const { return wordHuntButton_; }
    engine::Sprite* capacitySprite() const { return capacitySprite_; }
    engine::Sprite* megaSprite() const { return megaSprite_; }
    engine::Label* megaLabel() const { return megaLabel_; }
    // The pair's buyable (green) button, or its shut (purple) one.
    GameButton* upgradeButton(int kind, bool buyable) const;

  private:
    void addTopBar();
    void addBottomPanel();
    void addUpgradePair(int kind, float x);
    void addSwipeHints();
    void refreshUpgrade(int kind, bool slide);
    void refreshDice();

    GameScene& screen_;
    engine::LayerColor* topBar_ = nullptr;
    engine::LayerColor* bottomPanel_ = nullptr;
    engine::Menu* topMenu_ = nullptr;
    engine::Menu* bottomMenu_ = nullptr;
    CrystalsBox* coinBox_ = nullptr;
    engine::MenuItem* helpButton_ = nullptr;
    engine::MenuItemSprite* promoIcon_ = nullptr;
    engine::MenuItem* optionsButton_ = nullptr;
    engine::MenuItem* quitButton_ = nullptr;
    engine::MenuItem* wordHuntButton_ = nullptr;
    engine::Sprite* capacitySprite_ = nullptr;
    engine::Label* capacityLabel_ = nullptr;
    engine::Sprite* megaSprite_ = nullptr;
    engine::Label* megaLabel_ = nullptr;
    engine::Label* leftArrow_ = nullptr;
    engine::Label* rightArrow_ = nullptr;
    // By kind - 1: the buyable and the shut button of each pair.
    GameButton* pairs_[3][2] = {};
    float pairY_ = 0;  // where the pairs rest
};
