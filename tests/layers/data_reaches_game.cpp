// Must not compile: the rules know no screen.
#include "game/GameScene.h"
