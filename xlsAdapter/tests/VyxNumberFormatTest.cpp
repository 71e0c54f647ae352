// Number format rendering: a table of values and formats with the text and
// colour they show, the date and time detection, and the texts LibreOffice
// shows for conditions, currency and locale tags and text placeholders.
#include "xlsAdapter/qorUVyxNumberFormat.h"

#include "platform/rtl/DateTime.h"
#include "xlsAdapter/qorUVyxMessages.h"
#include "xlsAdapter/tests/XlsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TCase {
    const char* Name;
    Variant Value;
    const char* Format;
    std::string Shown;
    int Color = -1; // -1: the colour stays as it was
};

} // namespace

TEST(VyxNumberFormat, ValuesShowAsTheirFormatsSay)
{
    const std::string point(1, LocaleFormatSettings().DecimalSeparator);
    const TCase cases[] = {
        {"thousands and decimals", Variant(1234.5), "#,##0.00", "1,234.50"},
        {"percent", Variant(0.25), "0%", "25%"},
        {"scientific", Variant(12345.0), "0.00E+00", "1.23E+04"},
        {"negative in brackets", Variant(-5.0), "0;(0)", "(5)"},
        {"one section keeps the minus", Variant(-5.0), "0", "-5"},
        {"zero section text", Variant(0.0), "0;-0;\"zero\"", "zero"},
        {"red positive", Variant(5.0), "[Red]0;[Blue]-0", "5", 0x0000FF},
        {"colour names in any case", Variant(-5.0), "[RED]0;[BLUE]-0", "-5", 0xFF0000},
        {"blue negative writes its own minus", Variant(-5.0), "[Red]0;[Blue]-0", "-5", 0xFF0000},
        {"condition chooses the second section", Variant(12.5), "[<10]0;0.00", "12.50"},
        {"condition bracket shows nothing", Variant(5.0), "[<10]0.00", "5.00"},
        {"elapsed hours", Variant(1.5), "[h]:mm", "36:00"},
        {"elapsed minutes", Variant(1.5), "[mm]:ss", "2160:00"},
        {"elapsed hours alone", Variant(1.5), "[h]", "36"},
        {"minutes after hours", Variant(0.75), "h:mm", "18:00"},
        {"month alone", Variant(45000.0), "mm", "03"},
        // 0.000123 days is 10.6272 seconds.
        {"minutes before seconds", Variant(0.000123), "mm:ss", "00:11"},
        {"minutes and tenths of a second", Variant(0.000123), "mm:ss.0", "00:10" + point + "6"},
        {"built-in minutes and tenths of a second", Variant(0.000123), "mm:ss,0", "00:10" + point + "6"},
        {"hundredths of a second", Variant(0.000123), "ss.00", "10" + point + "63"},
        {"thousandths of a second", Variant(0.000123), "ss.000", "10" + point + "627"},
        {"hours to hundredths of a second", Variant(0.0423), "h:mm:ss.00", "1:00:54" + point + "72"},
        {"elapsed seconds to hundredths", Variant(0.000123), "[ss].00", "10" + point + "63"},
        {"elapsed minutes to tenths of a second", Variant(0.000123), "[mm]:ss.0", "00:10" + point + "6"},
        {"seconds rounded up", Variant(0.5208449), "hh:mm:ss", "12:30:01"},
        {"seconds rounded up to the hour", Variant(0.49999999), "hh:mm:ss", "12:00:00"},
        {"rounding carries into the next day", Variant(45000 + 86399.6 / 86400), "yyyy-mm-dd hh:mm:ss",
         "2023-03-16 00:00:00"},
        {"tenths rounded up to the next second", Variant(59.96 / 86400), "mm:ss.0", "01:00" + point + "0"},
        {"elapsed hours rounded up", Variant(1.5 - 0.4 / 86400), "[h]:mm:ss", "36:00:00"},
        {"date", Variant(45000.0), "dd/mm/yyyy", "15/03/2023"},
        {"negative date value", Variant::FromDate(-1.0), "dd/mm/yyyy", "###################"},
        // A day before day 0 counts whole days down from it and its time up from the day's start,
        // as other spreadsheets show it.
        {"negative number as a date", Variant(-1.0), "yyyy", "1899"},
        {"negative number as a date with its time", Variant(-1.5), "dd/mm/yyyy hh:mm", "28/12/1899 12:00"},
        {"day before the first of the calendar's", Variant(-693593.0), "yyyy-mm-dd", "0001-01-01"},
        {"time of a day before day 0", Variant(-0.25), "yyyy-mm-dd hh:mm", "1899-12-29 18:00"},
        // A value shown as no day shows "##" for each date or time part, a count of hours too,
        // and no sign: never as a number half shown. Days past 9999-12-31 show as dates, but not
        // beside a count of elapsed time, as LibreOffice shows them.
        {"day before the calendar", Variant(-693593.5), "yyyy", "##"},
        {"day past 9999 in elapsed hours", Variant(2958466.0), "[h]:mm", "####"},
        {"a count of seconds alone is no date", Variant(2958466.0), "[ss]", "255611462400"},
        {"day past 9999 with its time", Variant(2958466.5), "yyyy-mm-dd hh:mm:ss", "10000-01-01 12:00:00"},
        {"day past the last shown", Variant(11274307.0), "yyyy-mm-dd hh:mm", "##-##-##"},
        {"negative elapsed hours keep their sign", Variant(-1.5), "[h]:mm", "-36:00"},
        {"text through the fourth section", Variant("abc"), "0;0;0;\"pre \"@", "pre abc"},
        {"text with a number format", Variant("abc"), "0.00", "abc"},
        {"boolean", Variant(true), "0.00", "TRUE"},
        {"general", Variant(2.5), "General", "2.5"},
        {"currency tag", Variant(3.0), "[$€-407]0.00", "€3.00"},
        {"currency tag without a locale shows its text once", Variant(3.0), "[$€]0.00", "€3.00"},
        {"one section shows the minus before the currency", Variant(-20.0), "[$€-407]#,##0.00", "-€20.00"},
        {"one section shows the minus before a quoted text", Variant(-2.5), "\"€\"0.00", "-€2.50"},
        {"currency tag in a text section", Variant("abc"), "[$€-407]@", "€abc"},
        {"locale tag alone", Variant(0.5), "[$-409]h:mm AM/PM", "12:00 PM"},
        {"evening hour on a 12-hour clock", Variant(20.25 / 24), "h:mm AM/PM", "8:15 PM"},
        {"hour after midnight on a 12-hour clock", Variant(5.0 / 1440), "h:mm AM/PM", "12:05 AM"},
        {"seconds on a 12-hour clock", Variant((13 * 3600 + 2 * 60 + 3) / 86400.0), "h:mm:ss AM/PM", "1:02:03 PM"},
        {"date and 12-hour time", Variant(45000.875), "yyyy-mm-dd h:mm AM/PM", "2023-03-15 9:00 PM"},
        {"day and month name apart", Variant(45000.0), "dd mmm yyyy", "15 Mar 2023"},
        {"24-hour clock with a text after it", Variant(0.75), "h:mm \"h\"", "18:00 h"},
        {"condition on the first of three sections", Variant(150.0), "[>100]0.0;[<0]-0;0", "150.0"},
        {"condition on the second of three sections", Variant(-2.0), "[>100]0.0;[<0]-0;0", "-2"},
        {"value no condition takes", Variant(50.0), "[>100]0.0;[<0]-0;0", "50"},
        // LibreOffice shows "3": it drops the sign of every value the
        // second of two sections takes.
        {"negative against a positive condition", Variant(-3.0), "[>100]0.0;0", "-3"},
        {"text placeholder between literals", Variant("abc"), "\"<\"@\">\"", "<abc>"},
        {"literal and padding", Variant(7.0), "_(0_)", " 7 "},
        {"quoted unit", Variant(2.0), "0\" kg\"", "2 kg"},
        {"no section for negatives", Variant(-1.0), "[>0]0", "###################"},
    };
    for (const TCase& c : cases) {
        int color = -1;
        EXPECT_EQ(ApplyNumberFormat(c.Value, c.Format, false, nullptr, color), c.Shown) << c.Name;
        EXPECT_EQ(color, c.Color) << c.Name;
    }
}

