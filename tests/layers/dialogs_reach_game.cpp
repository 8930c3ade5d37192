// Must not compile: a dialog is told what to do by its owner and never reaches up to it.
#include "game/GameScene.h"
