#pragma once
#include <string>

#include "engine/MenuItem.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The game's image button with a caption, in one of its fixed looks. The upgrade looks (3 and
// 4) add a value label that the owner fills in, and an icon. Owners replace the press callback
// with their own handler; by itself the button does nothing.
class GameButton : public engine::MenuItemSprite {
  public:
    enum Style {
        kYellow = 1,       // dialog and options buttons
        kBlue = 2,         // the generic alert's button
        kUpgradeOpen = 3,  // an upgrade that can be bought
        kUpgradeShut = 4,  // an upgrade that cannot
        kTabSelected = 5,
        kTabPlain = 6,
        kRewardVideo = 7,
    };

    static GameButton* createGameButton(int style, const std::string& text, int fontSize,
                                        const std::string& icon);
    bool init(int style, const std::string& text, int fontSize, const std::string& icon);
    const char* typeName() const override { return "GameButton"; }
    void describe(engine::PropertyList& out) const override;

    void menuPressed() {}

    engine::Label* titleLabel = nullptr;
    engine::Label* valueLabel = nullptr;   // upgrade looks only
    engine::Sprite* iconSprite = nullptr;  // upgrade looks with an icon only
    int buttonStyle = 0;
    int fontSize = 0;

  private:
    // Only the factory's init builds a whole button; the engine's bare init stays hidden.
    using engine::MenuItemSprite::init;

    bool addUpgradeParts(const std::string& icon);
};
