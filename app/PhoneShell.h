#pragma once
#include <memory>

#include "app/Entry.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {
class SdlRenderer;
}  // namespace engine

namespace app {

// The game as a phone runs it, on SDL's portable services alone: assets through SDL_RWops, the
// writable folder from SDL's preferences path (the app's internal storage on a phone), the
// language from the preferred locales, the screen's size, safe area and density from SDL's
// window and display, the log through SDL's (the platform's log on a phone), the kernel's
// random numbers. One window fills the screen in portrait; the back key is the game's.
class PhoneShell final : public Shell {
  public:
    PhoneShell();
    ~PhoneShell() override;

    bool open(std::string& error) override;
    void show() override;
    PictureView view() const override;
    void close() override;

  private:
    bool openWindow(std::string& error);
    void applyDisplay();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> drawer_;
    bool sdlStarted_ = false;
};

}  // namespace app
