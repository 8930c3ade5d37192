#pragma once

struct SDL_Window;

namespace desktop {

// Makes a new window the game's: resizable (the game keeps its aspect in it) down to a small
// minimum, with the game's icon, a bear in the water from a frame of the sprite sheets. Without
// the assets (the test scene) the window keeps the system's icon; one log line says so.
void dressWindow(SDL_Window* window);

}  // namespace desktop
