// A cell text turned once into the value its sort style compares.
#include "grid/model/SortKey.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "grid/util/QuillUtilDates.h"
#include "grid/util/QuillUtilParse.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ShownNumber.h"
#include "platform/rtl/Strings.h"
#include "render/HTMLUtils.h"

namespace grid {

namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// What TSortLocale::NumberBytes tells of a byte.
enum TNumberByte : std::uint8_t {
    // A shown number may hold it.
    nbShown = 1,
    // A number by the locale rules may hold it.
    nbLocale = 2,
    // Past ASCII, which only the full classification decides.
    nbBeyondAscii = 4,
};

// What every locale's numbers may hold: a shown number its digits, blanks, signs, parentheses,
// "%", separators, an exponent and currency symbols ("$" and any byte past ASCII); a number by
// the locale rules its digits, signs and exponent.
constexpr std::array<std::uint8_t, 256> FixedNumberBytes()
{
    std::array<std::uint8_t, 256> bytes{};
    for (const char c : std::string_view("0123456789 +-()%.,eE$")) bytes[static_cast<unsigned char>(c)] |= nbShown;
    for (const char c : std::string_view("0123456789+-eE")) bytes[static_cast<unsigned char>(c)] |= nbLocale;
    for (std::size_t b = 0x80; b < bytes.size(); ++b) bytes[b] = nbShown | nbBeyondAscii;
    return bytes;
}

// The bytes a locale's numbers may hold: the fixed ones, its separators and its currency's.
std::array<std::uint8_t, 256> NumberBytesOf(char Thousand, char Decimal, std::string_view Currency)
{
    static constexpr std::array<std::uint8_t, 256> fixed = FixedNumberBytes();
    std::array<std::uint8_t, 256> bytes = fixed;
    for (const char c : {Thousand, Decimal}) bytes[static_cast<unsigned char>(c)] |= nbLocale;
    for (const char c : Currency) bytes[static_cast<unsigned char>(c)] |= nbShown;
    return bytes;
}

std::uint8_t NumberByte(const TSortLocale& Locale, char c) { return Locale.NumberBytes[static_cast<unsigned char>(c)]; }

// Most texts are plainly no number: an ASCII character that no number form
// allows settles it without the full classification.
bool CannotBeNumber(std::string_view Text, const TSortLocale& Locale)
{
    for (const char c : Text) {
        const std::uint8_t byte = NumberByte(Locale, c);
        if (byte & nbBeyondAscii) return false;
        if (!(byte & nbLocale)) return true;
    }
    return false;
}

bool ParseInvariant(const std::string& Text, double& Value)
{
    return TryStrToFloat(Text, Value, InvariantFormatSettings()) && std::isfinite(Value);
}

void CutFirst(std::string& Text, std::string_view Part)
{
    if (Part.empty()) return;
    if (const size_t at = Text.find(Part); at != std::string::npos) Text.erase(at, Part.size());
}

// A separator standing at the second or third character, not last, with
// digits on both sides: the shape of a short date or a time. Elsewhere also
// stands for a text without the separator.
enum class TSeparatorPlace { WellPlaced, WellPlacedNoDigits, Elsewhere };

TSeparatorPlace PlaceOf(char Separator, std::string_view Text)
{
    // Only the first separator counts, and only where it stands second or
    // third: the first three characters tell, and the rest is never searched.
    const auto standsAt = [&](std::size_t At) { return At < Text.size() && Text[At] == Separator; };
    const std::size_t at = standsAt(0) ? 0 : (standsAt(1) ? 1 : (standsAt(2) ? 2 : 0));
    if (at == 0 || at + 1 == Text.size()) return TSeparatorPlace::Elsewhere;
    return IsAsciiDigit(Text[at - 1]) && IsAsciiDigit(Text[at + 1]) ? TSeparatorPlace::WellPlaced
                                                                     : TSeparatorPlace::WellPlacedNoDigits;
}

// A number by the locale rules (integer, decimal or scientific) and its value.
bool IsLocaleNumber(std::string_view Text, const TSortLocale& Locale, double& Value)
{
    if (Locale.Decimal == '.' && ReadPointDecimal(Text, Value)) return true;
    return !Text.empty() && !CannotBeNumber(Text, Locale) &&
           ClassifyNumberText(Text) != ntkNotANumber && ReadLocaleNumber(Text, Value);
}

bool HasLowerAscii(std::string_view Text)
{
    return std::any_of(Text.begin(), Text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The text itself, or its upper-cased copy in Owned when there is anything
// to upper-case.
std::string_view TextKey(std::string_view Text, bool IgnoreCase, std::string& Owned)
{
    if (!IgnoreCase || !HasLowerAscii(Text)) return Text;
    Owned = UpperCase(Text);
    return Owned;
}

TSortKeyRef NumberKey(std::string_view Text, const TSortKeyOptions& Options, bool Financial)
{
    TSortKeyRef key;
    key.Rank = akNumber;
    // An empty cell counts as 0; any other text that is no number sorts
    // after every number.
    if (Text.empty()) return key;
    const bool plain = Options.Prefix.empty() && Options.Suffix.empty() && !Financial;
    if (plain && ReadPlainDecimal(Text, key.Number)) return key;
    std::string number(Text);
    CutFirst(number, Options.Suffix);
    CutFirst(number, Options.Prefix);
    if (Financial) std::erase(number, LocaleThousandSeparator());
    if (const char decimal = LocaleDecimalSeparator(); decimal != '.')
        if (const size_t at = number.find(decimal); at != std::string::npos) number[at] = '.';
    if (!ParseInvariant(number, key.Number)) {
        key.Rank = akText;
        key.Number = 0;
    }
    return key;
}

TSortKeyRef ValueKey(double Value)
{
    TSortKeyRef key;
    key.Number = Value;
    return key;
}

bool ReadShortDate(std::string_view Text, char Separator, TDateOrder Order, double& Value);

// A short date in the plain form first, then by the general reader.
bool ReadDateTime(std::string_view Text, char Separator, TDateOrder Order, double& Value)
{
    if (ReadShortDate(Text, Separator, Order, Value)) return true;
    TDateTime value = 0;
    if (!TryStrToDateTime(Text, value)) return false;
    Value = value;
    return true;
}

// Whether Text holds a digit and only what a shown number may. Most texts that are no number
// (words, dates, times) fail here at once.
bool MayBeShownNumber(std::string_view Text, const TSortLocale& Locale)
{
    bool digit = false;
    for (const char c : Text) {
        if (!(NumberByte(Locale, c) & nbShown)) return false;
        digit = digit || IsAsciiDigit(c);
    }
    return digit;
}

// A number as a cell shows it, with the given separators and the locale's currency.
bool ReadCellNumber(std::string_view Text, char Decimal, char Thousand, const TSortLocale& Locale, double& Value)
{
    if (!MayBeShownNumber(Text, Locale)) return false;
    const std::optional<TShownNumber> number = ReadShownNumber(Text, Decimal, Thousand);
    if (number) Value = number->Value;
    return number.has_value();
}

// A number as the column writes it: by the locale rules, else as a cell
// shows an amount or a percentage. A column of decimal commas reads them
// alone, as "1,5" by the locale rules is fifteen.
bool ReadColumnNumber(std::string_view Text, const TColumnWriting& Writing, const TSortLocale& Locale, double& Value)
{
    if (Writing.DecimalComma) return ReadCellNumber(Text, ',', '.', Locale, Value);
    return IsLocaleNumber(Text, Locale, Value) ||
           ReadCellNumber(Text, Locale.Decimal, Locale.Thousand, Locale, Value);
}

// The automatic style decides by the kind of each cell: numbers, then dates,
// then times, then texts, each kind in its own order.
TSortKeyRef AutomaticKey(std::string_view Text, const TSortKeyOptions& Options, const TSortLocale& Locale,
                         std::string& Owned)
{
    TSortKeyRef key;
    if (Text.empty()) {
        key.Rank = akBlank;
        return key;
    }
    // A date separator where a short date has it, which no number holds, leaves a date or a text.
    const char separator = Locale.DateSeparator;
    const bool dateShaped = Text.size() > 2 && (Text[1] == separator || Text[2] == separator);
    if (!(dateShaped && Locale.DateSeparatorEndsNumbers) && ReadColumnNumber(Text, Options.Writing, Locale, key.Number)) {
        key.Rank = akNumber;
        return key;
    }
    switch (PlaceOf(separator, Text)) {
    case TSeparatorPlace::WellPlaced:
        if (ReadDateTime(Text, separator, Options.Writing.DateOrder.value_or(Locale.DateOrder), key.Number)) {
            key.Rank = akDate;
            return key;
        }
        break;
    case TSeparatorPlace::Elsewhere:
        if (PlaceOf(Locale.TimeSeparator, Text) == TSeparatorPlace::WellPlaced)
            if (TDateTime value; TryStrToTime(Text, value)) {
                key.Rank = akTime;
                key.Number = value;
                return key;
            }
        break;
    case TSeparatorPlace::WellPlacedNoDigits: break;
    }
    key.Number = 0;
    key.Rank = akText;
    key.Text = TextKey(Text, Options.IgnoreCase, Owned);
    return key;
}

// The field order of the locale short date; every cell of a sort reads
// the same format, so it is worked out again only when the format changes.
TDateOrder LocaleDateOrder(const TFormatSettings& Settings)
{
    thread_local std::string format;
    thread_local TDateOrder order = ShortDateOrder(format);
    if (format != Settings.ShortDateFormat) {
        format = Settings.ShortDateFormat;
        order = ShortDateOrder(format);
    }
    return order;
}

// Three numbers split by Separator in the Order given: ReadPlainShortDate
// with the locale's separator and order read beforehand.
bool ReadShortDate(std::string_view Text, char Separator, TDateOrder Order, double& Value)
{
    if (IsAsciiDigit(Separator) || Separator == ' ' || Separator == '\t') return false;
    int numbers[3];
    std::size_t digits[3];
    std::size_t i = 0;
    for (int field = 0; field < 3; ++field) {
        if (field > 0 && (i >= Text.size() || Text[i++] != Separator)) return false;
        int number = 0;
        std::size_t count = 0;
        for (; i < Text.size() && IsAsciiDigit(Text[i]) && count <= 4; ++i, ++count) number = number * 10 + (Text[i] - '0');
        if (count == 0 || count > 4) return false;
        numbers[field] = number;
        digits[field] = count;
    }
    if (i != Text.size()) return false;
    int year = numbers[2], month = numbers[1], day = numbers[0];
    std::size_t yearDigits = digits[2];
    switch (Order) {
    case TDateOrder::DMY: break;
    case TDateOrder::MDY: std::swap(month, day); break;
    case TDateOrder::YMD:
        year = numbers[0], day = numbers[2], yearDigits = digits[0];
        break;
    }
    // Short years are placed by the century window, as the general reader places them.
    if (yearDigits <= 2) year = ExpandTwoDigitYear(year, FormatSettings());
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date)) return false;
    Value = date;
    return true;
}

// Use called with the locale a key reads: the column's, else the current one. Only a key made
// without the column's locale holds one of its own: a sort's keys make no room for it.
template <typename F> TSortKeyRef WithLocale(const TSortKeyOptions& Options, F&& Use)
{
    if (Options.Locale) return Use(*Options.Locale);
    const TSortLocale current;
    return Use(current);
}

} // namespace

