#pragma once

namespace desktop {

// Plays the part of the engine's Android glue: calls the game's native entry point and
// launches it (or runs the engine's test scene). False when nothing could be started.
bool startFirstScene(bool testScene);
// Destroys what startFirstScene made (the application object ends the audio engine).
void stopFirstScene();
// The background and foreground of the platform's lifecycle.
void enterBackground();
void enterForeground();
// The script the built-in demo plays; screenshot and dump paths in it are relative, the demo
// resolves them in its folder.
const char* firstSceneDemoScript(bool testScene);

}  // namespace desktop
