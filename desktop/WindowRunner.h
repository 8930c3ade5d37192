#pragma once
#include "desktop/Options.h"

namespace desktop {

// Plays the game in a window through the app's entry, the path a phone takes: 60 frames a
// second, the mouse is the finger, Escape and Backspace are the back key too, F12 writes a
// screenshot at the device size into the data folder's screenshots, a minimised window is an
// app in the background. The window can be resized; the game keeps its aspect in it. Returns
// the program's exit code.
int runWindow(const Options& options);

}  // namespace desktop
