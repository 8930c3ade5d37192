// The platform layer reaches for the fishing screen, which lies above it: this must not compile.
#include "game/GameScene.h"
