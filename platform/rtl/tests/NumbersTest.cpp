/*
 * Covers conversions between text and numbers in both directions, then booleans and rounding. The
 * parsers come in families that share one set of rules and differ in how they fail: the Try forms
 * return false, the plain forms raise EConvertError, and the Def forms return a fallback. Two
 * rounding rules live side by side and must not be mixed: number texts take halves away from zero,
 * while Round takes them to the even neighbour. NaN and infinity are written as words but are
 * refused when read.
 */
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Swaps the two separators and leaves the currency fields at their defaults; the euro checks set
// those themselves.
TFormatSettings CommaDecimal()
{
    TFormatSettings settings;
    settings.DecimalSeparator = ',';
    settings.ThousandSeparator = '.';
    return settings;
}

} // namespace

TEST(Numbers, IntegerTexts)
{
    // Blanks are accepted in front but not behind. Hexadecimal is read as a bit pattern, so
    // $FFFFFFFF is -1, while the decimal 2147483648 is one too large and fails.
    struct Row {
        const char* text;
        bool ok;
        int64_t value;
    } rows[] = {
        {"0", true, 0},
        {"-42", true, -42},
        {"+7", true, 7},
        {"  12", true, 12},
        {"$FF", true, 255},
        {"0x1f", true, 31},
        {"-$10", true, -16},
        {"$FFFFFFFF", true, -1}, // hexadecimal uses the full 32 bits
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483648LL},
        {"2147483648", false, 0},
        {"$100000000", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"12 ", false, 0},
        {"12abc", false, 0},
        {"1.5", false, 0},
        {"1,000", false, 0},
    };
    for (const Row& row : rows) {
        int32_t value = 99;
        EXPECT_EQ(TryStrToInt(row.text, value), row.ok) << row.text;
        if (row.ok) {
            EXPECT_EQ(value, row.value) << row.text;
            EXPECT_EQ(StrToInt(row.text), row.value);
        } else {
            // The fallback -5 can only come back if the text was refused, so this checks the
            // refusal a second way.
            EXPECT_EQ(StrToIntDef(row.text, -5), -5) << row.text;
        }
    }
    try {
        StrToInt("12abc");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'12abc' is not a valid integer value");
    }
}

