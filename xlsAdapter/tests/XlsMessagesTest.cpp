// Byte and string routines of the engine, and its general routines.
#include "xlsAdapter/qorUVyxMessages.h"
#include "xlsAdapter/qorXlsMessages.h"
#include "xlsAdapter/tests/XlsTestSupport.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace xlstest;

// Calls the byte, string, number, path and date helpers directly and compares their results with
// fixed expectations, mostly at the edges of what they accept. Refusals are checked through
// ErrorOf, which returns the text of the exception, or "no exception" when nothing was thrown.
// Most tests stand alone. The number test changes the decimal separator in the format settings and
// puts it back, because other tests here expect text with a point.
TEST(XlsMessages, CheckedIncrements)
{
    ByteArray data{0xFF, 0xFF, 0x05};
    // The first two bytes read as the word 65535, so adding 1 gives 65536 and passes the maximum.
    EXPECT_EQ("Too many entries for this kind of record (65536 out of a maximum of 65535)",
              ErrorOf([&] { IncWord(data, 0, 1, 65535); }));
    // The other end: 65535 - 65536 is -1, which is refused with the same message.
    EXPECT_EQ("Too many entries for this kind of record (-1 out of a maximum of 65535)",
              ErrorOf([&] { IncWord(data, 0, -65536, 65535); }));
    // A refused increment must leave the stored word as it was.
    EXPECT_EQ(65535, GetWord(data, 0));
    // 5 + 250 is exactly the maximum of 255, so the limit itself is allowed.
    IncByte(data, 2, 250, 255);
    EXPECT_EQ(255, data[2]);
    std::uint16_t value = 10;
    // The clamped form raises nothing: 10 - 20 stops at the minimum 0, and below 0 + 300 stops at
    // the maximum 255.
    IncWordClamped(value, -20, 255, 0);
    EXPECT_EQ(0, value);
    IncWordClamped(value, 300, 255, 0);
    EXPECT_EQ(255, value);
    ByteArray four{0xFF, 0xFF, 0xFF, 0xFF};
    // No limit applies to the 32-bit increment, so it wraps: 0xFFFFFFFF + 2 becomes 1.
    IncLong(four, 0, 2);
    EXPECT_EQ(1u, GetCardinal(four, 0));
}

TEST(XlsMessages, AccessOutsideTheBlockRaises)
{
    const ByteArray data(5);
    // A word at position 4 needs bytes 4 and 5, but the last byte is number 4.
    EXPECT_EQ("Reading 2 bytes at position 4 of a 5-byte block", ErrorOf([&] { GetWord(data, 4); }));
    EXPECT_NE("no exception", ErrorOf([&] { GetCardinal(data, -1); }));
    // Four bytes from position 1 end exactly at the end of the block, which is still inside.
    EXPECT_EQ("no exception", ErrorOf([&] { GetCardinal(data, 1); }));
}

TEST(XlsMessages, BiffStrings)
{
    // Short form, 3 characters, 16-bit, 2 rich-text runs.
    ByteArray data{3, 0x09, 2, 0, 'a', 0, 'b', 0, 'c', 0};
    // 1 length byte, 1 flag byte, 2 bytes of run count, 6 bytes of text and 2 runs of 4 bytes make
    // 18. The added zeros stand in for the runs.
    data.resize(18);
    EXPECT_EQ(18, GetStrByteCount(false, data, 0));
    std::int64_t bytes = 0;
    std::u16string text;
    ReadBiffString(false, data, 0, bytes, text);
    EXPECT_EQ(u"abc", text);
    EXPECT_EQ(18, bytes);
    // Long form, 8-bit, count given by the caller.
    const ByteArray latin{0x00, 0xE9, 'x'};
    // The data starts at the flag byte because the count of 2 comes from the caller. Each 8-bit
    // character widens to the code point of the same value, so 0xE9 becomes U+00E9.
    ReadBiffString(true, latin, 0, bytes, text, 2, true);
    EXPECT_EQ(u"\u00E9x", text);
    // A count larger than the data.
    const ByteArray cut{200, 0x00, 'a'};
    EXPECT_NE("no exception", ErrorOf([&] { ReadBiffString(false, cut, 0, bytes, text); }));

    EXPECT_TRUE(IsWideText(u"a\u263A"));
    // U+00FF is the last character that still fits one byte.
    EXPECT_FALSE(IsWideText(u"a\u00FF"));
    ByteArray dest(4);
    // Writing starts at index 1, so byte 0 keeps its zero. The character above 0xFF has no 8-bit
    // form and becomes a question mark.
    CompressText(u"a\u263A\u00E9", dest, 1);
    EXPECT_EQ((ByteArray{0, 'a', '?', 0xE9}), dest);
    // Four characters from index 1 would need five bytes of destination.
    EXPECT_NE("no exception", ErrorOf([&] { CompressText(u"abcd", dest, 1); }));
}

