// Must compile: a layer sees the layers below it.
#include "data/Utils.h"
#include "engine/Node.h"
#include "host/WrapperX.h"
