// The quick readers of plain dates and decimals against the general readers
// they stand in for: whatever the quick reader takes, the general one reads
// to the same value, and the sort keys come out the same either way.
#include "grid/model/SortKey.h"

#include "grid/util/tests/LocaleScope.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

using grid::test::LocaleScope;

namespace {

// Bit for bit, so that 0 and -0 or two neighbouring doubles are told apart.
std::uint64_t Bits(double Value) { return std::bit_cast<std::uint64_t>(Value); }

TEST(SortKey, PlainShortDatesReadAsTheGeneralReaderReadsThem)
{
    const char* const texts[] = {
        "05/11/2024", "5/1/2024",   "31/12/1999", "29/02/2024", "29/02/2023", "31/04/2011", "00/01/2024",
        "1/13/2024",  "12/31/2011", "01/01/0001", "1/1/999",    "1/1/10000",  "01/01/24",   "1/1/7",
        "2024/11/05", "0005/11/20", " 05/11/2024", "05/11/2024 ", "05/11/2024 10:30", "05-11-2024", "05/11/2024/",
        "05/11",      "/11/2024",   "05//2024",   "05/11/",     "x5/11/2024", "05/11/2O24", "",
        "00012/1/2024", "5/1/-2024", "\xEF\xBC\x95/1/2024",
    };
    const LocaleScope dayFirst('.', ',', '/', ':', "dd/mm/yyyy");
    for (const char* format : {"dd/mm/yyyy", "m/d/yyyy", "yyyy/mm/dd", "YYYY-MM-DD"}) {
        FormatSettings().ShortDateFormat = format;
        for (const char* text : texts) {
            SCOPED_TRACE(testing::Message() << format << " '" << text << "'");
            TDateTime general = 0;
            const bool generalRead = TryStrToDateTime(text, general);
            double quick = -1;
            if (grid::ReadPlainShortDate(text, quick)) {
                EXPECT_TRUE(generalRead);
                EXPECT_EQ(Bits(quick), Bits(general));
            }
            EXPECT_EQ(Bits(grid::ReadSortDateTime(text)), Bits(generalRead ? general : 0.0));
        }
    }
    // The date separator may be any character but a digit or a blank.
    FormatSettings().ShortDateFormat = "dd.mm.yyyy";
    FormatSettings().DateSeparator = '.';
    double value = 0;
    EXPECT_TRUE(grid::ReadPlainShortDate("24.12.2024", value));
    EXPECT_EQ(value, EncodeDate(2024, 12, 24));
    EXPECT_FALSE(grid::ReadPlainShortDate("24/12/2024", value));
}

TEST(SortKey, PlainDecimalsReadAsTheGeneralReaderReadsThem)
{
    const char* const texts[] = {
        "0",        "-0",        "7",         "12345.67",           "-3.25",            "0.1",
        "0.3",      "99999.99",  "00012.50",  "123456789012345",    "1234567890123456", "9007199254740993",
        "0.000000000000001",     "0.0000000000000001",  "1.7976931348623157", "123456789.123456789",
        "4.35",     "1.", ".5",  "+1",        "1e3",                "1,000.5",          "--1",
        "1.2.3",    "",          "-",         " 1",                 "1 ",               "0x10",
        "999999999999999",       "9999999999999999",    "99999999999999.9",   "0.99999999999999",
        "000000000000000001",    "-0.0",      "1.0e5",  "1.5x",      "1..5",  "-.5",   "- 1",  "1-",
        "\xD9\xA1",             "1.5\xC2\xA0",        "2.2250738585072014", "0.30000000000000004",
    };
    const LocaleScope plain('.', ',', '/', ':', "dd/mm/yyyy");
    for (const char* text : texts) {
        SCOPED_TRACE(testing::Message() << "'" << text << "'");
        double general = 0;
        const bool generalRead = TryStrToFloat(text, general, InvariantFormatSettings());
        double quick = -1;
        if (grid::ReadPlainDecimal(text, quick)) {
            EXPECT_TRUE(generalRead);
            EXPECT_EQ(Bits(quick), Bits(general));
        }
    }
    // Plain decimals of every length up to the exact limit and past it, both
    // signs, with and without a fraction: each taken, to the bits the
    // general reader gives.
    std::mt19937_64 random(7);
    for (int length = 1; length <= 20; ++length)
        for (int sample = 0; sample < 200; ++sample) {
            std::string text = random() % 2 ? "-" : "";
            const int point = static_cast<int>(random() % static_cast<unsigned>(length + 1));
            for (int k = 0; k < length; ++k) {
                if (k == point && k > 0) text += '.';
                text += static_cast<char>('0' + random() % 10);
            }
            SCOPED_TRACE(text);
            double general = 0;
            ASSERT_TRUE(TryStrToFloat(text, general, InvariantFormatSettings()));
            double quick = -1;
            ASSERT_TRUE(grid::ReadPlainDecimal(text, quick));
            EXPECT_EQ(Bits(quick), Bits(general));
        }
    // Another decimal separator leaves every text to the general reader.
    FormatSettings().DecimalSeparator = ',';
    double value = 0;
    EXPECT_FALSE(grid::ReadPlainDecimal("1.5", value));
}

TEST(SortKey, KeysViewTheirTextOnlyWhereTheStyleKeepsItUnchanged)
{
    const LocaleScope plain('.', ',', '/', ':', "dd/mm/yyyy");
    struct Case {
        TSortStyle Style;
        bool IgnoreCase;
        const char* Text;
        const char* KeyText;
        bool Viewed;
    };
    const Case cases[] = {
        {ssAlphabetic, false, "Abc", "Abc", true},
        {ssAlphaNoCase, false, "Abc", "ABC", false},
        {ssAlphaNoCase, false, "ABC 1", "ABC 1", true},
        {ssAutomatic, true, "abc", "ABC", false},
        {ssAutomatic, false, "abc", "abc", true},
        {ssAutomatic, false, "12.5", "", true},
        {ssHTML, false, "<b>x</b>", "x", false},
        {ssAlphaNumericNoCase, false, "x1", "X1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::string text = c.Text;
        std::string owned;
        const grid::TSortKeyRef key = grid::MakeSortKeyRef(c.Style, text, {c.IgnoreCase, {}, {}}, owned);
        EXPECT_EQ(key.Text, c.KeyText);
        if (!key.Text.empty()) {
            EXPECT_EQ(key.Text.data() == text.data(), c.Viewed);
        }
        const grid::TSortKey copy = grid::MakeSortKey(c.Style, text, {c.IgnoreCase, {}, {}});
        EXPECT_EQ(grid::CompareSortKeys(grid::RefOf(copy), key), 0);
    }
}

// A date separator that no number may hold lets the automatic style skip the
// number readers for a text holding it; with any other separator, or a
// currency that holds it, they must still be tried.
TEST(SortKey, TextsHoldingTheDateSeparatorKeyAsTheNumberReadersWouldHaveThem)
{
    struct Locale {
        char Decimal;
        char Thousand;
        char Date;
        const char* Currency;
        bool EndsNumbers;
        // A number there with the separator where a short date has it.
        const char* Number;
    };
    const Locale locales[] = {
        {'.', ',', '/', "$", true, nullptr},           {',', '.', '/', "\u20AC", true, nullptr},
        {',', '.', '.', "\u20AC", false, "1.234,5"},   {'.', ',', '-', "$", false, "1e-5"},
        {'.', ',', ',', "$", false, "1,234"},          {'.', ',', '/', "S/", false, "S/12"},
        {'.', '\'', '\'', "CHF", false, "1'234"},      {',', ' ', ' ', "kr", false, "1 234"},
        {'.', ',', 'e', "$", false, "1e5"},
    };
    const char* const texts[] = {
        "05/11/2024", "5/1/24",    "1/2",     "12/5",     "1/5%",     "$1/2",      "(1/2)",     "S/12",
        "S/ 1,5",     "1.5",       "1,5",     "12.5",     "12,5",     "1.234,5",   "12.11.2024", "12-11-2024",
        "1-5",        "1e-5",       "1e5",     "12e5",     "1'234",    "1 234",     "12 5",       "1''5",
        "12/",        "1/",        "/1",      "\u20AC1/2", "1/2 \u20AC", "1,234/5",  "1 /2",       "10:30",
        "ab/cd",      "\xC2\xBD/1", "1\xC2\xA0/2", "01/01/0001",
    };
    for (const Locale& l : locales) {
        const LocaleScope scope(l.Decimal, l.Thousand, l.Date, ':', "dd/mm/yyyy");
        FormatSettings().CurrencyString = l.Currency;
        const grid::TSortLocale quick;
        EXPECT_EQ(quick.DateSeparatorEndsNumbers, l.EndsNumbers) << l.Date << " " << l.Currency;
        grid::TSortLocale full = quick;
        full.DateSeparatorEndsNumbers = false;
        if (l.Number) {
            grid::TSortKeyOptions options;
            options.Locale = &full;
            EXPECT_EQ(grid::MakeSortKey(ssAutomatic, l.Number, options).Rank, grid::akNumber) << l.Number;
        }
        for (const bool decimalComma : {false, true})
            for (const char* text : texts) {
                SCOPED_TRACE(testing::Message() << "'" << l.Date << "' " << l.Currency << " '" << text << "'"
                                                << (decimalComma ? " decimal commas" : ""));
                grid::TSortKeyOptions options;
                options.Writing.DecimalComma = decimalComma;
                options.Locale = &quick;
                const grid::TSortKey quickKey = grid::MakeSortKey(ssAutomatic, text, options);
                options.Locale = &full;
                const grid::TSortKey fullKey = grid::MakeSortKey(ssAutomatic, text, options);
                EXPECT_EQ(quickKey.Rank, fullKey.Rank);
                EXPECT_EQ(Bits(quickKey.Number), Bits(fullKey.Number));
                EXPECT_EQ(quickKey.Text, fullKey.Text);
            }
    }
}

// A grid of columns given top down; a column shorter than another holds empty cells below.
grid::TColumnDates DatesOfFirstColumn(const std::vector<std::vector<std::string>>& Columns)
{
    std::size_t rows = 0;
    for (const auto& column : Columns) rows = std::max(rows, column.size());
    return grid::ColumnDates({static_cast<int>(Columns.size()), 0, static_cast<int>(rows) - 1,
                              [&Columns](int Col, int Row, std::string&) -> std::string_view {
                                  const auto& column = Columns[static_cast<std::size_t>(Col)];
                                  return static_cast<std::size_t>(Row) < column.size()
                                             ? std::string_view(column[static_cast<std::size_t>(Row)])
                                             : std::string_view();
                              }},
                             0);
}

// The order of day and month a column's dates are read in, under month-first dates: a file comes
// from one place, so a column whose dates read alike either way (02/01/2025) takes the order the
// grid's other columns tell where they all tell the same; a column that tells its own order, or
// tells both, keeps what it tells.
TEST(SortKey, AColumnWhoseDatesTellNoOrderTakesTheOneTheOtherColumnsTell)
{
    const LocaleScope monthFirst('.', ',', '/', ':', "mm/dd/yyyy");
    struct Case {
        const char* Name;
        // The first column is the one read.
        std::vector<std::vector<std::string>> Columns;
        std::optional<TDateOrder> Order;
    };
    const Case cases[] = {
        {"beside a day-first column", {{"02/01/2025", "03/01/2025"}, {"26/12/2024", "03/01/2025"}}, TDateOrder::DMY},
        {"beside a day-first column told below its alike dates",
         {{"Paid", "02/01/2025"}, {"Due", "03/01/2025", "04/01/2025", "15/02/2025"}, {"Name", "a"}},
         TDateOrder::DMY},
        {"beside day-first columns and ones without dates",
         {{"02/01/2025"}, {"a", "1,5"}, {"26/12/2024"}, {"", "13/01/24"}}, TDateOrder::DMY},
        {"beside a month-first column", {{"02/01/2025"}, {"12/26/2024"}}, std::nullopt},
        {"beside columns that disagree", {{"02/01/2025"}, {"26/12/2024"}, {"12/26/2024"}}, std::nullopt},
        {"beside none that tells", {{"02/01/2025"}, {"a", "2.5"}, {"01/05/2027"}}, std::nullopt},
        {"alone", {{"02/01/2025", "01/05/2027"}}, std::nullopt},
        {"a month-first column beside a day-first one", {{"02/01/2025", "12/26/2024"}, {"26/12/2024"}}, std::nullopt},
        {"a day-first column beside a month-first one", {{"02/01/2025", "26/12/2024"}, {"12/26/2024"}},
         TDateOrder::DMY},
        {"a column of both orders beside a day-first one", {{"26/12/2024", "12/26/2024"}, {"26/12/2024"}},
         std::nullopt},
        {"a column without dates", {{"a", "3"}, {"26/12/2024"}}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DatesOfFirstColumn(c.Columns).Order, c.Order) << c.Name;
}

// A new date in an empty cell takes the form of the column's first date; texts that are no
// date are passed over, and a column without dates writes the locale's form. The same pass tells
// the column's order.
TEST(SortKey, AColumnsDatesAreYearFirstAsItsFirstDateIs)
{
    const LocaleScope monthFirst('.', ',', '/', ':', "m/d/yyyy");
    struct Case {
        std::vector<std::string> Column;
        bool YearFirst;
        std::optional<TDateOrder> Order;
    };
    const Case cases[] = {
        {{"", "Day", "2024-01-16", "3/5/2024"}, true, std::nullopt},
        {{"3/5/2024", "2024-01-16"}, false, std::nullopt},
        {{"2024-01-16", "25/12/2024"}, true, TDateOrder::DMY},
        {{"", "n/a", ""}, false, std::nullopt},
        {{}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        const grid::TColumnDates dates = DatesOfFirstColumn({c.Column});
        EXPECT_EQ(dates.YearFirst, c.YearFirst) << testing::PrintToString(c.Column);
        EXPECT_EQ(dates.Order, c.Order) << testing::PrintToString(c.Column);
    }
}

} // namespace