TEST(Numbers, Int64Texts)
{
    EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
    // One above the largest value must fail, not wrap to the smallest.
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    EXPECT_THROW(StrToInt64("99999999999999999999999"), EConvertError);
    EXPECT_EQ(StrToInt64Def("x", 3), 3);
    EXPECT_EQ(IntToStr(-12), "-12");
    // The smallest value has no positive counterpart in 64 bits, so writing it by negating first
    // would overflow.
    EXPECT_EQ(IntToStr(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(IntToStr(4000000000u), "4000000000");
}

TEST(Numbers, ValReportsTheFirstBadCharacter)
{
    // The result is the 1-based position of the first character that does not fit, or 0 when all
    // do, and the value keeps what was read before it: "12ab" gives 3 and 12. Text that ends too
    // early reports one past its end. Of the twenty nines, eighteen fit; the nineteenth would pass
    // the 64-bit limit of about 9.22e18, so the position is 19.
    struct Row {
        const char* text;
        size_t position;
        int64_t value;
    } rows[] = {
        {"123", 0, 123}, {"  -12", 0, -12}, {"12ab", 3, 12}, {"-7x", 3, -7},
        {"", 1, 0},      {"  ", 3, 0},      {"abc", 1, 0},   {"$1G", 3, 1},
        {"99999999999999999999", 19, 999999999999999999},
    };
    for (const Row& row : rows) {
        int64_t value = 77;
        EXPECT_EQ(Val(row.text, value), row.position) << row.text;
        EXPECT_EQ(value, row.value) << row.text;
    }
}

TEST(Numbers, FloatTexts)
{
    // Unlike the integer texts, these may have blanks on both sides. A value too small to hold
    // becomes 0, but one too large is an error.
    struct Row {
        const char* text;
        bool ok;
        double value;
    } rows[] = {
        {"1.5", true, 1.5},
        {" -2.25 ", true, -2.25},
        {"1e3", true, 1000},
        {"1E-3", true, 0.001},
        {".5", true, 0.5},
        {"5.", true, 5},
        {"+3", true, 3},
        {"1e-400", true, 0}, // underflow is zero
        {"1,5", false, 0},   // comma where "." is required
        {"1,000.5", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"1.5x", false, 0},
        {"1e", false, 0},
        {"e5", false, 0},
        {".", false, 0},
        {"1.2.3", false, 0},
        {"1e400", false, 0}, // overflow
        {"0x10", false, 0},
    };
    for (const Row& row : rows) {
        double value = 99;
        EXPECT_EQ(TryStrToFloat(row.text, value), row.ok) << row.text;
        if (row.ok) {
            EXPECT_DOUBLE_EQ(value, row.value) << row.text;
        }
    }
    try {
        StrToFloat("1,5");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'1,5' is not a valid floating point value");
    }
    EXPECT_DOUBLE_EQ(StrToFloat("1,5", CommaDecimal()), 1.5);
    // The point is the thousand separator in these settings, and it is still refused: thousand
    // separators are not read at all.
    EXPECT_THROW(StrToFloat("1.5", CommaDecimal()), EConvertError);
    EXPECT_DOUBLE_EQ(StrToFloatDef("junk", 2.5), 2.5);
    // These include the words FloatToStr writes for NaN and the infinities, so such a text does
    // not read back. A refused text must also leave the variable untouched, which the 7 shows.
    for (const char* word : {"NAN", "Nan", "nan", "INF", "Inf", "-inf", "+INF", " nan ", "1e999"}) {
        double value = 7;
        EXPECT_FALSE(TryStrToFloat(word, value)) << word;
        EXPECT_EQ(value, 7) << word;
    }
}

TEST(Numbers, FloatToStrGeneralForm)
{
    // The general form keeps at most 15 significant digits, which is why 0.1 + 0.2 shows as 0.3.
    // It switches to an exponent from 1E15 upwards and below 0.0001.
    struct Row {
        double value;
        const char* text;
    } rows[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1.5, "-1.5"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {1e15, "1E15"},
        {1e14, "100000000000000"},
        {123456789012345.0, "123456789012345"},
        {1e16, "1E16"},
        {123456789012345678.0, "1.23456789012346E17"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {-0.000012345, "-1.2345E-5"},
        {1e100, "1E100"},
        {5e-324, "4.94065645841247E-324"},
        {999999999999999.9, "1E15"}, // rounding carries into a new digit
        {NaN, "NAN"},
        {Inf, "INF"},
        {-Inf, "-INF"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FloatToStr(row.value), row.text) << row.text;
    EXPECT_EQ(FloatToStr(-1234.5, CommaDecimal()), "-1234,5");
}

TEST(Numbers, FloatToStrFForms)
{
    // The last number changes meaning with the format: decimals for fixed, number and currency,
    // but the least count of exponent digits for exponent and general, so 1e20 with 3 is "1E020".
    // Precision counts significant digits. 1.005 is stored slightly low, yet gives 1.01, because
    // rounding starts from its 15-digit decimal form. A value with more integer digits than the
    // precision falls back to the general form.
    struct Row {
        double value;
        TFloatFormat format;
        int precision;
        int digits;
        const char* text;
    } rows[] = {
        {1234.5678, ffFixed, 15, 2, "1234.57"},
        {-0.004, ffFixed, 15, 2, "0.00"}, // no "-0.00"
        {0.125, ffFixed, 15, 2, "0.13"},  // halves away from zero
        {1.005, ffFixed, 15, 2, "1.01"},  // as the general form shows it
        {1234567.891, ffNumber, 15, 2, "1,234,567.89"},
        {-999.5, ffNumber, 15, 0, "-1,000"},
        {1234.5, ffExponent, 4, 2, "1.235E+03"},
        {-0.00012, ffExponent, 3, 0, "-1.20E-4"},
        {0, ffExponent, 3, 2, "0.00E+00"},
        {1e20, ffGeneral, 15, 3, "1E020"},
        {1234.5, ffGeneral, 3, 0, "1.23E3"},
        {1e20, ffFixed, 15, 2, "1E20"}, // too many integer digits
        {1234.5, ffCurrency, 15, 2, "$1,234.50"},
        {-1234.5, ffCurrency, 15, 2, "($1,234.50)"},
        {NaN, ffFixed, 15, 2, "NAN"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FloatToStrF(row.value, row.format, row.precision, row.digits), row.text) << row.text;

    TFormatSettings euro = CommaDecimal();
    euro.CurrencyString = "€";
    // Here 3 puts the symbol after the amount with a blank between them, and 8 does the same with
    // a leading minus for negative amounts.
    euro.CurrencyFormat = 3;
    euro.NegCurrFormat = 8;
    EXPECT_EQ(FloatToStrF(1234.5, ffCurrency, 15, 2, euro), "1.234,50 €");
    EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2, euro), "-1.234,50 €");
}

TEST(Numbers, FormatFloatPatterns)
{
    // A 0 forces a digit, while a # shows one only where the number has it; integer digits beyond
    // the pattern are kept. Sections stand for positive, negative and zero. The negative section
    // replaces the sign, so -1.25 becomes "(1.3)", but an empty one falls back to the first
    // section with a minus. Digits before the point set the exponent: "00.0E+0" turns 12345 into
    // "12.3E+3". A semicolon inside quotes splits nothing, and "%" does not multiply by 100.
    struct Row {
        const char* pattern;
        double value;
        const char* text;
    } rows[] = {
        {"0.00", 3.14159, "3.14"},
        {"0.00", 2.5, "2.50"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0.00", -0.001, "0.00"},
        {"#.##", 0.5, ".5"},
        {"0.##", 1, "1"},
        {"0.0#", 1.234, "1.23"},
        {"000", 7, "007"},
        {"#", 12345, "12345"},
        {"00", 12345, "12345"},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0.00", -1234.5, "-1,234.50"},
        {"#,##0", 999, "999"},
        {"0.00E+00", 12345, "1.23E+04"},
        {"0.00E+00", 0.00012345, "1.23E-04"},
        {"0.00E-00", 12345, "1.23E04"},
        {"00.0E+0", 12345, "12.3E+3"},
        {"0.0e+000", 0, "0.0e+000"},
        {"\"$\"#,##0.00", 5, "$5.00"},
        {"'Total: '0", 5, "Total: 5"},
        {"0 \"kg;g\"", 5, "5 kg;g"},
        {"0.0;(0.0);zero", -1.25, "(1.3)"},
        {"0.0;(0.0);zero", 0, "zero"},
        {"0.0;(0.0);zero", 2, "2.0"},
        {"0.0;;zero", -2, "-2.0"},
        {"0%", 50, "50%"},
        {"", 1.0 / 3, "0.333333333333333"},
        {"0.00", NaN, "NAN"},
        {"0", 1e30, "1E30"},
        {"\"unclosed", 1, "unclosed"},
        {"0E+0#", 12345, "1E+4"}, // a placeholder after the exponent has no digit
        {"#e+#-##", 12345, "1e+4-"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FormatFloat(row.pattern, row.value), row.text) << row.pattern << " with " << row.value;
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, CommaDecimal()), "1.234,50");
}

TEST(Numbers, BooleanTexts)
{
    // Besides the two words, numbers are accepted, and whatever is not zero counts as true.
    struct Row {
        const char* text;
        bool ok;
        bool value;
    } rows[] = {
        {"True", true, true}, {"FALSE", true, false}, {"true", true, true}, {"0", true, false},
        {"-1", true, true},   {"2.5", true, true},    {"", false, false},   {"yes", false, false},
        {"NAN", false, false},
    };
    for (const Row& row : rows) {
        // Starts as the opposite of the expected value, so the check passes only if the call
        // really writes.
        bool value = !row.value;
        EXPECT_EQ(TryStrToBool(row.text, value), row.ok) << row.text;
        if (row.ok) {
            EXPECT_EQ(value, row.value) << row.text;
        }
    }
    EXPECT_THROW(StrToBool("maybe"), EConvertError);
    // Without the second argument the result is a number, and true is -1, not 1.
    EXPECT_EQ(BoolToStr(true), "-1");
    EXPECT_EQ(BoolToStr(false, true), "False");
}

TEST(Numbers, RoundingHalvesToEven)
{
    // 1e15 + 0.5 is held exactly by a double, so it is a true tie and goes to the even 1e15.
    struct Row {
        double value;
        int64_t rounded;
    } rows[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {1e15 + 0.5, 1000000000000000}};
    for (const Row& row : rows) {
        EXPECT_EQ(Round(row.value), row.rounded) << row.value;
        // Holds only when the expected value fits an int, which keeps the 1e15 row away from
        // RoundToInt, where it would raise.
        if (row.rounded == static_cast<int>(row.rounded)) {
            EXPECT_EQ(RoundToInt(row.value), row.rounded) << row.value << " to an int";
        }
    }
    // The int form takes the long doubles of unit conversions and keeps to the int range.
    EXPECT_EQ(RoundToInt(2147483647.4L), 2147483647);
    // The tie goes to the even -2147483648, the lowest int. At the other end 2147483647.5 goes up
    // to 2147483648, which no longer fits, so it is among the bad values below.
    EXPECT_EQ(RoundToInt(-2147483648.5L), -2147483648);
    for (long double bad : {static_cast<long double>(NaN), static_cast<long double>(Inf), 2147483647.5L, -2147483649.0L})
        EXPECT_THROW(RoundToInt(bad), EInvalidOp) << static_cast<double>(bad);
    // Trunc and Int cut towards zero, and Frac keeps the sign, so that Int and Frac add up to the
    // value: -2 and -0.5 make -2.5.
    EXPECT_EQ(Trunc(-2.7), -2);
    EXPECT_DOUBLE_EQ(Int(-2.5), -2);
    EXPECT_DOUBLE_EQ(Frac(-2.5), -0.5);
    for (double bad : {NaN, Inf, 9.3e18, -9.3e18})
        EXPECT_THROW(Round(bad), EInvalidOp) << bad;
    // -2^63 is exact as a double and is the lowest 64-bit value, so the range check must let it
    // through.
    EXPECT_EQ(Round(-9223372036854775808.0), std::numeric_limits<int64_t>::min());
}
