#pragma once
#include <string>

#include "engine/Layer.h"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine
class GameButton;

// The one dialog frame: a box on hanging ropes that drops in from the top over a pale shade,
// with a title, a text and one button; the base of every other dialog. A tap on the button or
// anywhere else closes it; the shade swallows every tap, so the screen underneath gets none,
// and the alert takes the back key alike.
class GenericAlert : public engine::Layer {
  public:
    // The close reasons, also the tags of the two items that close.
    static constexpr int kOutsideTag = 0;
    static constexpr int kButtonTag = 1;
    static constexpr float kSlideSeconds = 0.2f;

    static GenericAlert* createGenericAlert(const std::string& title, const std::string& text,
                                            const std::string& button);
    bool init(const std::string& title, const std::string& text, const std::string& button);
    const char* typeName() const override { return "GenericAlert"; }

    // Builds the content and starts the drop-in; subclasses call it from their init.
    bool initGenericAlert(const std::string& title, const std::string& text,
                          const std::string& button);
    // Starts the exit unless the tap guard refuses; the tag says which item closed.
    virtual void closeAlert(engine::Ref* sender, int tag);
    // The end of the exit: the alert leaves its parent.
    void alertOut();
    // The back key while the alert is open: what a tap outside it does.
    virtual void backKeyReleased();
    bool isClosing() const { return closing_; }

    engine::Menu* shadeMenu = nullptr;
    engine::LayerColor* shadeLayer = nullptr;
    engine::MenuItemSprite* shadeItem = nullptr;
    engine::Layer* contentLayer = nullptr;
    engine::Sprite* boxSprite = nullptr;
    engine::Label* alertTitle = nullptr;
    engine::Label* alertText = nullptr;
    engine::Menu* buttonMenu = nullptr;
    GameButton* okButton = nullptr;

  protected:
    // The subclasses start from the engine's bare init; to others it stays hidden, as only the
    // factory's init builds a whole dialog.
    using engine::Layer::init;
    // The box's size, for the subclasses' layouts.
    engine::Size boxSize() const;
    // Starts the exit, once: false when the alert is already on its way out or the tap guard
    // refuses, so that a close's own work is done only for the close that happens.
    bool startClose();
    // The box drops in after `delay` seconds. Until it starts to, the alert takes no touch and
    // no back key: a finger already down when it comes lifts on nothing the player has seen.
    void dropIn(float delay);

  private:
    void addShade();
    void addBox();
    void addRopes();
    bool addTexts(const std::string& title, const std::string& text);
    bool addButton(const std::string& button);
    // The alert takes the back key while it is open, so the screen beneath never hears it.
    void listenForBackKey();
    void takeTouches(bool take);

    bool closing_ = false;
    bool inSight_ = false;  // the box drops in or rests: its items take touches
};
