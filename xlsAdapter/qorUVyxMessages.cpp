// General routines of the engine: column letters, files, numbers and case.
#include "xlsAdapter/qorUVyxMessages.h"

#include "xlsAdapter/qorXlsMessages.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <limits>
#include <locale.h>
#include <string_view>

std::string ColNumberToLetters(int Col)
{
    if (Col < 1)
        return {};
    std::string letters;
    for (int rest = Col; rest > 0; rest = (rest - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
    return letters;
}

bool IsAbsoluteFileName(std::string_view FileName)
{
    return !FileName.empty() && FileName.front() == '/';
}

namespace {

bool FileExists(const std::string& name)
{
    std::error_code error;
    return std::filesystem::is_regular_file(name, error);
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string LocateFile(std::string_view Path, std::string_view FileName)
{
    using xlsAdapter::ExcelError;
    const std::string name(FileName);
    if (IsAbsoluteFileName(FileName)) {
        if (!FileExists(name))
            ExcelError(xlsAdapter::msg::CantFindFile, name);
        return name;
    }
    if (!Trim(Path).empty()) {
        std::string candidate(Path);
        if (candidate.back() != '/')
            candidate += '/';
        candidate += name;
        if (!FileExists(candidate))
            ExcelError(xlsAdapter::msg::CantFindFile, candidate);
        return candidate;
    }
    // The engine is linked into the program, so the program's folder is also
    // the engine's.
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::string candidate = (program.parent_path() / name).string();
        if (FileExists(candidate))
            return candidate;
    }
    ExcelError(xlsAdapter::msg::CantFindFile, name);
}

bool TryTextToFloat(std::string_view Text, double& Value)
{
    Value = 0;
    std::string_view digits = Text;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    // from_chars also takes "inf" and "nan", which are not numbers here.
    if (digits.empty() || digits.find_first_not_of("+-.0123456789eE") != std::string_view::npos)
        return false;
    double result = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    if (error != std::errc() || end != digits.data() + digits.size())
        return false;
    Value = result;
    return true;
}

namespace {

locale_t UnicodeLocale()
{
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
    }();
    return locale;
}

char16_t UpperChar(char16_t c)
{
    if (c >= 0xD800 && c <= 0xDFFF)
        return c; // half of a surrogate pair: no case of its own
    const wint_t upper = towupper_l(c, UnicodeLocale());
    return upper <= 0xFFFF ? static_cast<char16_t>(upper) : c;
}

} // namespace

std::u16string UpperCaseUnicode(std::u16string_view Text)
{
    std::u16string result(Text);
    for (char16_t& c : result)
        c = UpperChar(c);
    return result;
}

bool MatchesAt(std::u16string_view Sub, std::u16string_view S, std::int64_t Pos)
{
    if (Pos < 1 || static_cast<std::uint64_t>(Pos - 1) + Sub.size() > S.size())
        return false;
    return S.substr(static_cast<std::size_t>(Pos - 1), Sub.size()) == Sub;
}

std::u16string ReplaceUnquoted(std::u16string_view S, std::u16string_view OldPattern,
                               std::u16string_view NewPattern)
{
    const std::u16string upperText = UpperCaseUnicode(S);
    const std::u16string upperPattern = UpperCaseUnicode(OldPattern);
    std::u16string result;
    bool quoted = false;
    std::size_t i = 0;
    while (i < S.size()) {
        if (S[i] == u'"') {
            quoted = !quoted;
        } else if (!quoted && !upperPattern.empty() &&
                   upperText.compare(i, upperPattern.size(), upperPattern) == 0) {
            result += NewPattern;
            i += upperPattern.size();
            continue;
        }
        result += S[i++];
    }
    return result;
}

TXlsCellRange OffsetCellRange(const TXlsCellRange& Range, int dRow, int dCol)
{
    return {Range.Left + dCol, Range.Top + dRow, Range.Right + dCol, Range.Bottom + dRow};
}

void InitNamedRange(TXlsNamedRange& Range)
{
    Range = TXlsNamedRange{};
}

namespace {

constexpr int GeneralPrecision = 15;

// The significant digits and exponent (Magnitude = 0.<Digits> x 10^Exponent) of a
// value with at most four decimals and 15 digits, the commonest stored number, with
// no search for the shortest text: N x 10^-d is such a decimal exactly when N / 10^d
// gives back the value (both are exact doubles and the division rounds correctly),
// and a decimal of 15 digits or fewer that reads as the value is its shortest text.
// False for any other value.
bool FewDecimalDigits(double Magnitude, char (&Digits)[24], int& Count, int& Exponent)
{
    constexpr double Powers[] = {1, 10, 100, 1000, 10000};
    constexpr double Limit = 1e15;
    for (int d = 0; d < static_cast<int>(std::size(Powers)); ++d) {
        const double scaled = Magnitude * Powers[d];
        if (!(scaled < Limit))
            return false;
        if (scaled != std::trunc(scaled) || scaled / Powers[d] != Magnitude)
            continue;
        auto n = static_cast<std::uint64_t>(scaled);
        char* const end = std::to_chars(Digits, Digits + sizeof Digits, n).ptr;
        Exponent = static_cast<int>(end - Digits) - d;
        Count = static_cast<int>(end - Digits);
        while (Count > 1 && Digits[Count - 1] == '0')
            --Count;
        return true;
    }
    return false;
}

// The same from the shortest text that reads back as the value; false when that
// has more than 15 digits.
bool ShortestDigits(double Magnitude, char (&Digits)[24], int& Count, int& Exponent)
{
    char buffer[40];
    const char* const end =
        std::to_chars(buffer, buffer + sizeof buffer, Magnitude, std::chars_format::scientific).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer)); // "d.ddde+XX"
    const std::size_t e = text.find('e');
    Count = 0;
    for (char c : text.substr(0, e))
        if (c != '.')
            Digits[Count++] = c;
    if (Count > GeneralPrecision)
        return false;
    const std::size_t exponentStart = e + (text[e + 1] == '+' ? 2 : 1);
    std::from_chars(text.data() + exponentStart, end, Exponent);
    ++Exponent;
    return true;
}

} // namespace

