// Which cell texts are numbers, and how they were written, under both decimal separators.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeExit.h"
#include "spreadsheet/TypedNumber.h"
#include "xlsAdapter/qorUVyxMessages.h"
#include "xlsAdapter/qorUVyxNumberFormat.h"

using spreadsheet::ReadTypedNumber;
using spreadsheet::TNumberLook;

namespace {

struct TReadCase {
    const char* Text;
    bool IsNumber;
    double Value = 0;
    TNumberLook Look = TNumberLook::Plain;
    int IntegerDigits = 0;
    int Decimals = 0;
    bool Grouped = false;
    bool Padded = false;
};

void ExpectReads(const TReadCase& Case)
{
    SCOPED_TRACE(std::string("\"") + Case.Text + "\"");
    const std::optional<spreadsheet::TTypedNumber> read = ReadTypedNumber(Case.Text);
    ASSERT_EQ(read.has_value(), Case.IsNumber);
    if (!read) return;
    EXPECT_EQ(read->Value, Case.Value);
    EXPECT_EQ(read->Look, Case.Look);
    EXPECT_EQ(read->IntegerDigits, Case.IntegerDigits);
    EXPECT_EQ(read->Decimals, Case.Decimals);
    EXPECT_EQ(read->Grouped, Case.Grouped);
    EXPECT_EQ(read->Padded, Case.Padded);
}

void WithSeparators(char Decimal, char Thousands, const std::vector<TReadCase>& Cases)
{
    TFormatSettings& settings = FormatSettings();
    const TFormatSettings saved = settings;
    const rtl::ScopeExit restore([&] { settings = saved; });
    settings.DecimalSeparator = Decimal;
    settings.ThousandSeparator = Thousands;
    for (const TReadCase& c : Cases) ExpectReads(c);
}

} // namespace

// Plain digits, the commonest cell text, and the texts beside them that only look alike:
// each reads as the one rule says, whichever way it is read.
TEST(TypedNumber, DigitTextsAndTheirNeighboursReadUnderTheLocalesSeparators)
{
    const std::string manyDigits = "1" + std::string(69, '0');
    WithSeparators('.', ',',
                   {
                       {"12", true, 12, TNumberLook::Plain, 2, 0},
                       {"0", true, 0, TNumberLook::Plain, 1, 0},
                       {"-0.5", true, -0.5, TNumberLook::Plain, 1, 1},
                       {"+7", true, 7, TNumberLook::Plain, 1, 0},
                       {"  42 ", true, 42, TNumberLook::Plain, 2, 0},
                       {"- 5", true, -5, TNumberLook::Plain, 1, 0},
                       {"007", true, 7, TNumberLook::Plain, 3, 0, false, true},
                       {"00.5", true, 0.5, TNumberLook::Plain, 2, 1, false, true},
                       {"1.50", true, 1.5, TNumberLook::Plain, 1, 2, false, true},
                       {"0.0", true, 0, TNumberLook::Plain, 1, 1, false, true},
                       {"3.", true, 3, TNumberLook::Plain, 1, 0},
                       {".5", true, 0.5, TNumberLook::Plain, 0, 1},
                       {"123456789012345678", true, 123456789012345678.0, TNumberLook::Plain, 18, 0},
                       {manyDigits.c_str(), true, 1e69, TNumberLook::Plain, 70, 0},
                       {"1,234.5", true, 1234.5, TNumberLook::Plain, 4, 1, true},
                       {"-1,234", true, -1234, TNumberLook::Plain, 4, 0, true},
                       {"1e3", true, 1000, TNumberLook::Scientific, 1, 0},
                       {"-1.5E-2", true, -0.015, TNumberLook::Scientific, 1, 1},
                       {"1e400", false},
                       {"12%", true, 0.12, TNumberLook::Percent, 2, 0},
                       {"$7.25", true, 7.25, TNumberLook::Currency, 1, 2},
                       {"2024-01-31", true, 45322, TNumberLook::Date},
                       {"1,5", false},
                       {"1.2.3", false},
                       {"--5", false},
                       {"+-5", false},
                       {"5-", false},
                       {".", false},
                       {"-", false},
                       {"", false},
                       {"   ", false},
                       {"Nan", false},
                       {"nan", false},
                       {"INF", false},
                       {"-inf", false},
                       {"0x1A", false},
                       {"1 000", false},
                   });
    WithSeparators(',', '.',
                   {
                       {"1,5", true, 1.5, TNumberLook::Plain, 1, 1},
                       {"-0,25", true, -0.25, TNumberLook::Plain, 1, 2},
                       {"1.234,5", true, 1234.5, TNumberLook::Plain, 4, 1, true},
                       {"12", true, 12, TNumberLook::Plain, 2, 0},
                       {"1.5", false},
                       {"1,2,3", false},
                   });
}


