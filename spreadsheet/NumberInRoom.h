// A number shown in a cell too narrow for all its digits: rounded, never cut.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace spreadsheet {

// Measures a text as it would be drawn, in the units of the room it is given.
using TTextWidth = std::function<int(const std::string&)>;

// The text a number shown as Shown takes in a room Room wide: Shown when it fits; else the
// same number rounded (half away from zero) to as many decimals as fit, trailing zeros
// dropped, its sign, currency, thousand separators, percent sign or exponent kept
// ("0.0150795087655774" in room for ten characters is "0.01507951"); "###" when not even
// its whole part fits, as cut digits would read as another number. A date or a time that
// does not fit is "###" too: cut, "2026-12-14 10:30" would read as a day.
std::string NumberInRoom(std::string_view Shown, int Room, const TTextWidth& Width);

} // namespace spreadsheet
