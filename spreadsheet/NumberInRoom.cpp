// A number shown in a cell too narrow for all its digits: rounded, never cut.
#include "spreadsheet/NumberInRoom.h"
#include "spreadsheet/FormulaText.h"

#include <cctype>
#include <optional>

namespace spreadsheet {

namespace {

// A shown number taken apart: what stands before its digits (a sign, a currency, a
// parenthesis), its whole digits, its decimals, and what follows (a percent sign, a
// currency, an exponent).
struct TShownNumber {
    std::string Before;
    std::string Whole; // digits only; the thousand separators are put back when written
    bool Grouped = false;
    std::string Decimals;
    std::string After;
};

// Text around the digits may hold signs, symbols and spaces but no letters or digits: a
// date, a time or a word is no number to round.
bool IsNumberSurround(std::string_view Text)
{
    for (char c : Text)
        if (IsAsciiDigit(c) || std::isalpha(static_cast<unsigned char>(c)) || c == '.' || c == ',' || c == ':' ||
            c == '/')
            return false;
    return true;
}

// An exponent written after the digits: E, a sign or none, digits.
bool IsExponent(std::string_view Text)
{
    if (Text.size() < 2 || (Text[0] != 'E' && Text[0] != 'e')) return false;
    std::size_t i = 1;
    if (Text[i] == '+' || Text[i] == '-') ++i;
    if (i == Text.size()) return false;
    for (; i < Text.size(); ++i)
        if (!IsAsciiDigit(Text[i])) return false;
    return true;
}

std::optional<TShownNumber> TakeApart(std::string_view Shown)
{
    TShownNumber n;
    std::size_t i = 0;
    while (i < Shown.size() && !IsAsciiDigit(Shown[i])) ++i;
    n.Before = Shown.substr(0, i);
    if (i == Shown.size() || !IsNumberSurround(n.Before)) return std::nullopt;
    // Whole digits, in groups of three after a separator when grouped.
    std::size_t sinceSeparator = 0;
    for (; i < Shown.size(); ++i) {
        const char c = Shown[i];
        if (IsAsciiDigit(c)) {
            n.Whole += c;
            ++sinceSeparator;
        } else if (c == ',' && i + 1 < Shown.size() && IsAsciiDigit(Shown[i + 1]) && (!n.Grouped || sinceSeparator == 3) &&
                   sinceSeparator <= 3) {
            n.Grouped = true;
            sinceSeparator = 0;
        } else {
            break;
        }
    }
    if (n.Grouped && sinceSeparator != 3) return std::nullopt;
    if (i < Shown.size() && Shown[i] == '.') {
        for (++i; i < Shown.size() && IsAsciiDigit(Shown[i]); ++i) n.Decimals += Shown[i];
    }
    std::string_view after = Shown.substr(i);
    n.After = after;
    if (!IsExponent(after) && !IsNumberSurround(after)) return std::nullopt;
    return n;
}

std::string Grouped(const std::string& Whole)
{
    std::string out;
    for (std::size_t i = 0; i < Whole.size(); ++i) {
        if (i > 0 && (Whole.size() - i) % 3 == 0) out += ',';
        out += Whole[i];
    }
    return out;
}

// The number kept to Keep decimals, rounded half away from zero on its shown digits.
std::string Rounded(const TShownNumber& N, std::size_t Keep)
{
    std::string digits = N.Whole + N.Decimals.substr(0, Keep);
    const bool up = Keep < N.Decimals.size() && N.Decimals[Keep] >= '5';
    if (up) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    std::string whole = digits.substr(0, digits.size() - Keep);
    std::string decimals = digits.substr(digits.size() - Keep);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    std::string before = N.Before;
    // Rounded to nothing, the number has no sign left to show.
    if (whole.find_first_not_of('0') == std::string::npos && decimals.empty()) {
        if (const std::size_t minus = before.find('-'); minus != std::string::npos) before.erase(minus, 1);
    }
    std::string text = before + (N.Grouped ? Grouped(whole) : whole);
    if (!decimals.empty()) text += "." + decimals;
    return text + N.After;
}

} // namespace

std::string NumberInRoom(std::string_view Shown, int Room, const TTextWidth& Width)
{
    std::string whole(Shown);
    if (Width(whole) <= Room) return whole;
    // A date or a time has no decimals to give up: a part of it would read as another.
    if (const std::optional<TShownNumber> number = TakeApart(Shown))
        for (std::size_t keep = number->Decimals.size(); keep-- > 0;) {
            std::string text = Rounded(*number, keep);
            if (Width(text) <= Room) return text;
        }
    std::string hashes = "###";
    while (!hashes.empty() && Width(hashes) > Room) hashes.pop_back();
    return hashes;
}

} // namespace spreadsheet
