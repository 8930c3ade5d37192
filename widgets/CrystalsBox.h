#pragma once
#include "engine/MenuItem.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The framed coin balance. With the plus sign it is the HUD's way into the shop; without it the
// shop's plain balance. It follows the balance a completed purchase (or a reload) leaves, for as
// long as it lives, except while its owner rolls it up: the roll ends on the balance.
class CrystalsBox : public engine::MenuItemSprite {
  public:
    // The tag of the action that rolls the box up to the balance.
    static constexpr int kRollTag = 778;

    static CrystalsBox* createCrystalsBox(bool withPlus);
    bool init(bool withPlus);
    const char* typeName() const override { return "CrystalsBox"; }
    void describe(engine::PropertyList& out) const override;

    // Shows the stored balance.
    void updateCrystalsBox();
    // Shows this balance at once; counting effects are the caller's.
    void updateCrystalsLabel(int coins);
    // The balance it shows now.
    int shownCoins() const { return shown_; }
    bool isRolling() const;
    // The box's own tap: only the tap guard; owners install their own callback.
    void menuPressed();

    engine::Label* coinsLabel = nullptr;
    engine::Sprite* plusSprite = nullptr;

  private:
    // Only the factory's init builds a whole coin box; the engine's bare init stays hidden.
    using engine::MenuItemSprite::init;

    bool withPlus_ = false;
    int shown_ = 0;
};
