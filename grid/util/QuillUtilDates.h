// Dates and times read out of cell text, and the step of a date series.
#pragma once

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reads a date in the field order of the locale short date format, optionally followed
// by a space and a time "h:m" or "h:m:s" with the locale separators. A date without a
// time separator after it is stored with time 0 but answers False; on any other failure
// the result is False and Value is left alone.
bool ParseLocaleDateTime(std::string_view Text, TDateTime& Value);

// Month/day/year and day/month/year with "/", "." or "-" between the fields. Two-digit
// years 0 to 25 mean 2000 to 2025 and 26 to 99 mean 1926 to 1999; a year written with
// more digits is taken as it stands. 0 when the text is no such date.
TDateTime ParseMDYShortDate(std::string_view Text);
TDateTime ParseDMYShortDate(std::string_view Text);

// The locale date separator after the first character, and again after the first
// character of the text that follows it.
bool IsDateLikeText(std::string_view Text);

// The next value of a date series: a step in days, months or years when only that one
// is non-zero (a day past the end of the target month becomes its last day), otherwise
// Date + Delta.
TDateTime IncrementDate(int16_t YearStep, int16_t MonthStep, int16_t DayStep, TDateTime Date, double Delta);

// A cell's date as the date editors read it: in the locale's short date (and time) format, with
// its day and month in the order of the cell's column where the grid found that the column writes
// them the other way round (ColumnOrder, as its sort and its saves read it), else year first
// ("2024-02-28", "2024-02-28 10:30") as files often hold dates whatever the locale.
struct TCellDate {
    // The text read; empty when the cell held no date.
    std::string Text;
    TDateTime Value = 0;
    bool YearFirst = false;
    // The cell's text when it held none: an editor that opened on a date of its own (Value) writes
    // it back until a date is chosen, so nothing the editor cannot read is lost.
    std::string Unread;
    // The order of day and month of the column's dates where it is not the locale's: the cell is
    // read, and a date chosen for it written, in that order.
    std::optional<TDateOrder> ColumnOrder;
    // For a cell without text of its own, the format its column's dates are written in: a date new
    // to the cell is written so, as the column's other cells write theirs.
    std::string ColumnFormat;
};
TCellDate ReadCellDate(const std::string& Text, std::optional<TDateOrder> ColumnOrder = std::nullopt);

// The locale's format settings with the day and the month of the short date in the order the
// cell's column writes them.
TFormatSettings CellDateSettings(const TCellDate& Read);

// The fields a date editor shows a cell's date in: year, month and day when the cell (or, for an
// empty cell, its column) writes dates year first, the locale's short date with day and month in
// the column's order where that is not the locale's, so that a date typed as the cell shows it
// reads as that date; the locale's short date format (empty) otherwise. A format the application
// gave the editor (Current, neither empty nor one of these) stays.
std::string DateEditorFormat(const TCellDate& Read, const std::string& Current);

// The format that writes Read's date back as the text it was read from, in that text's shape (its
// digits per number, its separators, its clock); empty where no such format writes it back.
std::string CellTextFormat(const TCellDate& Read);

// What an editor writes back for Value: the cell's own text when Value is still the one read (or
// opened on, for a text read as no date), else Value in the column's format (ColumnFormat) for a
// cell without text of its own, else Value formatted year first (YearFirstFormat) when the cell held it so, else Value in the
// shape of the cell's text (its digits per number, its clock, its column's order of day and
// month), otherwise the editor's own text in the locale's format (LocaleText), which a caller
// writes in CellDateSettings where the column has an order of its own. A time of day in Value is
// written after a date whose shape has no clock, so a time typed is never lost.
std::string CellDateText(const TCellDate& Read, TDateTime Value, const std::string& LocaleText,
                         std::string_view YearFirstFormat);
