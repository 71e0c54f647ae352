// A text typed into a cell that holds a workbook's number format, read under that format first,
// and the cell text that holds the number it read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "spreadsheet/TypedNumber.h"

namespace spreadsheet {

// Half a millisecond: the seconds a time shows, and no more, are what a text means.
constexpr double SameInstantDays = 0.0005 / 86400;

// An empty format, as the general one, is the general one.
bool IsGeneralNumberFormat(std::string_view Format);

// The number Text stands for under Format, the number format a workbook gave its cell, when it is
// one that format shows, as a spreadsheet reads what is typed into a cell showing a date or a
// time: a plain number, that many days (7 in an [h]:mm cell is 168:00); under a format showing a
// time without a date, a time or a duration as ReadTypedNumber reads one (hours past 23, a
// fraction of a second) or a negative one (-1:30); under a format showing a date, a date in the
// format's order of day, month and year (3/4/2025 is 3 April under dd/mm/yyyy), or year first
// (2024-05-06), with a time of day after a space or not; under any other format but the general
// one, a number as ReadTypedNumber reads one that is no date or time, a plain one under a
// percentage being the percentage (5 and 5% are 0.05 under 0%). None for any other text and under
// the general format: such a text is read as every typed text is.
std::optional<double> ReadTypedInFormat(std::string_view Text, std::string_view Format);

// Whether Read is Value: a date or a time to the half millisecond, any other number exactly.
bool ReadsAs(const TTypedNumber& Read, double Value);

// The shortest text ReadTypedNumber reads as exactly Value: plain digits, or a percentage or E
// notation when Look is one and such a text holds Value.
std::string ExactNumberText(double Value, TNumberLook Look);

// A day or a time that ReadTypedNumber reads as Value, a number Format shows as a date or a time
// (moved by DateShift days where it shows a date): a whole day as yyyy-mm-dd, else a time, a
// duration or a date with its time to the second, when that holds Value. None for a number past
// the calendar, a negative time, and under a format showing neither.
std::optional<std::string> DateTimeTextReadingAs(double Value, std::string_view Format, double DateShift);

// The text a person edits for Held, a cell's text under its format Format, when the cell holds a
// negative duration in digits (-0.0625 under [h]:mm edits as -1:30:00), as formulas read it; none
// for any other text, which is edited as it is held.
std::optional<std::string> NegativeDurationEditText(std::string_view Held, std::string_view Format);

// The text a cell holds for Value, read from Typed under its format Format: Typed when that reads
// as Value, else the date or time text above, else the number in plain digits.
std::string TextReadingAs(double Value, std::string_view Typed, std::string_view Format);

} // namespace spreadsheet