TEST(VyxNumberFormat, DatesAndTimesAreDetected)
{
    bool hasDate = false;
    bool hasTime = false;
    EXPECT_TRUE(NumberFormatHasDateTime("dd/mm/yyyy hh:mm", hasDate, hasTime));
    EXPECT_TRUE(hasDate && hasTime);
    EXPECT_FALSE(NumberFormatHasDateTime("0.00", hasDate, hasTime));
    EXPECT_TRUE(NumberFormatHasDateTime("[$-F800]", hasDate, hasTime));
    EXPECT_TRUE(hasDate);
    EXPECT_FALSE(hasTime);
    int color = 0;
    EXPECT_EQ(ApplyNumberFormat(Variant(1.0), "yyyy", true, nullptr, color), "1904");
}

// A date of three numbers, the look most date cells of a sheet have, shows as the walk of
// its runs shows it, for every day, separator and date system, and so does the general
// format; values and formats a step away from them show as before.
TEST(VyxNumberFormat, NumericDatesAndTheGeneralFormatShowAsTheirRunsDo)
{
    // A "/" shows the locale's date separator.
    const auto withSeparator = [](std::string Text) {
        std::replace(Text.begin(), Text.end(), '/', LocaleFormatSettings().DateSeparator);
        return Text;
    };
    struct TDateCase {
        Variant Value;
        const char* Format;
        bool Dates1904;
        const char* Shown;
    };
    const TDateCase cases[] = {
        {Variant(45322.0), "yyyy-mm-dd", false, "2024-01-31"},
        {Variant(45322), "yyyy-mm-dd", false, "2024-01-31"},
        {Variant::FromDate(45322.0), "yyyy-mm-dd", false, "2024-01-31"},
        {Variant(0.0), "yyyy-mm-dd", false, "1899-12-30"},
        {Variant(45322.75), "yyyy-mm-dd", false, "2024-01-31"},
        {Variant(45322.9999999999), "yyyy-mm-dd", false, "2024-02-01"},
        {Variant(45322.0), "yyyy-mm-dd", true, "2028-02-01"},
        {Variant(60.0), "d/m/yy", false, "28/2/00"},
        {Variant(61.0), "m/d/yyyy", false, "3/1/1900"},
        {Variant(45000.0), "dd\\.mm\\.yyyy", false, "15.03.2023"},
        {Variant(45000.0), "yy-m-d", false, "23-3-15"},
        {Variant(2958464.0), "yyyy-mm-dd", false, "9999-12-30"},
        {Variant(2958465.0), "yyyy-mm-dd", false, "9999-12-31"},
        {Variant(2958466.0), "yyyy-mm-dd", false, "10000-01-01"},
        {Variant(-1.0), "yyyy-mm-dd", false, "1899-12-29"},
        {Variant(-5.0), "dd/mm/yyyy", false, "25/12/1899"},
        {Variant(-63714.0), "yyyy-mm-dd", false, "1725-07-21"},
        {Variant::FromDate(-1.0), "yyyy-mm-dd", false, "###################"},
        {Variant(45322.0), "YYYY-MM-DD", false, "2024-01-31"},
        {Variant(45322.0), "yyy-mm-dd", false, "2024-01-31"},
        {Variant(45322.0), "yyyy-mm-dd-dd", false, "2024-01-31-31"},
        {Variant(45322.0), "dd.mm.yyyy", false, "31.01.2024"},
        {Variant(45322.0), "yyyy-mm", false, "2024-01"},
        {Variant(45322.0), "mm-dd-mm", false, "01-31-01"},
        {Variant(2.5), "general", false, "2.5"},
        {Variant(-7), "GENERAL", false, "-7"},
        {Variant::FromDate(-1.0), "General", false, "###################"},
        {Variant("text"), "General", false, "text"},
    };
    for (const TDateCase& c : cases) {
        int color = -1;
        EXPECT_EQ(ApplyNumberFormat(c.Value, c.Format, c.Dates1904, nullptr, color), withSeparator(c.Shown))
            << c.Format << " " << c.Value.AsString();
        EXPECT_EQ(color, -1);
    }
    bool hasDate = false, hasTime = true;
    EXPECT_TRUE(NumberFormatHasDateTime("yyyy-mm-dd", hasDate, hasTime));
    EXPECT_TRUE(hasDate && !hasTime);
    EXPECT_FALSE(NumberFormatHasDateTime("General", hasDate, hasTime));
}

