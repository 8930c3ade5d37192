#pragma once
#include <functional>

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "host/WrapperXDelegate.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
}  // namespace engine

// The frame every menu screen shares: the animated background, the close button in the safe
// area's top-right corner, the gold title, the menu of the screen's tappable items, and the back
// key, which does what the close button does. A screen is pushed over the fishing screen and
// closes by popping itself.
class MenuScreen : public engine::Layer, public WrapperXDelegate {
  public:
    static constexpr float kCloseInset = 50;     // the close button's centre from the corner
    static constexpr float kTitleDrop = 50;      // the title's centre below the safe top
    static constexpr float kPushSeconds = 0.5f;  // the move-in from the right

    engine::MenuItemImage* closeButton = nullptr;
    engine::Label* screenTitle = nullptr;
    engine::Menu* screenMenu = nullptr;

    // Plays the close sound and pops the screen, once: a screen already on its way out
    // ignores a second close in the same frame.
    void closeScreen();
    bool isClosing() const { return closing_; }

  protected:
    bool addBackground(int kind);
    // The close button (calling onClose), the title and the menu holding the button.
    bool addFrame(const char* titleId, const char* englishTitle, int closeTag,
                  std::function<void()> onClose);
    // Releasing the back key runs onBack.
    void listenForBackKey(std::function<void()> onBack);

  private:
    bool closing_ = false;
};

// A new screen holding a fresh layer of this type as its only child; without the layer when
// the layer fails to build.
template <class Screen>
engine::Scene* createMenuScene() {
    engine::Scene* scene = engine::Scene::create();
    if (Screen* layer = engine::createAutoreleased<Screen>()) scene->addChild(layer);
    return scene;
}

// Pushes a menu screen over the running one, moving in from the right.
void pushMenuScene(engine::Scene* scene);