TEST(XlsMessages, ColumnLetters)
{
    // There is no zero digit in column letters: 52 is 1 * 26 + 26, hence AZ, and 256 is 9 * 26 +
    // 22, hence IV. Numbers below 1 give empty text.
    const std::pair<int, const char*> cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"},
                                                 {53, "BA"}, {256, "IV"}, {0, ""}, {-3, ""}};
    for (const auto& [col, letters] : cases)
        EXPECT_EQ(letters, ColNumberToLetters(col)) << col;
}

TEST(XlsMessages, NumberTextAndCase)
{
    const std::pair<const char*, bool> numbers[] = {{"12.5", true}, {"-3e2", true}, {"+7", true},
                                                    {"1,5", false}, {"inf", false}, {"nan", false},
                                                    {"", false},    {"12.5x", false}};
    for (const auto& [text, ok] : numbers) {
        // Starting from -1 shows that a failed conversion sets the value to 0 instead of leaving
        // it alone.
        double value = -1;
        EXPECT_EQ(ok, TryTextToFloat(text, value)) << text;
        if (!ok) {
            EXPECT_EQ(0, value) << text;
        }
    }
    EXPECT_EQ(u"\u00C9T\u00C9 \u0416", UpperCaseUnicode(u"\u00E9t\u00E9 \u0436"));
    // The search ignores case but skips quoted text, so the literal between the quotes survives.
    EXPECT_EQ(u"hh:mm AM/PM \"ampm\"", ReplaceUnquoted(u"hh:mm ampm \"ampm\"", u"AMPM", u"AM/PM"));
    EXPECT_EQ("2.5", VariantToText(Variant(2.5)));
    // Positions count from 1. A match that would run past the end, or a position of 0, is simply
    // false.
    EXPECT_TRUE(MatchesAt(u"bc", u"abcd", 2));
    EXPECT_FALSE(MatchesAt(u"cd", u"abcd", 4));
    EXPECT_FALSE(MatchesAt(u"a", u"abcd", 0));
}

// A cell's number reads as the text FloatToStr writes for it, whatever shortcut
// VariantToText takes, under either decimal separator.
TEST(XlsMessages, NumbersReadAsFloatToStrWritesThem)
{
    std::vector<double> values = {0.5, -0.5, 17.5, 1048575.5, 0.1, 0.3, 1.0 / 3, 2.0 / 3, 100, 1e15, 1e16,
                                  123456789012345.0, 1234567890123456.0, 999999999999999.0, 0.001, 0.0001,
                                  0.00012345, 1e-5, 1.5e300, -2.5e-300, 1e21, 45000.25, 9.99999999999999e14,
                                  0.000999999999999999, 5e-324, std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::max(), 0.0, -0.0,
                                  // about the limits of a few decimals and 15 digits
                                  99999999999999.5, 999999999999999.5, 99999999999.9999, 0.0005, 0.00005,
                                  12345.6789, 0.1 + 0.2, 1e14 + 0.25, 4503599627370495.5, 9007199254740993.0,
                                  // ten times these rounds to a whole number that, divided back, is another value
                                  64086553222808.59, 7105492436474.101, 68391527106624.695, 29985934966097.402};
    // A fixed seed draws the same numbers on every run, so a failure can be repeated.
    std::mt19937_64 random(69);
    for (int i = 0; i < 20'000; ++i) {
        // Random bit patterns reach all magnitudes, including ones no decimal literal above
        // covers; infinities and NaNs among them are dropped.
        std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) values.push_back(value);
        // Adds the kind of value people type: a whole number below a billion or so in size, with
        // up to 11 decimals, such as 123456789 / 10^4 = 12345.6789.
        values.push_back(static_cast<double>(static_cast<std::int64_t>(random() % 2'000'000'000) - 1'000'000'000) /
                         std::pow(10.0, static_cast<int>(random() % 12)));
    }
    TFormatSettings& settings = FormatSettings();
    const char kept = settings.DecimalSeparator;
    for (char separator : {'.', ','}) {
        settings.DecimalSeparator = separator;
        // Hexfloat prints the failing value exactly, where rounded decimals could hide which
        // double it was.
        for (double value : values)
            ASSERT_EQ(FloatToStr(value), VariantToText(Variant(value))) << std::hexfloat << value;
    }
    settings.DecimalSeparator = kept;
}

