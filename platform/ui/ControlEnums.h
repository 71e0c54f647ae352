// The controls' value enumerations live below the window layer, so that
// layers without windows name them too.
#pragma once

#include "platform/graphics/ControlEnums.h"
