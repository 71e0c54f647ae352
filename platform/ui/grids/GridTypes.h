// The grid controls' coordinates, options and states live below the window
// layer, so that layers without windows name them too.
#pragma once

#include "platform/graphics/GridTypes.h"
