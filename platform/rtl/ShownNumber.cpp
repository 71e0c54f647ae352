// A number as a cell or a person writes it.
#include "platform/rtl/ShownNumber.h"

#include <charconv>
#include <cmath>

#include "platform/rtl/FormatSettings.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool TakeSign(std::string_view& Text, bool& Negative)
{
    if (Text.empty() || (Text.front() != '-' && Text.front() != '+')) return false;
    Negative = Text.front() == '-';
    Text.remove_prefix(1);
    return true;
}

// The currency symbol at the start (or the end) of the text, taken off with the
// spaces beside it (Spaced tells whether there were any); empty when there is none.
std::string TakeCurrency(std::string_view& Text, bool AtEnd, bool& Spaced)
{
    const std::string_view symbols[] = {FormatSettings().CurrencyString, "$", "\u20AC", "\u00A3", "\u00A5"};
    for (std::string_view symbol : symbols) {
        if (symbol.empty() || !(AtEnd ? Text.ends_with(symbol) : Text.starts_with(symbol))) continue;
        if (AtEnd) Text.remove_suffix(symbol.size());
        else Text.remove_prefix(symbol.size());
        const std::size_t length = Text.size();
        Text = TrimSpaces(Text);
        Spaced = Text.size() != length;
        return std::string(symbol);
    }
    return {};
}

// Digits with thousand separators only between groups of three, so the text's
// separators are dropped; false for a separator anywhere else.
bool DropThousandSeparators(std::string_view Body, char Thousand, char Decimal, std::string& Out)
{
    const std::size_t decimal = Body.find(Decimal);
    const std::string_view integer = Body.substr(0, decimal);
    if (integer.find(Thousand) == std::string_view::npos) {
        Out.assign(Body);
        return true;
    }
    std::size_t group = 0;
    for (std::size_t k = integer.size(); k-- > 0;) {
        const char c = integer[k];
        if (c == Thousand) {
            if (group != 3 || k == 0) return false;
            group = 0;
        } else if (IsDigit(c)) {
            ++group;
        } else {
            return false;
        }
    }
    if (group == 0 || group > 3) return false;
    for (char c : integer)
        if (c != Thousand) Out += c;
    Out.append(Body.substr(integer.size()));
    return true;
}

// Digits, Decimal and more digits (one digit at least), and an exponent: the
// number, which a number too small for a double reads as 0.
bool ReadDigits(std::string_view Digits, char Decimal, double& Value)
{
    std::string plain;
    std::size_t k = 0, count = 0;
    const auto takeDigits = [&] {
        std::size_t taken = 0;
        for (; k < Digits.size() && IsDigit(Digits[k]); ++k, ++taken) plain += Digits[k];
        return taken;
    };
    count = takeDigits();
    if (k < Digits.size() && Digits[k] == Decimal) {
        plain += '.';
        ++k;
        count += takeDigits();
    }
    if (count == 0) return false;
    bool negativeExponent = false;
    if (k < Digits.size() && (Digits[k] == 'e' || Digits[k] == 'E')) {
        plain += 'e';
        if (++k < Digits.size() && (Digits[k] == '+' || Digits[k] == '-')) {
            negativeExponent = Digits[k] == '-';
            plain += Digits[k++];
        }
        if (takeDigits() == 0) return false;
    }
    if (k != Digits.size()) return false;
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large unless the exponent or an all-zero mantissa made it tiny.
        if (!negativeExponent && plain.find_first_not_of("0.") != plain.find('e')) return false;
        value = 0;
    } else if (error != std::errc() || end != plain.data() + plain.size()) {
        return false;
    }
    Value = value;
    return std::isfinite(value);
}

} // namespace

std::string_view TrimSpaces(std::string_view Text)
{
    while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
    while (!Text.empty() && Text.back() == ' ') Text.remove_suffix(1);
    return Text;
}

std::optional<TShownNumber> ReadShownNumber(std::string_view Text, char Decimal, char Thousand)
{
    std::string_view t = TrimSpaces(Text);
    TShownNumber number;
    bool negative = false;
    if (t.size() > 2 && t.front() == '(' && t.back() == ')') {
        negative = true;
        number.Parenthesized = true;
        t = t.substr(1, t.size() - 2);
    }
    // The sign stands before or after a currency symbol written first: -$7.25 or $-7.25.
    bool signed_ = !negative && TakeSign(t, negative);
    number.Currency = TakeCurrency(t, false, number.CurrencySpaced);
    if (!signed_ && !negative) signed_ = TakeSign(t, negative);
    if (t.ends_with('%')) {
        if (!number.Currency.empty()) return std::nullopt;
        t.remove_suffix(1);
        number.Percent = true;
    } else if (number.Currency.empty()) {
        number.Currency = TakeCurrency(t, true, number.CurrencySpaced);
        number.CurrencyAfter = !number.Currency.empty();
    }
    t = TrimSpaces(t);
    if (t.empty() || t.front() == '+' || t.front() == '-') return std::nullopt;
    double value = 0;
    if (!DropThousandSeparators(t, Thousand, Decimal, number.Digits) || !ReadDigits(number.Digits, Decimal, value))
        return std::nullopt;
    number.Grouped = number.Digits.size() != t.size();
    if (number.Percent) value /= 100;
    number.Value = negative ? -value : value;
    return number;
}