TSortLocale::TSortLocale()
    : Decimal(LocaleDecimalSeparator()),
      Thousand(LocaleThousandSeparator()),
      DateSeparator(LocaleDateSeparator()),
      TimeSeparator(LocaleTimeSeparator()),
      DateOrder(LocaleDateOrder(FormatSettings())),
      Currency(FormatSettings().CurrencyString),
      NumberBytes(NumberBytesOf(Thousand, Decimal, Currency)),
      DateSeparatorEndsNumbers(!(NumberByte(*this, DateSeparator) & nbShown) && DateSeparator != Decimal &&
                               DateSeparator != Thousand)
{
}

bool ReadPlainShortDate(std::string_view Text, double& Value)
{
    return ReadShortDate(Text, LocaleDateSeparator(), LocaleDateOrder(FormatSettings()), Value);
}

namespace {

// Two numbers of one or two digits before the date separator twice: the day
// and month fields of a short date, in some order.
bool ShortDateFields(std::string_view Text, char Separator, int& First, int& Second)
{
    // The first field's separator stands second or third: a column of
    // numbers, asked about every text, is answered here.
    if (Text.size() < 5 || (Text[1] != Separator && Text[2] != Separator)) return false;
    std::size_t i = 0;
    for (int* field : {&First, &Second}) {
        *field = 0;
        const std::size_t from = i;
        while (i < Text.size() && i - from < 3 && IsAsciiDigit(Text[i])) *field = *field * 10 + (Text[i++] - '0');
        if (i == from || i - from > 2 || i >= Text.size() || Text[i++] != Separator) return false;
    }
    return i < Text.size() && IsAsciiDigit(Text[i]);
}

} // namespace