// Plain digits read as the double nearest the decimal they write, however many digits and
// wherever the point stands: as the standard reading of the same text gives it.
TEST(TypedNumber, PlainDigitsReadAsTheNearestNumber)
{
    std::mt19937_64 random(29);
    for (int i = 0; i < 50'000; ++i) {
        std::string text;
        const int digits = 1 + static_cast<int>(random() % 20);
        for (int k = 0; k < digits; ++k) text += static_cast<char>('0' + random() % 10);
        if (const size_t point = random() % (text.size() + 2); point <= text.size()) text.insert(point, ".");
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        const std::optional<spreadsheet::TTypedNumber> read = ReadTypedNumber(text);
        ASSERT_TRUE(read.has_value()) << text;
        ASSERT_EQ(read->Value, expected) << text;
    }
}

namespace {

// Numbers of every kind: zeros, integers, few and many decimals, the largest, subnormals and random bits.
std::vector<double> SampleNumbers()
{
    std::vector<double> values = {0.0, -0.0, 12.5, -0.25, 1234, 0.1 + 0.2, 1.0 / 3, 1e15, 1e16, 1e22, 1e-7,
                                  5e-324, std::numeric_limits<double>::max(), 123456789012345678.0, 0.5};
    std::mt19937_64 random(17);
    for (int i = 0; i < 3'000; ++i) {
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) values.push_back(value);
        values.push_back(static_cast<double>(static_cast<std::int64_t>(random() % 2'000'000'000) - 1'000'000'000) /
                         std::pow(10.0, static_cast<int>(random() % 12)));
    }
    return values;
}

// Separators and currency symbols, the odd ones (a digit as the symbol, a sign as the separator) too.
const struct {
    char Decimal, Thousands;
    const char* Currency;
} SampleLocales[] = {{'.', ',', "$"}, {',', '.', "\u20AC"}, {'.', ',', "1"},
                     {'.', ',', "5"}, {'+', ',', "$"},      {'.', ',', ""}};

} // namespace

// A text found to be a number in plain digits, without the whole reading, reads as that number in
// the plain look a general format keeps, under any separators and currency symbol: the texts
// tried are the general format's, the fewest digits and their neighbours (a zero more or less,
// a sign, a space). The commonest of them are found so.
TEST(TypedNumber, APlainNumberTextReadsAsItsNumberWithoutALookOfItsOwn)
{
    const std::vector<double> values = SampleNumbers();
    const auto& locales = SampleLocales;
    TFormatSettings& settings = FormatSettings();
    const TFormatSettings saved = settings;
    const rtl::ScopeExit restore([&] { settings = saved; });
    for (const auto& locale : locales) {
        settings.DecimalSeparator = locale.Decimal;
        settings.ThousandSeparator = locale.Thousands;
        settings.CurrencyString = locale.Currency;
        for (const double value : values) {
            char digits[400];
            const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed).ptr;
            std::string fewest(digits, end);
            for (char& c : fewest) c = c == '.' ? locale.Decimal : c;
            const std::string general = VariantToText(Variant(value));
            const std::string fraction = fewest.starts_with("0") ? fewest.substr(1) : fewest;
            for (const std::string& text :
                 {fewest, general, fewest + "0", "0" + fewest, fraction, "+" + fewest, " " + fewest}) {
                if (!spreadsheet::IsPlainNumberText(text, value)) continue;
                SCOPED_TRACE(text + " under " + locale.Currency);
                const std::optional<spreadsheet::TTypedNumber> read = ReadTypedNumber(text);
                ASSERT_TRUE(read.has_value());
                EXPECT_EQ(read->Value, value);
                EXPECT_EQ(read->Look, TNumberLook::Plain);
                EXPECT_EQ(spreadsheet::NumberFormatOfLook(*read), "");
            }
        }
    }
    settings = saved;
    EXPECT_TRUE(spreadsheet::IsPlainNumberText("12.5", 12.5));
    EXPECT_TRUE(spreadsheet::IsPlainNumberText("-0.25", -0.25));
    EXPECT_TRUE(spreadsheet::IsPlainNumberText("1234", 1234));
    EXPECT_FALSE(spreadsheet::IsPlainNumberText("12.50", 12.5));
    EXPECT_FALSE(spreadsheet::IsPlainNumberText("0.3", 0.1 + 0.2));
    EXPECT_FALSE(spreadsheet::IsPlainNumberText(".5", 0.5));
    EXPECT_FALSE(spreadsheet::IsPlainNumberText("007", 7));
    settings.DecimalSeparator = ',';
    EXPECT_TRUE(spreadsheet::IsPlainNumberText("12,5", 12.5));
    EXPECT_FALSE(spreadsheet::IsPlainNumberText("12.5", 12.5));
}

