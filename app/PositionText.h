// A latitude or longitude as the windows show it.
#pragma once

#include "platform/rtl/Numbers.h"

#include <cmath>
#include <string>

namespace app {

// Six decimal places (about ten centimetres on the ground), as the settings
// keep a position: a place read from the page carries a dozen digits more,
// which no field shows whole. "." as decimal separator, no trailing zeros, no "-0".
inline std::string PositionText(double Degrees) { return FloatToStr(std::round(Degrees * 1e6) / 1e6 + 0.0); }

}  // namespace app
