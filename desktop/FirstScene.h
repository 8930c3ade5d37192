#pragma once
#include <string>

#include "engine/Math.h"

namespace desktop {

// Plays the part of the engine's Android glue: calls the game's native entry point and
// launches it (or runs the engine's test scene). False when nothing could be started.
bool startFirstScene(bool testScene);
// Destroys what startFirstScene made (the application object ends the audio engine).
void stopFirstScene();
// The script the built-in demo plays on a screen of this visible design size: it finds what it
// taps by what it is, and places its other taps and drags on the screen; screenshot and dump
// paths in it are relative, the demo resolves them in its folder.
std::string firstSceneDemoScript(bool testScene, engine::Size visible);

}  // namespace desktop