// The general format's text of a number that it tells is the number's exact digits is plain
// number text exactly where the whole reading finds it so, under any separators and currency
// symbol; most numbers are written so.
TEST(TypedNumber, TheGeneralFormatsExactDigitsArePlainNumberText)
{
    TFormatSettings& settings = FormatSettings();
    const TFormatSettings saved = settings;
    const rtl::ScopeExit restore([&] { settings = saved; });
    const std::vector<double> values = SampleNumbers();
    for (const auto& locale : SampleLocales) {
        settings.DecimalSeparator = locale.Decimal;
        settings.ThousandSeparator = locale.Thousands;
        settings.CurrencyString = locale.Currency;
        size_t exact = 0;
        for (const double value : values) {
            bool exactDigits = false;
            const std::string text = GeneralDoubleText(value, exactDigits);
            ASSERT_EQ(text, VariantToText(Variant(value)));
            // The general format, however written, shows it so; another format is not the general one.
            for (const char* format : {"", "General", "gENERAL"}) {
                bool exactInFormat = false;
                int colour = 0;
                EXPECT_EQ(GeneralFormatDoubleText(value, format, exactInFormat),
                          ApplyNumberFormat(Variant(value), format, false, nullptr, colour));
                EXPECT_EQ(exactInFormat, exactDigits);
            }
            bool exactInFormat = false;
            EXPECT_FALSE(GeneralFormatDoubleText(value, "0.00", exactInFormat));
            if (!exactDigits) continue;
            ++exact;
            SCOPED_TRACE(text + " under " + locale.Currency);
            EXPECT_EQ(spreadsheet::IsExactDigitsPlainNumberText(text), spreadsheet::IsPlainNumberText(text, value));
        }
        EXPECT_GT(exact, values.size() / 3);
    }
}

// A number is saved in a format that shows it as it was typed, and shows a later number of
// that cell the same way: zeros pad the whole part only where they led the typed text, a
// fraction typed without its zero shows none, and parentheses stay around a negative.
TEST(TypedNumber, PlainNumbersKeepTheirDigitsInTheirFormat)
{
    const struct {
        const char* Text;
        const char* Format;
        const char* FiveShows; // the number 5 in that format
    } cases[] = {
        {"850.00", "0.00", "5.00"},   {"29.90", "0.00", "5.00"},   {"-136.50", "0.00", "5.00"},
        {"0.0", "0.0", "5.0"},         {"007", "000", "005"},       {"00.50", "00.00", "05.00"},
        {"1,234.50", "#,##0.00", "5.00"}, {"12", "", ""},          {"1.5", "", ""},
        {".5", "#.0", "5.0"},          {"(4)", "0;(0)", "5"},       {"($4)", "\"$\"#,##0;(\"$\"#,##0)", "$5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::optional<spreadsheet::TTypedNumber> read = ReadTypedNumber(c.Text);
        ASSERT_TRUE(read.has_value());
        const std::string format = spreadsheet::NumberFormatOfLook(*read);
        EXPECT_EQ(format, c.Format);
        if (format.empty()) continue;
        int colour = 0;
        EXPECT_EQ(ApplyNumberFormat(Variant(5.0), format, false, nullptr, colour), c.FiveShows);
        EXPECT_EQ(ApplyNumberFormat(Variant(read->Value), format, false, nullptr, colour), c.Text);
    }
}

// A number in E-notation is saved with every digit of its mantissa: shown in its format and
// read again, it is the same number (two decimals made -1.2345E-5 -1.23E-05 at the next save).
TEST(TypedNumber, ScientificNumbersKeepEveryDigitOfTheirMantissa)
{
    const std::pair<const char*, const char*> cases[] = {
        {"-1.2345E-5", "0.0000E+00"}, {"1.234567E-06", "0.000000E+00"}, {"1E5", "0.00E+00"},
        {"2.5e3", "0.00E+00"},        {"101e3", "0.00E+00"},       {"123.45e3", "0.0000E+00"}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const std::optional<spreadsheet::TTypedNumber> read = ReadTypedNumber(text);
        ASSERT_TRUE(read.has_value());
        const std::string format = spreadsheet::NumberFormatOfLook(*read);
        EXPECT_EQ(format, expected);
        int colour = 0;
        const std::optional<spreadsheet::TTypedNumber> again =
            ReadTypedNumber(ApplyNumberFormat(Variant(read->Value), format, false, nullptr, colour));
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->Value, read->Value);
    }
}

