// Number texts that keep every digit a value has, where a rounded text would
// change what is read back.
#pragma once

#include <string>
#include <string_view>

// The shortest text that reads back as exactly Value, "." as decimal point and
// an exponent where it is shorter: "0.1", "91838.12345678901", "1e+300".
std::string ShortestFloatText(double Value);
// Whether Text is a whole number (a sign and digits, blanks around) of more digits
// than a double holds exactly: 9007199254740993 would read as 9007199254740992.
bool IsIntegerBeyondDouble(std::string_view Text);