namespace {

struct TPeerRow {
    Variant Value;
    const char* Format;
};

// The text LibreOffice shows for each row: a workbook of one cell a row, converted to CSV.
std::vector<std::string> ShownByLibreOffice(const std::vector<TPeerRow>& Rows)
{
    xlstest::TempFolder dir;
    TXLSFile file(nullptr);
    file.Connect();
    file.NewFile(1);
    file.AllowOverwritingFiles = true;
    file.SetActiveSheet(1);
    file.SetActiveSheetName("Formats");
    int row = 1;
    for (const TPeerRow& r : Rows) {
        TVyxFormat format = file.GetFormatList(15);
        format.Format = r.Format;
        file.SetCellValueX(row++, 1, TXlsCellValue{r.Value, file.AddFormat(format), false});
    }
    file.Save(false, dir / "formats.xls", nullptr, nullptr, nullptr);

    std::string log;
    EXPECT_EQ(0, xlstest::RunCommand("cd " + dir.Path() + " && " + testsupport::LibreOffice(dir.Path()) +
                                         " --convert-to 'csv:Text - txt - csv (StarCalc):9,34,76,1,,1033,false,true,"
                                         "true,false,false' formats.xls",
                                     &log))
        << log;
    std::istringstream csv(testsupport::ReadFile(dir / "formats.csv"));
    std::vector<std::string> shown;
    for (std::string line; std::getline(csv, line);)
        shown.push_back(line);
    shown.resize(Rows.size());
    return shown;
}

} // namespace