TColumnWritingScan::TColumnWritingScan()
    : FLocaleCommaThousands(FLocale.Decimal == '.' && FLocale.Thousand == ',')
{
}

bool TColumnWritingScan::DateOrderSettled() const
{
    switch (FLocale.DateOrder) {
    case TDateOrder::DMY: return FDayFirst;
    case TDateOrder::MDY: return FMonthFirst;
    case TDateOrder::YMD: return true;
    }
    return false;
}

std::optional<TDateOrder> TColumnWritingScan::ToldDateOrder() const
{
    if (FDayFirst == FMonthFirst) return std::nullopt;
    return FDayFirst ? TDateOrder::DMY : TDateOrder::MDY;
}

void TColumnWritingScan::AddDateFields(int First, int Second)
{
    FDayFirst = FDayFirst || (First > 12 && First <= 31 && Second >= 1 && Second <= 12);
    FMonthFirst = FMonthFirst || (Second > 12 && Second <= 31 && First >= 1 && First <= 12);
    FAlikeDates = FAlikeDates || (First >= 1 && First <= 12 && Second >= 1 && Second <= 12);
}

void TColumnWritingScan::AddDate(std::string_view Text)
{
    if (int first = 0, second = 0; ShortDateFields(Text, FLocale.DateSeparator, first, second))
        AddDateFields(first, second);
}

