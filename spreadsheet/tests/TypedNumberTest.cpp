// Which cell texts are numbers, and how they were written, under both decimal separators.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeExit.h"
#include "spreadsheet/TypedNumber.h"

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
                       {"1e400", true, HUGE_VAL, TNumberLook::Scientific, 1, 0},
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

