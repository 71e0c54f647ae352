// A workbook's numbers as the import gives them to a plain grid and to a spreadsheet grid: the
// text each shows and, where that text would not read back as the number or shows a date or a time,
// what the cell keeps.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "grid/QuillGrid.h"
#include "platform/rtl/FormatSettings.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/WorkbookCellValues.h"
#include "testsupport/TempFolder.h"
#include "xlsAdapter/qorXLSAdapter.h"

namespace {

// A number in its format, and the line of what the import gives for it (see ImportedLines)
// under a decimal point and under a decimal comma.
struct TNumberCell {
    // Written to the file as a double, whatever the format. For a date format it is a day count
    // with the time as its fraction: 46000.25 shows as 2025-12-09 with 6:00:00.
    double Value;
    // Becomes the number format of the cell. An empty string is a case of its own, expected to
    // give the same line as "General" for 12.5.
    const char* Format;
    // The expected line without its line end, which ExpectedLines adds. The spaces, the " | " and
    // the braces must match what ImportedLines builds, character for character.
    const char* UnderPoint;
    // Stays empty in the 1904 rows, because that test compares the decimal point column alone.
    const char* UnderComma;
};

// A workbook of one column, a cell a row, each number in its format.
std::string WriteNumbers(const testsupport::TempFolder& Dir, const std::vector<TNumberCell>& Cells, bool Dates1904)
{
    const std::string file = Dir / (Dates1904 ? "numbers1904.xls" : "numbers.xls");
    TXLSFile out(nullptr);
    out.Connect();
    out.NewFile(1);
    // The flag is set beside the numbers and does not shift them: the loop below writes each Value
    // as given, so a row for the 1904 calendar must already hold its 1904 day count.
    out.SetOptions1904Dates(Dates1904);
    for (size_t r = 0; r < Cells.size(); ++r) {
        // Starts from a format the workbook already has and replaces its number format alone, so
        // the rows differ in nothing else of their look.
        TVyxFormat look = out.GetFormatList(15);
        look.Format = Cells[r].Format;
        // Workbook rows and columns are passed counting from 1, so Cells[r] goes to row r + 1. The
        // cell refers to its look by the index AddFormat returns.
        out.SetCellValueX(static_cast<int>(r) + 1, 1, TXlsCellValue{Variant(Cells[r].Value), out.AddFormat(look), false});
    }
    // The import opens the workbook by name, so it has to be on disk before the name is returned.
    out.Save(false, file, nullptr, nullptr, nullptr);
    return file;
}

// Seventeen significant digits tell any two different doubles apart, so a kept number that is off
// by its last bit fails the comparison: 0.1 + 0.2 gives 0.30000000000000004, not 0.3. Trailing
// zeros are dropped, so 12.5 stays 12.5, and an exponent appears from 1e17 up, which is why 1e16
// is expected as 10000000000000000. The decimal point does not follow FormatSettings, so the
// braces hold a point under a decimal comma too.
std::string Exactly(double Value)
{
    // The longest result has 24 characters, as in -4.9406564584124654e-324, so 40 leaves room for
    // it and the closing zero.
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.17g", Value);
    return digits;
}

// A line a cell: what a plain grid shows, then what a spreadsheet grid shows; each followed in
// braces by what it keeps beside its text (the plain grid: the number and its format; the
// spreadsheet grid: the format).
std::string ImportedLines(const std::string& File, size_t Rows)
{
    TQuillStringGrid plain(nullptr);
    TQuillSpreadGrid spread(nullptr);
    // Declared after the grids so that it is destroyed before them: it is handed pointers to both.
    TQuillGridExcelIO io(nullptr);
    // One importer fills both grids in turn from the same file. The cast gives both pointers one
    // type, without which the braced list would not compile.
    for (TQuillStringGrid* grid : {&plain, static_cast<TQuillStringGrid*>(&spread)}) {
        // With no fixed rows or columns and a start at 0, workbook row r + 1 lands in grid row r,
        // column 0, where the loop below reads it.
        grid->SetFixedRows(0);
        grid->SetFixedCols(0);
        io.SetQuillStringGrid(grid);
        io.SetGridStartRow(0);
        io.SetGridStartCol(0);
        io.XLSImport(File);
    }
    std::string lines;
    // Rows is the count of numbers written, not the row count of a grid, so the result has one
    // line for each number.
    for (int r = 0; r < static_cast<int>(Rows); ++r) {
        // Cells takes the column first, then the row.
        lines += plain.Cells(0, r);
        // No braces appear when nothing is kept, as for 42 in "0.00", whose text 42.00 reads back
        // as the number. A value kept without a format would show "?" as its format, which matches
        // no expected line, so the test fails instead of reading an empty optional.
        if (const auto kept = spreadsheet::KeptWorkbookValue(plain, 0, r))
            lines += " {" + Exactly(kept->AsDouble()) + " " + spreadsheet::KeptWorkbookFormat(plain, 0, r).value_or("?") + "}";
        lines += " | " + spread.Cells(0, r);
        // The number is not printed here because this grid carries it in its text: 1/3 in "0.00"
        // shows 0.3333333333333333 with {0.00}, where the plain grid shows 0.33 and keeps the
        // number apart.
        if (const auto format = spread.KeptNumberFormat(0, r)) lines += " {" + *format + "}";
        lines += "\n";
    }
    return lines;
}

// Joins the chosen column into one text laid out as ImportedLines lays out its own, so a single
// comparison covers all rows and a failure can show the lines that differ.
std::string ExpectedLines(const std::vector<TNumberCell>& Cells, bool UnderComma)
{
    std::string lines;
    // The std::string is needed because two plain character pointers cannot be added.
    for (const TNumberCell& cell : Cells) lines += std::string(UnderComma ? cell.UnderComma : cell.UnderPoint) + "\n";
    return lines;
}

// Numbers whose shown text is not the number at once: rounded, grouped, dated, timed, in
// fractions, percentages and E notation, in texts of their own, at the double's edges.
const std::vector<TNumberCell> TrickyNumbers = {
    {12.5, "General",
     "12.5 | 12.5",
     "12,5 | 12,5"},
    {12.5, "",
     "12.5 | 12.5",
     "12,5 | 12,5"},
    {0.1 + 0.2, "General",
     "0.3 {0.30000000000000004 General} | 0.30000000000000004 {General}",
     "0,3 {0.30000000000000004 General} | 0,30000000000000004 {General}"},
    {1.0 / 3, "General",
     "0.333333333333333 {0.33333333333333331 General} | 0.3333333333333333 {General}",
     "0,333333333333333 {0.33333333333333331 General} | 0,3333333333333333 {General}"},
    {1.0 / 3, "0.00",
     "0.33 {0.33333333333333331 0.00} | 0.3333333333333333 {0.00}",
     "0,33 {0.33333333333333331 0.00} | 0,3333333333333333 {0.00}"},
    {0.30000000000000004, "0.00",
     "0.30 {0.30000000000000004 0.00} | 0.30000000000000004 {0.00}",
     "0,30 {0.30000000000000004 0.00} | 0,30000000000000004 {0.00}"},
    {42, "0.00",
     "42.00 | 42.00",
     "42,00 | 42,00"},
    {1234, "#,##0",
     "1,234 | 1,234",
     "1.234 | 1.234"},
    {1234.5, "#,##0.00",
     "1,234.50 | 1,234.50",
     "1.234,50 | 1.234,50"},
    {1234567.891, "#,##0.000",
     "1,234,567.891 | 1,234,567.891",
     "1.234.567,891 | 1.234.567,891"},
    {0.175, "0.0%",
     "17.5% | 17.5%",
     "17,5% | 17,5%"},
    {0.25, "0%",
     "25% | 25%",
     "25% | 25%"},
    {0.123456, "0%",
     "12% {0.123456 0%} | 12.3456% {0%}",
     "12% {0.123456 0%} | 12,3456% {0%}"},
    {0, "0%",
     "0% | 0%",
     "0% | 0%"},
    {0.5, "# ?/?",
     " 1/2 {0.5 # ?/?} | 0.5 {# ?/?}",
     " 1/2 {0.5 # ?/?} | 0,5 {# ?/?}"},
    {1.0 / 3, "# ?/?",
     " 1/3 {0.33333333333333331 # ?/?} | 0.3333333333333333 {# ?/?}",
     " 1/3 {0.33333333333333331 # ?/?} | 0,3333333333333333 {# ?/?}"},
    {1.5e10, "0.00E+00",
     "1.50E+10 | 1.50E+10",
     "1,50E+10 | 1,50E+10"},
    {1.2345e-5, "0.00E+00",
     "1.23E-05 {1.2345e-05 0.00E+00} | 1.2345E-05 {0.00E+00}",
     "1,23E-05 {1.2345e-05 0.00E+00} | 1,2345E-05 {0.00E+00}"},
    {1e308, "General",
     "1E308 {1e+308 General} | 1E308 {General}",
     "1E308 {1e+308 General} | 1E308 {General}"},
    {1e308, "0.00E+00",
     "1.00E+308 | 1.00E+308",
     "1,00E+308 | 1,00E+308"},
    {-1e308, "General",
     "-1E308 {-1e+308 General} | -1E308 {General}",
     "-1E308 {-1e+308 General} | -1E308 {General}"},
    {5e-324, "General",
     "4.94065645841247E-324 {4.9406564584124654e-324 General} | 4.94065645841247E-324 {General}",
     "4,94065645841247E-324 {4.9406564584124654e-324 General} | 4,94065645841247E-324 {General}"},
    {-0.0, "General",
     "0 | 0",
     "0 | 0"},
    {-0.0, "0.00",
     "0.00 | 0.00",
     "0,00 | 0,00"},
    {7, "000",
     "007 | 007",
     "007 | 007"},
    {123456789012345678.0, "General",
     "1.23456789012346E17 {1.2345678901234568e+17 General} | 1.2345678901234568E+17 {General}",
     "1,23456789012346E17 {1.2345678901234568e+17 General} | 1,2345678901234568E+17 {General}"},
    {0.0001, "General",
     "0.0001 | 0.0001",
     "0,0001 | 0,0001"},
    {1e15, "General",
     "1E15 {1000000000000000 General} | 1E15 {General}",
     "1E15 {1000000000000000 General} | 1E15 {General}"},
    {1e16, "General",
     "1E16 {10000000000000000 General} | 1E16 {General}",
     "1E16 {10000000000000000 General} | 1E16 {General}"},
    {1234.5, "\"$\"#,##0.00",
     "$1,234.50 {1234.5 \"$\"#,##0.00} | $1,234.50 {\"$\"#,##0.00}",
     "$1.234,50 {1234.5 \"$\"#,##0.00} | $1.234,50 {\"$\"#,##0.00}"},
    {-7.25, "\"$\"#,##0.00;(\"$\"#,##0.00)",
     "($7.25) | ($7.25)",
     "($7,25) | ($7,25)"},
    {1234.5, "#,##0.00 [$\u20AC-407]",
     "1,234.50 \u20AC {1234.5 #,##0.00 [$\u20AC-407]} | 1,234.50 \u20AC {#,##0.00 [$\u20AC-407]}",
     "1.234,50 \u20AC {1234.5 #,##0.00 [$\u20AC-407]} | 1.234,50 \u20AC {#,##0.00 [$\u20AC-407]}"},
    {12.5, "0.00\" kg\"",
     "12.50 kg {12.5 0.00\" kg\"} | 12.5 {0.00\" kg\"}",
     "12,50 kg {12.5 0.00\" kg\"} | 12,5 {0.00\" kg\"}"},
    {12.5, "@",
     "12.5 {12.5 @} | 12.5 {@}",
     "12,5 {12.5 @} | 12,5 {@}"},
    {46000, "yyyy-mm-dd",
     "2025-12-09 {46000 yyyy-mm-dd} | 2025-12-09 {yyyy-mm-dd}",
     "2025-12-09 {46000 yyyy-mm-dd} | 2025-12-09 {yyyy-mm-dd}"},
    {46000.25, "yyyy-mm-dd",
     "2025-12-09 {46000.25 yyyy-mm-dd} | 2025-12-09 6:00:00 {yyyy-mm-dd}",
     "2025-12-09 {46000.25 yyyy-mm-dd} | 2025-12-09 6:00:00 {yyyy-mm-dd}"},
    {46000.5, "DD.MM.YYYY HH:MM",
     "09.12.2025 12:00 {46000.5 DD.MM.YYYY HH:MM} | 09.12.2025 12:00 {DD.MM.YYYY HH:MM}",
     "09.12.2025 12:00 {46000.5 DD.MM.YYYY HH:MM} | 09.12.2025 12:00 {DD.MM.YYYY HH:MM}"},
    {45383, "dd/mm/yyyy",
     "01/04/2024 {45383 dd/mm/yyyy} | 2024-04-01 {dd/mm/yyyy}",
     "01/04/2024 {45383 dd/mm/yyyy} | 01/04/2024 {dd/mm/yyyy}"},
    {45383, "m/d/yyyy",
     "4/1/2024 {45383 m/d/yyyy} | 4/1/2024 {m/d/yyyy}",
     "4/1/2024 {45383 m/d/yyyy} | 2024-04-01 {m/d/yyyy}"},
    {2958466, "yyyy-mm-dd",
     "10000-01-01 {2958466 yyyy-mm-dd} | 2958466 {yyyy-mm-dd}",
     "10000-01-01 {2958466 yyyy-mm-dd} | 2958466 {yyyy-mm-dd}"},
    {-0.5, "yyyy-mm-dd hh:mm",
     "1899-12-29 12:00 {-0.5 yyyy-mm-dd hh:mm} | -0.5 {yyyy-mm-dd hh:mm}",
     "1899-12-29 12:00 {-0.5 yyyy-mm-dd hh:mm} | -0,5 {yyyy-mm-dd hh:mm}"},
    {0.5, "h:mm",
     "12:00 {0.5 h:mm} | 12:00 {h:mm}",
     "12:00 {0.5 h:mm} | 12:00 {h:mm}"},
    {0.5, "[h]",
     "12 {0.5 [h]} | 0.5 {[h]}",
     "12 {0.5 [h]} | 0,5 {[h]}"},
    {0.521, "h:mm",
     "12:30 {0.52100000000000002 h:mm} | 0.521 {h:mm}",
     "12:30 {0.52100000000000002 h:mm} | 0,521 {h:mm}"},
    {0.75, "h:mm:ss AM/PM",
     "6:00:00 PM {0.75 h:mm:ss AM/PM} | 6:00:00 PM {h:mm:ss AM/PM}",
     "6:00:00 PM {0.75 h:mm:ss AM/PM} | 6:00:00 PM {h:mm:ss AM/PM}"},
    {1.25, "[h]:mm:ss",
     "30:00:00 {1.25 [h]:mm:ss} | 30:00:00 {[h]:mm:ss}",
     "30:00:00 {1.25 [h]:mm:ss} | 30:00:00 {[h]:mm:ss}"},
    {46000.5, "yyyy-mm-dd h:mm:ss",
     "2025-12-09 12:00:00 {46000.5 yyyy-mm-dd h:mm:ss} | 2025-12-09 12:00:00 {yyyy-mm-dd h:mm:ss}",
     "2025-12-09 12:00:00 {46000.5 yyyy-mm-dd h:mm:ss} | 2025-12-09 12:00:00 {yyyy-mm-dd h:mm:ss}"},
};

class GridExcelImportNumbersTest : public testing::Test {
protected:
    // Sets the separators explicitly so that the expected texts do not depend on the locale of the
    // machine running the tests.
    void SetUp() override { UseSeparators('.', ',', "$", "m/d/yyyy"); }
    // The settings are shared by the whole program, so they are put back for the tests that
    // follow. This also runs after a failed expectation.
    void TearDown() override { FormatSettings() = Kept; }

