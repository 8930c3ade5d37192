#pragma once
#include "desktop/Options.h"

namespace desktop {

// Plays the game in a window at 60 frames a second: the mouse is the touch, Escape and
// Backspace are the back key, F12 writes a screenshot into the current folder. Returns the
// program's exit code.
int runWindow(const Options& options);

}  // namespace desktop
