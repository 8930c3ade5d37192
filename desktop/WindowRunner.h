#pragma once
#include "desktop/Options.h"

namespace desktop {

// Plays the game in a window at 60 frames a second: the mouse is the touch, Escape and
// Backspace are the back key, F12 writes a screenshot at the device size into the data
// folder's screenshots. The window can be resized; the game keeps its aspect in it. Returns
// the program's exit code.
int runWindow(const Options& options);

}  // namespace desktop
