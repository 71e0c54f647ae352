// Typed-in text becomes the value it reads as: a number (with percent,
// currency, exponent and thousands), a Boolean, a date or time, else text.
#include "xlsAdapter/qorXLSAdapter.h"
#include "xlsAdapter/TypedTextValue.h"

#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "xlsAdapter/qorUXlsXF.h"

#include <algorithm>
#include <cctype>

using namespace xlsAdapter;

namespace {

// Turns text typed into a cell into a number, Boolean, date or plain text and stores it with a
// fitting format. Both SetCellString overloads lead to SetCellStringCore, which lets ReadTypedText
// classify the text and then writes the value. ReadTypedText strips marks and thousands separators
// from a copy, tries a number, then the Boolean words, then a date or time, and leaves the rest as
// text. The marks found on the way choose the number format. MayReadAsValue is a cheaper test that
// only looks for signs of a value.
struct TMarkers {
    // Set for an e or E after the first character. It counts only once the text has parsed as a
    // number, so the E in TRUE has no effect.
    bool HasExponent = false;
    bool IsPercent = false;
    bool IsCurrency = false;
};

std::string Upper(std::string s)
{
    // The cast to unsigned char matters because toupper is undefined for negative character
    // values.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Takes off at most one mark, trying percent before currency and the front before the end. "12%"
// becomes "12" with IsPercent set; "$5%" loses only its percent sign.
TMarkers StripPercentAndCurrency(std::string& w, const TFormatSettings& settings)
{
    TMarkers m;
    m.HasExponent = w.find_first_of("eE", 1) != std::string::npos;
    const std::string& c = settings.CurrencyString;
    if (!w.empty() && w.front() == '%') {
        w.erase(0, 1);
        m.IsPercent = true;
    } else if (w.size() > 1 && w.back() == '%') {
        w.pop_back();
        m.IsPercent = true;
    } else if (!c.empty() && w.starts_with(c)) {
        w.erase(0, c.size());
        m.IsCurrency = true;
    } else if (!c.empty() && w.size() >= c.size() && w.ends_with(c)) {
        w.erase(w.size() - c.size());
        m.IsCurrency = true;
    }
    return m;
}

// Removes thousand separators when they stand only between groups of three
// digits of the integer part; otherwise the text is left as it is.
void StripThousandSeparators(std::string& w, const TFormatSettings& settings)
{
    const char sep = settings.ThousandSeparator;
    // Without a decimal separator this is npos, which makes the integer part the whole text.
    const std::size_t decimal = w.find(settings.DecimalSeparator);
    const std::string_view integer = std::string_view(w).substr(0, decimal);
    if (w.empty() || w.front() == sep)
        return;
    if (decimal != std::string::npos && w.find(sep, decimal) != std::string::npos)
        return;
    if (integer.find(sep) == std::string_view::npos)
        return;
    // Counts from the right, where every fourth character must be a separator or a minus.
    // "1,234,567" has commas at 4 and 8 and passes; "1234,567" has the digit 1 at 8 and stays
    // unchanged.
    for (std::size_t fromEnd = 1; fromEnd <= integer.size(); ++fromEnd) {
        const char ch = integer[integer.size() - fromEnd];
        const bool groupPosition = fromEnd % 4 == 0;
        if (groupPosition && ch != sep && ch != '-')
            return;
        // A separator anywhere else ("1,5") is not a thousands mark.
        if (!groupPosition && ch == sep)
            return;
    }
    std::erase(w, sep);
}

// Builds the positive and negative sections of a number format from the locale's currency
// settings. With "$", two decimals and both format numbers 0, the result is
// $###,###.00_);[Red]\($###,###.00\).
std::string CurrencyFormat(const TFormatSettings& s, bool hasDecimals)
{
    const std::string c = s.CurrencyString;
    // The comma and the dot are symbols of the format code, the same whatever separators the
    // locale uses.
    std::string n = "###,###";
    if (hasDecimals && s.CurrencyDecimals > 0)
        n += "." + std::string(static_cast<std::size_t>(s.CurrencyDecimals), '0');
    std::string p;
    switch (s.CurrencyFormat) {
    case 1: p = n + c; break;
    case 2: p = c + "\\ " + n; break;
    case 3: p = n + "\\ " + c; break;
    default: p = c + n; break;
    }
    // NegCurrFormat is the subscript, so the order must not change. Each entry first closes the
    // positive section with a semicolon; those with brackets put _) before it, which pads positive
    // numbers by the width of a bracket.
    const std::string negatives[16] = {
        "_);[Red]\\(" + c + n + "\\)",        ";[Red]-" + c + n,          ";[Red]" + c + "-" + n,
        ";[Red]" + c + n + "-",               "_);[Red]\\(" + n + c + "\\)", ";[Red]-" + n + c,
        ";[Red]" + n + "-" + c,               ";[Red]" + n + c + "-",     ";[Red]-" + n + "\\ " + c,
        ";[Red]-" + c + "\\ " + n,            ";[Red]" + n + "\\ " + c + "-", ";[Red]" + c + "\\ " + n + "-",
        ";[Red]" + c + "\\ -" + n,            ";[Red]" + n + "-\\ " + c,  "_);[Red]\\(" + c + "\\ " + n + "\\)",
        "_);[Red]\\(" + n + "\\ " + c + "\\)",
    };
    // A number outside 0 to 15 falls back to the first entry instead of reading past the array.
    const int neg = s.NegCurrFormat >= 0 && s.NegCurrFormat < 16 ? s.NegCurrFormat : 0;
    return p + negatives[neg];
}

} // namespace

// A format handed in wins; otherwise the cell's present one is the base, so typing a number keeps
// the cell's look.
TVyxFormat TXLSFile::FormatForTyped(int aRow, int aCol, const TVyxFormat* Fm)
{
    return Fm ? *Fm : GetFormatList(GetCellFormat(aRow, aCol));
}

void TXLSFile::SetCellString(int aRow, int aCol, std::string_view Text, std::string_view DateFormat,
                             std::string_view TimeFormat)
{
    SetCellStringCore(aRow, aCol, Text, nullptr, DateFormat, TimeFormat);
}

void TXLSFile::SetCellString(int aRow, int aCol, std::string_view Text, const TVyxFormat& Fm,
                             std::string_view DateFormat, std::string_view TimeFormat)
{
    SetCellStringCore(aRow, aCol, Text, &Fm, DateFormat, TimeFormat);
}

TTypedTextValue xlsAdapter::ReadTypedText(std::string_view Text, std::string_view DateFormat,
                                          std::string_view TimeFormat)
{
    const TFormatSettings& locale = LocaleFormatSettings();
    const std::string t = Trim(Text);
    std::string w = t;
    const TMarkers markers = StripPercentAndCurrency(w, locale);
    StripThousandSeparators(w, locale);

    // The number is read with the locale's decimal separator, the one whose
    // thousands mark was just removed; the settings are made once, not per cell.
    static thread_local TFormatSettings numberSettings = FormatSettings();
    // Set on every call, because the cached settings outlive it and the locale's separators may
    // differ by then.
    numberSettings.DecimalSeparator = locale.DecimalSeparator;
    numberSettings.ThousandSeparator = locale.ThousandSeparator;
    double number = 0;
    // A lone "%" has been stripped to nothing by now, hence the test for empty.
    if (!w.empty() && TryStrToFloat(w, number, numberSettings)) {
        TTypedTextValue read{TTypedTextValue::Number, markers.IsPercent ? number / 100 : number, std::nullopt};
        const bool hasDecimals = w.find(locale.DecimalSeparator, 1) != std::string::npos;
        // An exponent outranks percent and currency. With a dot as decimal separator, "5%" gives
        // 0.05 with format 9 and "5.5%" gives 0.055 with format 10; a plain number gets no format.
        if (markers.HasExponent)
            read.Format = BuiltInFormat(11);
        else if (markers.IsPercent)
            read.Format = BuiltInFormat(hasDecimals ? 10 : 9);
        else if (markers.IsCurrency)
            read.Format = CurrencyFormat(locale, hasDecimals);
        return read;
    }

    // From here on the trimmed text t is used, since w has lost its marks.
    const std::string upper = Upper(t);
    if (upper == msg::TrueText || upper == msg::FalseText)
        return {TTypedTextValue::Logical, upper == msg::TrueText ? 1.0 : 0.0, std::nullopt};

    double serial = 0;
    std::string format;
    bool hasTime = false;
    bool hasDate = false;
    if (!t.empty() && TryTextToDateTime(t, serial, format, &locale, TimeFormat, DateFormat, hasTime, hasDate))
        return {TTypedTextValue::DateTime, serial, std::move(format)};
    return {};
}

// True means only that the text might be a value: "a-b" passes because of its hyphen. Nothing is
// parsed here.
bool xlsAdapter::MayReadAsValue(std::string_view Text)
{
    const TFormatSettings& locale = LocaleFormatSettings();
    for (const char c : Text)
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '/' || c == '-' || c == ':' ||
            c == locale.DateSeparator || c == locale.TimeSeparator)
            return true;
    const std::string upper = Upper(Trim(Text));
    return upper == msg::TrueText || upper == msg::FalseText;
}

