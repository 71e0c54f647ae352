// What a typed text reads as when it is written to a workbook cell (TExcelFile::SetCellString):
// a number with the look its marks give, a logical, a date or a time, else a text. Read apart
// from the writing, so that a caller can tell beforehand whether a text stays one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace xlsAdapter {

struct TTypedTextValue {
    enum TKind { Text, Number, Logical, DateTime } Kind = Text;
    // The number, the date's serial, or 1 and 0 for a logical.
    double Value = 0;
    // The format the value is shown in, when its marks (an exponent, a percent, a currency) or
    // its date and time give one; else the cell's own.
    std::optional<std::string> Format;
};

// Text read in the locale's way, a date and a time also by DateFormat and TimeFormat.
TTypedTextValue ReadTypedText(std::string_view Text, std::string_view DateFormat, std::string_view TimeFormat);
// False for a text ReadTypedText surely reads as a text, told without reading it: one with no
// digit, no date's or time's mark and no logical's word, as most texts of a sheet are.
bool MayReadAsValue(std::string_view Text);

} // namespace xlsAdapter