    static void UseSeparators(char Decimal, char Thousands, const std::string& Currency, const std::string& ShortDate)
    {
        // A reference, so the assignments take effect at once. Settings not named here keep their
        // values.
        TFormatSettings& settings = FormatSettings();
        settings.DecimalSeparator = Decimal;
        settings.ThousandSeparator = Thousands;
        settings.CurrencyString = Currency;
        // The order of day and month decides which date text can stand: 45383 in "dd/mm/yyyy" is
        // 01/04/2024, which month first would read as January 4, so under "m/d/yyyy" the
        // spreadsheet grid is expected to show 2024-04-01.
        settings.ShortDateFormat = ShortDate;
    }

    // A copy, not a reference, taken when the fixture is constructed and so before SetUp changes
    // the settings.
    const TFormatSettings Kept = FormatSettings();
    // Each test gets a new fixture and so a folder of its own, which lets two tests both write
    // numbers.xls.
    testsupport::TempFolder Dir;
};

} // namespace

// Runs under the separators from SetUp, so the decimal point column is the one compared.
TEST_F(GridExcelImportNumbersTest, ShownTextsAndWhatTheCellsKeep)
{
    EXPECT_EQ(ImportedLines(WriteNumbers(Dir, TrickyNumbers, false), TrickyNumbers.size()),
              ExpectedLines(TrickyNumbers, false));
}