TEST(VyxNumberFormat, ConditionsTagsAndTextShowAsLibreOfficeShowsThem)
{
    REQUIRE_PEER("libreoffice");
    const std::vector<TPeerRow> rows = {
        {Variant(150.0), "[>100]0.0;0"},
        {Variant(50.0), "[>100]0.0;0"},
        {Variant(-2.0), "[>100]0.0;[<0]-0;0"},
        {Variant(12.5), "[<10]0;0.00"},
        {Variant(3.0), "[$€-407]0.00"},
        {Variant(1234.5), "[$€-407]#,##0.00"},
        {Variant(-20.0), "[$€-407]#,##0.00"},
        {Variant(-2.5), "\"€\"0.00"},
        {Variant(-7.0), "[$$-409]#,##0.00;[$$-409]-#,##0.00"},
        {Variant(0.5), "[$-409]h:mm AM/PM"},
        {Variant("abc"), "\"pre \"@"},
        {Variant("abc"), "@\" post\""},
        {Variant("abc"), "0;0;0;\"<\"@\">\""},
        {Variant("abc"), "0.00"},
    };
    const std::vector<std::string> shown = ShownByLibreOffice(rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int color = 0;
        EXPECT_EQ(ApplyNumberFormat(rows[i].Value, rows[i].Format, false, nullptr, color), shown[i]) << rows[i].Format;
    }
}

// Days past 9999-12-31 show as LibreOffice shows them, up to the last day it shows (32767-12-31):
// their years, months, days and weekdays, and their times and elapsed hours.
TEST(VyxNumberFormat, DaysPastYear9999ShowAsLibreOfficeShowsThem)
{
    REQUIRE_PEER("libreoffice");
    const std::vector<TPeerRow> rows = {
        {Variant(2958465.0), "yyyy-mm-dd"},
        {Variant(2958465.75), "yyyy-mm-dd hh:mm"},
        {Variant(2958466.0), "yyyy-mm-dd"},
        {Variant(2958466.5), "yyyy-mm-dd hh:mm:ss"},
        {Variant(2958466.0), "yy-mm-dd"},
        {Variant(3000000.0), "dddd d mmmm yyyy"},
        {Variant(3000000.25), "dd/mm/yyyy h:mm AM/PM"},
        {Variant(10000000.0), "yyyy-mm-dd"},
        {Variant(11274306.0), "yyyy-mm-dd"},
    };
    const std::vector<std::string> shown = ShownByLibreOffice(rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int color = 0;
        EXPECT_EQ(ApplyNumberFormat(rows[i].Value, rows[i].Format, false, nullptr, color), shown[i])
            << rows[i].Value.AsDouble() << " " << rows[i].Format;
    }
}

