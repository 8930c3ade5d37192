#pragma once
#include "desktop/DesktopHost.h"

struct SDL_Window;

namespace desktop {

// The person at the window, asked in a small modal dialog over it. The game stands still
// while the dialog is open, as it would behind an ad or the store's sheet on a phone.
class MessageBoxPerson final : public Person {
  public:
    explicit MessageBoxPerson(SDL_Window* window) : window_(window) {}
    size_t choose(const std::string& title, const std::string& text,
                  const std::vector<std::string>& buttons) override;

  private:
    SDL_Window* window_;
};

}  // namespace desktop