void TColumnWritingScan::Add(std::string_view Text)
{
    if (Text.empty()) return;
    // The column's first text may be its heading, a word above its numbers.
    const bool heading = !std::exchange(FAnyText, true);
    if (!IsAsciiDigit(Text.front())) {
        if (!MayBeShownNumber(Text, FLocale)) {
            if (!heading) ++FOtherTexts;
            return;
        }
    } else if (const char separator = FLocale.DateSeparator;
               Text.size() > 2 && (Text[1] == separator || Text[2] == separator)) {
        // Once the date order is settled a date tells no more, and a separator that no number
        // holds tells no decimals either.
        if (DateOrderSettled() && FLocale.DateSeparatorEndsNumbers) return;
        if (int first = 0, second = 0; ShortDateFields(Text, separator, first, second)) {
            AddDateFields(first, second);
            return;
        }
    }
    // One number written with a decimal point settles it; and only a locale of decimal points
    // may meet a file of decimal commas.
    if (FPointDecimals || !FLocaleCommaThousands) return;
    if (AddDecimals(Text)) ++FNumbers;
    else if (!heading) ++FOtherTexts;
}

bool TColumnWritingScan::AddDecimals(std::string_view Text)
{
    if (Text.find(',') == std::string_view::npos && Text.find('.') == std::string_view::npos) return true;
    double value = 0;
    const bool comma = ReadCellNumber(Text, ',', '.', FLocale, value);
    const bool point = ReadCellNumber(Text, '.', ',', FLocale, value);
    FCommaDecimals = FCommaDecimals || (comma && !point);
    FPointDecimals = FPointDecimals || (point && !comma);
    return comma || point;
}

TColumnWriting TColumnWritingScan::Writing(const TGridDateOrder& GridOrder) const
{
    TColumnWriting writing;
    const TDateOrder locale = FLocale.DateOrder;
    if (locale != TDateOrder::YMD) {
        std::optional<TDateOrder> order = ToldDateOrder();
        if (!FDayFirst && !FMonthFirst && FAlikeDates && GridOrder) order = GridOrder();
        if (order && *order != locale) writing.DateOrder = order;
    }
    writing.DecimalComma = FCommaDecimals && !FPointDecimals && FNumbers > FOtherTexts;
    return writing;
}

std::optional<TDateOrder> GridToldDateOrder(const TGridTexts& Texts, int Asked)
{
    if (Texts.Cols <= 0) return std::nullopt;
    std::vector<TColumnWritingScan> scans(static_cast<std::size_t>(Texts.Cols));
    std::optional<TDateOrder> told;
    int untold = Texts.Cols - (Asked >= 0 && Asked < Texts.Cols ? 1 : 0);
    std::string scratch;
    // Row by row, as the texts lie together: a row's cells are read while it is at hand.
    for (int row = Texts.FirstRow; row <= Texts.LastRow && untold > 0; ++row)
        for (int col = 0; col < Texts.Cols; ++col) {
            TColumnWritingScan& scan = scans[static_cast<std::size_t>(col)];
            if (col == Asked || scan.ToldDateOrder()) continue;
            scan.AddDate(Texts.Text(col, row, scratch));
            const std::optional<TDateOrder> order = scan.ToldDateOrder();
            if (!order) continue;
            if (told && *told != *order) return std::nullopt;
            told = order;
            --untold;
        }
    return told;
}