namespace {

struct TFractionRow {
    double Value;
    const char* Format;
    const char* Shown;
};

// Fractions as a spreadsheet shows them: the whole part where the format has one, then the
// closest fraction the denominator's digits allow (or the fixed denominator's numerator),
// numerator and denominator aligned by their "?"; a whole number leaves the fraction blank.
const TFractionRow FractionRows[] = {
    {12.5, "# ?/?", "12 1/2"},
    {3.25, "# ?/?", "3 1/4"},
    {0.75, "?/?", "3/4"},
    {0.333, "?/?", "1/3"},
    {12.5, "?/?", "25/2"},
    {12.0, "# ?/?", "12    "},
    {0.0, "# ?/?", "0    "},
    {0.5, "# ?/?", " 1/2"},
    {0.5, "0 ?/?", "0 1/2"},
    {0.99, "# ?/?", "1    "},
    {-12.5, "# ?/?", "-12 1/2"},
    {-0.75, "# ?/?", "- 3/4"},
    {-0.75, "?/?", "-3/4"},
    {-0.001, "# ?/?", "0    "},
    {-0.5, "# ?/?;-# ?/?", "- 1/2"},
    {0.75, R"(# ??/??)", "  3/4 "},
    {0.99, R"(# ??/??)", " 98/99"},
    {0.0, R"(??/??)", " 0/1 "},
    {1234.5678, R"(??/??)", "100000/81"},
    {0.333, R"(# ???/???)", " 332/997"},
    {0.001, R"(# ???/???)", "   1/999"},
    {3.14159265, R"(# ???/???)", "3  16/113"},
    {12.5, "# ?/8", "12 4/8"},
    {0.333, "# ?/8", " 3/8"},
    {12.0, "# ?/8", "12   "},
    {0.75, R"(0 ??/16)", "0 12/16"},
    {0.001, R"(0 ??/16)", "0    "},
    {1234.5678, "?/100", "123457/100"},
    {12345.5, "#,##0 ?/?", "12,345 1/2"},
    {0.25, "\"x\"# ?/? \"u\"", "x 1/4 u"},
    {0.75, "#\\ ?/?", " 3/4"},
};

} // namespace

TEST(VyxNumberFormat, FractionsShowTheClosestFractionTheirPlaceholdersAllow)
{
    for (const TFractionRow& r : FractionRows) {
        int color = -1;
        EXPECT_EQ(ApplyNumberFormat(Variant(r.Value), r.Format, false, nullptr, color), r.Shown)
            << r.Value << " in " << r.Format;
    }
}

TEST(VyxNumberFormat, FractionsShowAsLibreOfficeShowsThem)
{
    REQUIRE_PEER("libreoffice");
    std::vector<TPeerRow> rows;
    for (const TFractionRow& r : FractionRows)
        rows.push_back({Variant(r.Value), r.Format});
    const std::vector<std::string> shown = ShownByLibreOffice(rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int color = 0;
        EXPECT_EQ(ApplyNumberFormat(rows[i].Value, rows[i].Format, false, nullptr, color), shown[i])
            << FractionRows[i].Value << " in " << rows[i].Format;
    }
}

