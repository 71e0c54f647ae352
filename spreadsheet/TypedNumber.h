// Whether a cell text is a number: the one rule that formulas reading a cell and the
// workbook writer share, so that a cell computes as it is saved.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace spreadsheet {

// How the text showed its number, which a saved cell keeps as its number format.
// Time covers a time of day, a duration past a day's hours and a date with its time.
enum class TNumberLook { Plain, Percent, Currency, Scientific, Date, Time };

struct TTypedNumber {
    double Value = 0;
    TNumberLook Look = TNumberLook::Plain;
    // How the digits were written: the digits before the decimal separator and after
    // it, whether thousand separators grouped them, whether zeros the number does
    // not need led or ended them (007, 1.50) and whether they led it (007).
    int IntegerDigits = 0;
    int Decimals = 0;
    bool Grouped = false;
    bool Padded = false;
    bool ZeroLed = false;
    // For a currency amount: its symbol, whether it stood after the number, and whether a
    // space stood between them (€ 1,234.50).
    std::string Currency{};
    bool CurrencyAfter = false;
    bool CurrencySpaced = false;
    // Whether parentheses around it made it negative: (4), ($4).
    bool Parenthesized = false;
    // For a date: the pattern it was written in (yyyy-mm-dd, dd.mm.yyyy, d.m.yyyy).
    std::string DatePattern{};
    // For a time: the pattern it shows in (h:mm, hh:mm:ss, h:mm AM/PM, [h]:mm for a duration).
    std::string TimePattern{};
};

// The number a typed or shown text stands for, under the locale's separators and
// currency: spaces around it are ignored; a sign, parentheses for a negative amount,
// the currency before or after (the locale's, or one of the symbols a workbook's
// formats show: $ € £ ¥, a space between allowed), a trailing "%", an exponent, thousand separators
// between groups of three digits ("1,5" is no number), a date as yyyy-mm-dd or day.month.year
// (04.07.2023, 4.7.2023), a time as h:mm or h:mm:ss with AM or PM after it or not (hours past
// 23 are a duration: 25:00 is a day and an hour), to the thousandth of a second (h:mm:ss.0, and
// m:ss.0 for minutes and seconds: 2:03.7), or a date, a space and a time of day. A number past
// the largest a cell holds (1e400) is none: the text stays a text.
std::optional<TTypedNumber> ReadTypedNumber(std::string_view Text);
// Whether Text is Value in plain digits as a general format shows it (12.5, -0.25, 1234): read as
// above, Value in the plain look without zeros it does not need (NumberFormatOfLook gives none),
// which is found here without the whole reading. False for every other text, though it may
// read as Value too (" 12.5", "1.25E1").
bool IsPlainNumberText(std::string_view Text, double Value);
// The same for a number's exact decimal digits in plain form, as the general format writes most
// numbers (GeneralDoubleText tells which): they read back as the number without a zero it does
// not need, so only whether the locale's separators let them be read so is left to find.
bool IsExactDigitsPlainNumberText(std::string_view Digits);

// The number format a saved cell gets to show its number as the text did, with as many
// decimals; empty for a plain number that the general format shows as typed, which keeps
// the cell's own format. Leading zeros (007), trailing decimal zeros (1.50), thousand
// separators (1,234), a fraction without its leading zero (.5) and parentheses around a
// negative amount (($4)) are kept by a format of their own, so the cell reads back as typed.
std::string NumberFormatOfLook(const TTypedNumber& Number);

// The number a plain number typed into a percentage stands for: the percentage (35 is 35 %), but
// a fraction below 1 is the share it writes (0.3 is 30 %, not 0.3 %), as a spreadsheet takes what
// is typed there.
double TypedPercentage(double Typed);

// What a plain number typed into a cell shows when the cell held a number in a look of its
// own (a currency, a percentage, grouped or zero-padded digits): the typed number in that
// look, with as many decimals as either had ("35" into "€20.00" shows "€35.00", into "12%"
// shows "35%", and a fraction below 1 into a percentage is its share: "0.3" shows "30%"). None when the typed text has a look of its own, or the cell held no number,
// a plain one, a date or a scientific one: the typed text stays as it is.
std::optional<std::string> TypedInHeldLook(std::string_view Typed, std::string_view Held);

// A text that a spreadsheet cell would read as something else (a number, a formula, a text
// forced by a leading apostrophe) is held behind the apostrophe that keeps it a text: "123"
// becomes '123, "=1+1" becomes '=1+1, "'quoted" becomes ''quoted; any other text stays as it is.
std::string KeptAsText(std::string_view Text);
// The text a cell holds without the apostrophe that forced it to be one ('123 holds 123).
std::string_view WithoutTextMark(std::string_view Cell);

} // namespace spreadsheet
