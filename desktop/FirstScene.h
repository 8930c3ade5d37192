#pragma once
#include "engine/Scene.h"

namespace desktop {

// The game's hook: the scene the runner starts with, and the script the demo plays on it.
engine::Scene* createFirstScene();
// Screenshot and dump paths in it are relative; the demo resolves them in its folder.
const char* firstSceneDemoScript();

}  // namespace desktop