namespace {

struct TMoneyRow {
    double Value;
    const char* Format;
    const char* Shown;
};

// Currency and padding as LibreOffice writes them into a workbook: an escaped character is the
// whole character however many bytes it takes, a currency tag shows its symbol, "_x" blanks as
// wide as x, "*x" (a fill to the cell's width) nothing in a text, and a "?" a blank where no
// digit of the value stands.
const TMoneyRow MoneyRows[] = {
    {1234.5, "\\€#,##0.00", "€1,234.50"},
    {-1234.5, "\\€#,##0.00", "-€1,234.50"},
    {1234.5, "[$€-407]\\ #,##0.00;[RED]\\-[$€-407]\\ #,##0.00", "€ 1,234.50"},
    {-1234.5, "[$€-407]\\ #,##0.00;[RED]\\-[$€-407]\\ #,##0.00", "-€ 1,234.50"},
    {1234.5, "#,##0.00\" €\"", "1,234.50 €"},
    {1234.5, "#,##0.00 €", "1,234.50 €"},
    {3.0, "£0.00", "£3.00"},
    {1234.5, "#,##0.00\\ [$€-407]", "1,234.50 €"},
    {1234.5, "[$€-2]\\ #,##0.00", "€ 1,234.50"},
    {1234.5, "#,##0.00\\ [$EUR]", "1,234.50 EUR"},
    {-1234.5, "[$$-409]#,##0.00", "-$1,234.50"},
    {1234.5, "_-* #,##0.00\\ [$€-407]_-;\\-* #,##0.00\\ [$€-407]_-;_-* \\-??\\ [$€-407]_-;_-@_-", " 1,234.50 € "},
    {-1234.5, "_-* #,##0.00\\ [$€-407]_-;\\-* #,##0.00\\ [$€-407]_-;_-* \\-??\\ [$€-407]_-;_-@_-", "-1,234.50 € "},
    {0.0, "_-* #,##0.00\\ [$€-407]_-;\\-* #,##0.00\\ [$€-407]_-;_-* \\-??\\ [$€-407]_-;_-@_-", " -   € "},
    {12.345, "0.00\\ %", "1234.50 %"},
    {1234.5, "* #,##0.00", "1,234.50"},
    {1234.5, "0*x", "1235"},
    {5.0, "*€0", "5"},
    {2.0, "0_€", "2  "},
    {2.0, "0_W", "2   "},
    {2.0, "??", " 2"},
    {1234.0, "??", "1234"},
    {2.0, "0.0?", "2.0 "},
    {2.25, "0.0?", "2.25"},
    {-2.0, "??;-??", "- 2"},
    {2.0, "0\\£", "2£"},
    {0.5, "h:mm\\€", "12:00€"},
};

} // namespace

TEST(VyxNumberFormat, CurrencyAndPaddingShowAsWritten)
{
    for (const TMoneyRow& r : MoneyRows) {
        int color = -1;
        EXPECT_EQ(ApplyNumberFormat(Variant(r.Value), r.Format, false, nullptr, color), r.Shown)
            << r.Value << " in " << r.Format;
    }
}

TEST(VyxNumberFormat, CurrencyAndPaddingShowAsLibreOfficeShowsThem)
{
    REQUIRE_PEER("libreoffice");
    std::vector<TPeerRow> rows;
    for (const TMoneyRow& r : MoneyRows)
        rows.push_back({Variant(r.Value), r.Format});
    const std::vector<std::string> shown = ShownByLibreOffice(rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int color = 0;
        EXPECT_EQ(ApplyNumberFormat(rows[i].Value, rows[i].Format, false, nullptr, color), shown[i])
            << MoneyRows[i].Value << " in " << rows[i].Format;
    }
}