TEST(XlsMessages, LocatingFiles)
{
    EXPECT_TRUE(IsAbsoluteFileName("/tmp/x"));
    EXPECT_FALSE(IsAbsoluteFileName("x/y"));
    EXPECT_EQ(VISTRA_TEST_DATA "/libreoffice.csv", LocateFile(VISTRA_TEST_DATA, "libreoffice.csv"));
    // With no folder, a full path is used as it stands.
    EXPECT_EQ(VISTRA_TEST_DATA "/libreoffice.csv", LocateFile("", VISTRA_TEST_DATA "/libreoffice.csv"));
    // The folder already ends in a slash, and the message shows that no second one is added.
    EXPECT_EQ("Can't find the file \"" VISTRA_TEST_DATA "/missing.xls\"",
              ErrorOf([] { LocateFile(VISTRA_TEST_DATA "/", "missing.xls"); }));
    // A folder of blanks counts as none, so only the bare name is reported.
    EXPECT_EQ("Can't find the file \"missing.xls\"", ErrorOf([] { LocateFile(" ", "missing.xls"); }));
}

TEST(XlsMessages, DatesAndTimesInText)
{
    struct Case {
        const char* text;
        bool ok;
        bool hasDate;
        bool hasTime;
        const char* format;
    };
    // Numbers that merely resemble dates or times, such as 12.30 or 2011, must stay numbers, and
    // an hour without minutes is not taken as a time.
    const Case cases[] = {
        {"12.30", false, false, false, ""},
        {"1.2.3", false, false, false, ""},
        {"3/4/2011", true, true, false, "m/d/yyyy"},
        {"10:15", true, false, true, "h:nn AM/PM"},
        {"3/4/2011 10:15", true, true, true, "m/d/yyyy h:nn AM/PM"},
        {"hello", false, false, false, ""},
        {"Item 2011", false, false, false, ""},
        {"2011", false, false, false, ""},
        {"10 PM", false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -1;
        std::string format;
        // Both flags start true so that the rejected texts prove they are reset.
        bool hasTime = true;
        bool hasDate = true;
        EXPECT_EQ(c.ok, TryTextToDateTime(c.text, value, format, nullptr, "", "", hasTime, hasDate));
        EXPECT_EQ(c.hasDate, hasDate);
        EXPECT_EQ(c.hasTime, hasTime);
        EXPECT_EQ(c.format, format);
        if (!c.ok) { EXPECT_EQ(0, value); }
    }
    double value = 0;
    std::string format;
    bool hasTime = false;
    bool hasDate = false;
    ASSERT_TRUE(TryTextToDateTime("3/4/2011", value, format, nullptr, "", "", hasTime, hasDate));
    // The month comes first: 1 January 2011 is day 40544, and 31 + 28 + 3 days later is 4 March,
    // day 40606.
    EXPECT_EQ(40606, value);

    // Day 0 depends on the date system: 1 January 1904 in one, 30 December 1899 in the other.
    EXPECT_EQ("1/1/1904", FormatDateTime1904("m/d/yyyy", true, InvariantFormatSettings(), 0));
    EXPECT_EQ("12/30/1899", FormatDateTime1904Default("m/d/yyyy", false, 0));
    EXPECT_EQ("hh:mm AM/PM \"ampm\"", ReplaceUnquoted(std::string_view("hh:mm ampm \"ampm\""), "AMPM", "AM/PM"));
}
