// Must not compile: the engine knows nothing of the game.
#include "data/Utils.h"