// A double as FloatToStr writes it: at most 15 significant digits in the general
// form. A value whose shortest exact text has 15 digits or fewer has exactly those
// as its 15-digit rounding (every decimal of up to 15 digits comes back from the
// double it reads as), so it is written from them at once; any other value, and
// zero, subnormals and non-finite ones, by FloatToStr itself.
std::string GeneralDoubleText(double Value, bool& ExactPlainDigits)
{
    ExactPlainDigits = false;
    const double magnitude = std::fabs(Value);
    if (!(magnitude >= std::numeric_limits<double>::min() && magnitude <= std::numeric_limits<double>::max()))
        return FloatToStr(Value);
    char digits[24];
    int count = 0;
    int exponent = 0; // the value is 0.<digits> x 10^exponent
    if (!FewDecimalDigits(magnitude, digits, count, exponent) && !ShortestDigits(magnitude, digits, count, exponent))
        return FloatToStr(Value);
    const char separator = FormatSettings().DecimalSeparator;
    // Written into a buffer and made a string once: at most a sign, "0.", three zeros and 15
    // digits, or a digit, a separator, 14 digits and an exponent.
    char text[48];
    char* at = text;
    const auto put = [&at](const char* From, int Count) { at = std::copy_n(From, Count, at); };
    if (Value < 0)
        *at++ = '-';
    if (exponent > GeneralPrecision || exponent < -3) {
        *at++ = digits[0];
        if (count > 1) {
            *at++ = separator;
            put(digits + 1, count - 1);
        }
        *at++ = 'E';
        if (exponent - 1 < 0)
            *at++ = '-';
        at = std::to_chars(at, std::end(text), std::abs(exponent - 1)).ptr;
        return std::string(text, at);
    }
    // Both ways above give the value's own digits, without a zero at their end.
    ExactPlainDigits = true;
    if (exponent <= 0) {
        *at++ = '0';
        *at++ = separator;
        at = std::fill_n(at, -exponent, '0');
        put(digits, count);
    } else if (count <= exponent) {
        put(digits, count);
        at = std::fill_n(at, exponent - count, '0');
    } else {
        put(digits, exponent);
        *at++ = separator;
        put(digits + exponent, count - exponent);
    }
    return std::string(text, at);
}

std::string VariantToText(const Variant& Value)
{
    if (Value.VarType() == varDouble) {
        bool exactPlainDigits = false;
        return GeneralDoubleText(Value.AsDouble(), exactPlainDigits);
    }
    return Value.AsString();
}