// Under a decimal comma, a date with slashes reads day first: 01/04/2024 is the first of April.
TEST_F(GridExcelImportNumbersTest, UnderADecimalComma)
{
    // Has to come before the import, which forms its texts from these settings. The workbook holds
    // the same doubles as in the test above.
    UseSeparators(',', '.', "\u20AC", "dd.mm.yyyy");
    EXPECT_EQ(ImportedLines(WriteNumbers(Dir, TrickyNumbers, false), TrickyNumbers.size()),
              ExpectedLines(TrickyNumbers, true));
}

// A day kept from a workbook on the 1904 calendar counts on the 1900 one a saved workbook uses.
TEST_F(GridExcelImportNumbersTest, OnThe1904Calendar)
{
    // The two calendars are 1462 days apart: the first row stores 44538 and must be kept as 46000.
    // The times 0.5 and 1.25 and the plain 12.5 carry no date, so they are expected back
    // unshifted.
    const std::vector<TNumberCell> days = {
        {46000 - 1462, "yyyy-mm-dd",
         "2025-12-09 {46000 yyyy-mm-dd} | 2025-12-09 {yyyy-mm-dd}",
         ""},
        {46000.25 - 1462, "yyyy-mm-dd",
         "2025-12-09 {46000.25 yyyy-mm-dd} | 2025-12-09 6:00:00 {yyyy-mm-dd}",
         ""},
        {46000.5 - 1462, "DD.MM.YYYY HH:MM",
         "09.12.2025 12:00 {46000.5 DD.MM.YYYY HH:MM} | 09.12.2025 12:00 {DD.MM.YYYY HH:MM}",
         ""},
        {0.5, "h:mm",
         "12:00 {0.5 h:mm} | 12:00 {h:mm}",
         ""},
        {1.25, "[h]:mm:ss",
         "30:00:00 {1.25 [h]:mm:ss} | 30:00:00 {[h]:mm:ss}",
         ""},
        {12.5, "General",
         "12.5 | 12.5",
         ""},
    };
    // Here true selects the 1904 calendar for the file, and false the decimal point column.
    EXPECT_EQ(ImportedLines(WriteNumbers(Dir, days, true), days.size()), ExpectedLines(days, false));
}
