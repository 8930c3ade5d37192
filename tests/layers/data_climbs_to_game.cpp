// Reaches the fishing screen from below by climbing out of the include roots: the include fence
// must refuse it.
#include "../../game/GameScene.h"