TColumnDates ColumnDates(const TGridTexts& Texts, int Col, bool WithShape)
{
    constexpr int RowsLookedAtForYearFirst = 1000;
    TColumnWritingScan scan;
    std::optional<bool> yearFirst;
    std::string scratch;
    int row = Texts.FirstRow;
    // Up to the first date, that date's form is looked for too.
    for (; row <= Texts.LastRow && row < Texts.FirstRow + RowsLookedAtForYearFirst && !yearFirst; ++row) {
        const std::string_view text = Texts.Text(Col, row, scratch);
        if (const TCellDate read = ReadCellDate(std::string(text)); !read.Text.empty()) yearFirst = read.YearFirst;
        scan.Add(text);
    }
    // A column that writes a date the locale's way is read the locale's way whatever follows.
    for (; row <= Texts.LastRow && !scan.DateOrderSettled(); ++row) scan.Add(Texts.Text(Col, row, scratch));
    TColumnDates dates{scan.Writing([&Texts, Col] { return GridToldDateOrder(Texts, Col); }).DateOrder,
                       yearFirst.value_or(false), {}};
    if (!WithShape) return dates;
    std::map<std::string, int> formats;
    std::pair<int, std::string> commonest;
    for (row = Texts.FirstRow; row <= Texts.LastRow && row < Texts.FirstRow + RowsLookedAtForYearFirst; ++row) {
        std::string format = CellTextFormat(ReadCellDate(std::string(Texts.Text(Col, row, scratch)), dates.Order));
        if (format.empty()) continue;
        // The first of equally common shapes is taken.
        if (const int count = ++formats[format]; count > commonest.first) commonest = {count, std::move(format)};
    }
    dates.Format = std::move(commonest.second);
    return dates;
}

bool ReadLocaleNumber(std::string_view Text, double& Value)
{
    return ParseInvariant(ToInvariantNumberText(Text), Value);
}

double ReadSortDateTime(std::string_view Text)
{
    double value = 0;
    return !Text.empty() && ReadDateTime(Text, LocaleDateSeparator(), LocaleDateOrder(FormatSettings()), value) ? value
                                                                                                              : 0;
}

double ReadSortTime(std::string_view Text)
{
    TDateTime value = 0;
    return !Text.empty() && TryStrToTime(Text, value) ? value : 0;
}

TSortKeyRef MakeSortKeyRef(TSortStyle Style, std::string_view Text, const TSortKeyOptions& Options,
                           std::string& Owned)
{
    TSortKeyRef key;
    switch (Style) {
    case ssAutomatic:
        key = WithLocale(Options, [&](const TSortLocale& Locale) { return AutomaticKey(Text, Options, Locale, Owned); });
        break;
    case ssAlphabetic:
    case ssAlphaCase: key.Text = Text; break;
    case ssAlphaNoCase: key.Text = TextKey(Text, true, Owned); break;
    // Unicode-aware: by code point, case-folded for the case-blind style.
    case ssAnsiAlphaCase: key.Text = Text; break;
    case ssAnsiAlphaNoCase:
        Owned = AnsiLowerCase(Text);
        key.Text = Owned;
        break;
    case ssNumeric: key = NumberKey(Text, Options, false); break;
    case ssFinancial: key = NumberKey(Text, Options, true); break;
    case ssDate:
    case ssDateTime: key = ValueKey(ReadSortDateTime(Text)); break;
    case ssTime: key = ValueKey(ReadSortTime(Text)); break;
    case ssShortDateEU: key = ValueKey(ParseDMYShortDate(Text)); break;
    case ssShortDateUS: key = ValueKey(ParseMDYShortDate(Text)); break;
    case ssHTML:
        Owned = StripHTMLMarkup(Text);
        key.Text = Owned;
        break;
    case ssAlphaNumeric:
    case ssAlphaNumericNoCase:
        // Numbers by value before texts; the texts in their own order.
        key = WithLocale(Options, [&](const TSortLocale& Locale) {
            TSortKeyRef alpha;
            if (IsLocaleNumber(Text, Locale, alpha.Number)) {
                alpha.Rank = akNumber;
            } else {
                alpha.Number = 0;
                alpha.Rank = akText;
                alpha.Text = TextKey(Text, Style == ssAlphaNumericNoCase, Owned);
            }
            return alpha;
        });
        break;
    case ssCustom:
    case ssRaw:
    case ssImages:
    case ssCheckBox: break;
    }
    key.Blank = Text.empty();
    return key;
}

TSortKey MakeSortKey(TSortStyle Style, std::string_view Text, const TSortKeyOptions& Options)
{
    std::string owned;
    const TSortKeyRef key = MakeSortKeyRef(Style, Text, Options, owned);
    return {key.Rank, key.Number, std::string(key.Text), key.Blank};
}

int CompareSortKeys(const TSortKeyRef& A, const TSortKeyRef& B) noexcept
{
    if (A.Rank != B.Rank) return A.Rank < B.Rank ? -1 : 1;
    if (A.Number != B.Number) return A.Number < B.Number ? -1 : 1;
    const int c = A.Text.compare(B.Text);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace grid