// Times, durations and dates with their times read as fractions of a day, and are saved in the
// format they were written in; a text that only begins like a time, or names a minute or an
// hour no clock has, is no number.
TEST(TypedNumber, TimesReadAsDayFractionsAndKeepTheirPattern)
{
    struct Case {
        const char* Text;
        std::optional<double> Seconds; // into the day
        TNumberLook Look = TNumberLook::Time;
        const char* Format = "";
        double Days = 0; // since 30 December 1899
    };
    const double day = 86400;
    const double dec14 = 46370;
    const std::vector<Case> cases = {
        {"12:30", 45000, TNumberLook::Time, "h:mm"},
        {" 12:30:15 ", 45015, TNumberLook::Time, "h:mm:ss"},
        {"09:05", 32700, TNumberLook::Time, "hh:mm"},
        {"0:00", 0, TNumberLook::Time, "h:mm"},
        {"9:05 AM", 32700, TNumberLook::Time, "h:mm AM/PM"},
        {"9:05pm", 75900, TNumberLook::Time, "h:mm AM/PM"},
        {"12:00 AM", 0, TNumberLook::Time, "h:mm AM/PM"},
        {"12:30:15 PM", 45015, TNumberLook::Time, "h:mm:ss AM/PM"},
        {"25:00", 90000, TNumberLook::Time, "[h]:mm"},
        {"100:00:01", 360001, TNumberLook::Time, "[h]:mm:ss"},
        {"999999:59:59", 3599999999.0, TNumberLook::Time, "[h]:mm:ss"},
        {"2026-12-14 10:30", 37800, TNumberLook::Time, "yyyy-mm-dd h:mm", dec14},
        {"2026-12-14  09:05:30 PM", 75930, TNumberLook::Time, "yyyy-mm-dd hh:mm:ss AM/PM", dec14},
        {"14.12.2026 10:30", 37800, TNumberLook::Time, "dd\\.mm\\.yyyy h:mm", dec14},
        {"12/14/2026 10:30", 37800, TNumberLook::Time, "mm/dd/yyyy h:mm", dec14},
        {"2026-12-14", 0, TNumberLook::Date, "yyyy-mm-dd", dec14},
        {"2:03.7", 123.7, TNumberLook::Time, "mm:ss.0"},
        {"02:03.25", 123.25, TNumberLook::Time, "mm:ss.00"},
        {"75:03.5", 4503.5, TNumberLook::Time, "[m]:ss.0"},
        {"1:02:03.125", 3723.125, TNumberLook::Time, "h:mm:ss.000"},
        {"9:05:30.5 PM", 75930.5, TNumberLook::Time, "h:mm:ss.0 AM/PM"},
        {"2:03.7 PM", std::nullopt},
        {"2:03.", std::nullopt},
        {"2:03.7777", std::nullopt},
        {"2:60.5", std::nullopt},
        {"99:99", std::nullopt},
        {"12:60", std::nullopt},
        {"12:30:60", std::nullopt},
        {"13:00 PM", std::nullopt},
        {"0:30 AM", std::nullopt},
        {"12:30 pm tomorrow", std::nullopt},
        {"12:30 AM PM", std::nullopt},
        {"12:", std::nullopt},
        {":30", std::nullopt},
        {"12:30:", std::nullopt},
        {"1:2:3:4", std::nullopt},
        {"12 30", std::nullopt},
        {"-1:00", std::nullopt},
        {"1234567:00", std::nullopt},
        {"2026-12-14 25:00", std::nullopt},
        {"2026-13-01 10:30", std::nullopt},
        {"10:30 2026-12-14", std::nullopt},
        {"2026-12-14 10", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.Text + "\"");
        const std::optional<spreadsheet::TTypedNumber> read = ReadTypedNumber(c.Text);
        ASSERT_EQ(read.has_value(), c.Seconds.has_value());
        if (!read) continue;
        EXPECT_EQ(read->Value, c.Days + *c.Seconds / day);
        EXPECT_EQ(read->Look, c.Look);
        EXPECT_EQ(spreadsheet::NumberFormatOfLook(*read), c.Format);
    }
    // A number typed into a cell holding a time is the number typed, not a time of it.
    EXPECT_FALSE(spreadsheet::TypedInHeldLook("35", "12:30").has_value());
}
