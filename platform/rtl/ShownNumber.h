// A number as a cell or a person writes it, under given separators: the one
// reader behind a typed cell's number and a sort's reading of a shown cell.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Text without the spaces around it.
std::string_view TrimSpaces(std::string_view Text);

struct TShownNumber {
    // Signed, a percentage as its share (12% is 0.12).
    double Value = 0;
    bool Percent = false;
    // The currency symbol, whether it stood after the number, and whether a
    // space stood between them (€ 1,234.50).
    std::string Currency;
    bool CurrencyAfter = false;
    bool CurrencySpaced = false;
    // Parentheses around it made it negative: (4), ($4).
    bool Parenthesized = false;
    // The digits as written without thousand separators: the decimal
    // separator and an exponent kept ("1234.50", "1.5e3").
    std::string Digits;
    bool Grouped = false;
};

// Spaces around it are ignored; a sign, or parentheses for a negative amount;
// the currency before or after (the locale's, or $ € £ ¥, a space between
// allowed; the sign on either side of one written first: -$4, $-4); or a
// trailing "%" instead; an exponent; Thousand only between groups of three
// digits ("1,5" is none with Thousand ","). A number too large for a double
// is none.
std::optional<TShownNumber> ReadShownNumber(std::string_view Text, char Decimal, char Thousand);
