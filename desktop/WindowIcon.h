#pragma once

struct SDL_Window;

namespace desktop {

// Gives the window the game's icon: a bear in the water, from a frame of the sprite sheets.
// Without the assets (the test scene) the window keeps the system's icon; one log line says so.
void setWindowIcon(SDL_Window* window);

}  // namespace desktop