void TXLSFile::SetCellStringCore(int aRow, int aCol, std::string_view Text, const TVyxFormat* Fm,
                                 std::string_view DateFormat, std::string_view TimeFormat)
{
    const TTypedTextValue typed = ReadTypedText(Text, DateFormat, TimeFormat);
    // Handling this case first is what allows the Logical branch below to dereference Fm without a
    // test.
    if (typed.Kind == TTypedTextValue::Logical && !Fm) {
        SetCellValue(aRow, aCol, Variant(typed.Value != 0));
        return;
    }
    if (typed.Kind != TTypedTextValue::Text) {
        const Variant value = typed.Kind == TTypedTextValue::Number    ? Variant(typed.Value)
                              : typed.Kind == TTypedTextValue::Logical ? Variant(typed.Value != 0)
                                                                       : Variant::FromDate(typed.Value);
        try {
            TVyxFormat f = typed.Kind == TTypedTextValue::Logical ? *Fm : FormatForTyped(aRow, aCol, Fm);
            // Only the number format is replaced; the rest of f stays as it was.
            if (typed.Format) f.Format = *typed.Format;
            SetCellValueX(aRow, aCol, TXlsCellValue{value, AddFormat(f), false});
            return;
        } catch (const EExcelException&) {
            // A number the file finds no room to format for goes on as a text.
            if (typed.Kind != TTypedTextValue::Number) throw;
        }
    }

    // Stores Text as given, not the trimmed copy, so spaces around it survive.
    const Variant text{std::string(Text)};
    if (Fm)
        SetCellValueX(aRow, aCol, TXlsCellValue{text, AddFormat(*Fm), false});
    else
        SetCellValue(aRow, aCol, text);
}
