#pragma once

namespace desktop {

// The sound library of Linux writes its complaints (no card, no configuration) straight to
// standard error while SDL looks for a device. From now on they go to the log as diagnostics;
// what it means for the game is the audio's own one line.
void routeSoundSystemMessages();

}  // namespace desktop
