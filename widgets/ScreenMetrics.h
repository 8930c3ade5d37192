#pragma once
#include "engine/Math.h"

// The screen in design units, as the widgets lay themselves out.
engine::Size screenSize();
// The top edge of the display's safe area.
float safeTop();