// Format codes are read in any case, as other programs write them: a date or time
// format in capitals shows and reads as the same format in small letters, "M" after
// an hour meaning minutes.
TEST(VyxNumberFormat, FormatCodesAreReadInAnyCase)
{
    const TFormatSettings& locale = LocaleFormatSettings();
    const std::string sep(1, locale.DateSeparator);
    const std::string dec = locale.ShortMonthNames[11];
    const std::string december = locale.LongMonthNames[11];
    struct TCaseRow {
        const char* Upper;
        const char* Lower;
        std::string Shown;
        bool HasDate;
        bool HasTime;
    };
    const double value = 46370.4375; // 14 December 2026, 10:30
    const TCaseRow rows[] = {
        {"D-MMM-YY", "d-mmm-yy", "14-" + dec + "-26", true, false},
        {"DD/MM/YYYY", "dd/mm/yyyy", "14" + sep + "12" + sep + "2026", true, false},
        {"MMMM D, YYYY", "mmmm d, yyyy", december + " 14, 2026", true, false},
        {"YYYY-MM-DD HH:MM", "yyyy-mm-dd hh:mm", "2026-12-14 10:30", true, true},
        {"H:MM AM/PM", "h:mm am/pm", "", false, true},
        {"[H]:MM:SS", "[h]:mm:ss", "1112890:30:00", false, true},
        {"HH:MM", "hh:mm", "10:30", false, true},
        {"MM:SS", "mm:ss", "30:00", false, true},
        {"MM", "mm", "12", true, false},
        {"YYYY-MM", "yyyy-mm", "2026-12", true, false},
    };
    for (const TCaseRow& r : rows) {
        int color = -1;
        const std::string upper = ApplyNumberFormat(Variant(value), r.Upper, false, nullptr, color);
        EXPECT_EQ(upper, ApplyNumberFormat(Variant(value), r.Lower, false, nullptr, color)) << r.Upper;
        if (!r.Shown.empty()) {
            EXPECT_EQ(upper, r.Shown) << r.Upper;
        }
        bool hasDate = !r.HasDate, hasTime = !r.HasTime;
        EXPECT_TRUE(NumberFormatHasDateTime(r.Upper, hasDate, hasTime)) << r.Upper;
        EXPECT_EQ(hasDate, r.HasDate) << r.Upper;
        EXPECT_EQ(hasTime, r.HasTime) << r.Upper;
    }
}

// A text shows as it is under the general format and under sections for numbers only; an
// at sign, a colour tag or a fourth section decides otherwise, wherever it stands.
TEST(VyxNumberFormat, TextsShowAsTheirFormatsSay)
{
    const TCase cases[] = {
        {"empty text, general", Variant(""), "General", ""},
        {"one character", Variant("a"), "General", "a"},
        {"at sign in the text", Variant("a@b"), "General", "a@b"},
        {"quotes in the text", Variant("say \"hi\""), "General", "say \"hi\""},
        {"general in small letters", Variant("text"), "general", "text"},
        {"general in capitals", Variant("text"), "GENERAL", "text"},
        {"general twice", Variant("text"), "General;General", "text"},
        {"three number sections", Variant("abc"), "0.00;-0.00;0", "abc"},
        {"three empty sections", Variant("abc"), ";;", "abc"},
        {"quoted number sections", Variant("abc"), "\"x\";\"y\"", "abc"},
        {"escaped section marks", Variant("abc"), "0\\;0\\;0\\;0", "abc"},
        {"four empty sections hide it", Variant("abc"), ";;;", ""},
        {"fourth section general", Variant("abc"), "General;General;General;General", "abc"},
        {"fourth section at sign", Variant("abc"), "0;0;0;@", "abc"},
        {"fourth section of literals", Variant("abc"), "0;0;0;\"n/a\"", "n/a"},
        {"at sign alone", Variant("abc"), "@", "abc"},
        {"quoted at sign is a literal", Variant("abc"), "\"@\"", "@"},
        {"escaped section marks before an at sign", Variant("abc"), "0\\;0\\;0\\;@", "abc"},
        {"at sign in quotes of a number section", Variant("abc"), "0\" @\"", "abc"},
        {"colour of a general section", Variant("abc"), "[Red]General", "abc", 0x0000FF},
        {"colour alone", Variant("abc"), "[Blue]", "abc", 0xFF0000},
        {"colour of a number section", Variant("abc"), "[Red]0.00", "abc"},
        {"condition bracket", Variant("abc"), "[>0]0;0", "abc"},
        {"colour of an at sign", Variant("abc"), "[Green]@", "abc", 0x008000},
    };
    for (const TCase& c : cases) {
        int color = -1;
        EXPECT_EQ(ApplyNumberFormat(c.Value, c.Format, false, nullptr, color), c.Shown) << c.Name;
        EXPECT_EQ(color, c.Color) << c.Name;
    }
}
