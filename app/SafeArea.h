#pragma once
#include <SDL_rect.h>

namespace app {

// How far the unsafe part reaches in from each edge of the window, in the window's units.
struct Insets {
    int top = 0, bottom = 0, left = 0, right = 0;
    bool operator==(const Insets&) const = default;
};

// SDL has no notion of a notch or a home bar; the nearest it offers is the display's usable
// bounds, which leave out the system's bars. The parts of the window outside them, under a
// bar or off the display, are unsafe.
Insets insetsOutside(const SDL_Rect& window, const SDL_Rect& usable);

}  // namespace app
