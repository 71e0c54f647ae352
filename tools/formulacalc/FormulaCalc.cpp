// formulacalc FILE.csv: loads the CSV (its separator detected) into a spreadsheet grid, which computes every cell
// whose text starts with "=" in dependency order, and prints the grid back as CSV with each formula replaced by its
// result: a number in the shortest text that reads back exactly, a text, or the workbook's error
// value (#DIV/0!) with what the error says on standard error.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "grid/QuillGrid.h"
#include "grid/files/CsvFormat.h"
#include "grid/files/CsvGridFile.h"
#include "grid/files/FileBytes.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/ScopeExit.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/QuillPars.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/WorkbookSheetRoom.h"

namespace {

// The exit statuses, so that a script tells a table with failed formulas from no table at all.
enum ExitStatus : int {
    ExitComputed = 0,       // every formula computed
    ExitUnreadable = 1,     // the file could not be read: nothing printed
    ExitUsage = 2,          // a wrong command line
    ExitFormulaErrors = 3,  // the table printed, with at least one formula's error value
};

// The number of fields of each record of a CSV text, read with the separator its first two records
// show (",", ";", tab and the others the grid's files detect), as every other program of ours reads one.
std::vector<int> CsvRecordWidths(const std::string& text, char delimiter)
{
    std::vector<int> widths;
    grid::files::TCsvReader reader(text, delimiter, false);
    std::vector<std::string> fields;
    while (reader.NextRecord(fields)) widths.push_back(static_cast<int>(fields.size()));
    return widths;
}

std::string CsvField(const std::string& value, char delimiter)
{
    if (value.find_first_of(std::string("\"\r\n") + delimiter) == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// A result as a spreadsheet shows it: up to 15 significant digits, so that 0.1+0.2 prints
// 0.3; written out in full unless very large or very small (100000, not 1e+05).
std::string ResultNumberText(double value) { return spreadsheet::GeneralNumberText(value); }

// What a formula cell shows once the grid computed it: its result, or the workbook's error value
// (#DIV/0!), as spreadview shows it and a spreadsheet reads it; what the error says, in the
// words of spreadview's hint, goes to standard error with the cell named.
std::string Shown(TQuillSpreadGrid& Grid, int Col, int Row)
{
    if (Grid.GetCellState(Col, Row) == 2) {
        std::cerr << "formulacalc: " << spreadsheet::ColumnLetters(Col) << Row + 1 << ": " << Grid.ErrorHint(Col, Row)
                  << "\n";
        return Grid.ErrorValue(Col, Row);
    }
    const Variant value = Grid.CellValue(Col, Row);
    if (!value.IsNumeric()) return value.AsString();
    // A result in the look of the numbers it reads shows as the grid shows it: a date moved by
    // days as a date.
    return Grid.NumberInResultLook(Col, Row, value.AsDouble()).value_or(ResultNumberText(value.AsDouble()));
}

} // namespace

int main(int argc, char** argv)
{
    const std::string usage = "usage: formulacalc FILE.csv\n"
                              "Computes every cell of FILE.csv whose text starts with \"=\" and prints the\n"
                              "table as CSV with each formula replaced by its result or its error value\n"
                              "(#DIV/0!), and says on standard error which cell failed and why.\n"
                              "A comma ends a field, as in every CSV file: write the arguments of a\n"
                              "formula apart with \";\" (=SUM(A1;B1)), or put a formula written with\n"
                              "commas in double quotes (\"=SUM(A1,B1)\").\n"
                              "Exit status: 0 every formula computed; 3 the table is printed, and at least\n"
                              "one formula gave an error value; 1 FILE could not be read (nothing printed);\n"
                              "2 a wrong command line.\n";
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::cout << usage;
            return 0;
        }
    // A wrong command line is told in a line, with where the usage is, not the usage itself,
    // which would bury the line. "-" alone could name a file; anything else starting with "-" is
    // an option this program lacks.
    const auto wrong = [](const std::string& What) {
        std::cerr << "formulacalc: " << What << "\nRun \"formulacalc --help\" for how to use it.\n";
        return ExitUsage;
    };
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-' && argv[i][1] != '\0') return wrong("unknown option " + std::string(argv[i]));
    if (argc == 1) return wrong("no FILE.csv named");
    if (argc > 2) return wrong("one FILE.csv at a time, not " + std::to_string(argc - 1) + " files");
    std::string text;
    try {
        CheckIsFileToOpen(argv[1]);
        text = grid::files::ReadCsvTextFile(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "formulacalc: " << e.what() << "\n";
        return ExitUnreadable;
    }
    // An empty file holds no table to compute, as the grid's reader says of it.
    if (text.empty()) {
        std::cerr << "formulacalc: " << argv[1] << ": File is empty\n";
        return ExitUnreadable;
    }
    // The table is printed back with the separator it was read with; a file of one column has none.
    const char detected = grid::files::CsvReadDelimiter(text, '\0');
    if (const std::string warning = grid::files::CsvUnclosedQuoteWarning(text, detected); !warning.empty())
        std::cerr << "formulacalc: warning: " << argv[1] << " " << warning << "\n";
    const char delimiter = detected ? detected : ',';
    // The grid holds the table's only copy: a million formulas are not kept twice.
    const std::vector<int> widths = CsvRecordWidths(text, detected);
    int width = 1;
    for (const int fields : widths) width = std::max(width, fields);

    backend::InstallHeadlessBackend();
    // The spreadsheet grid computes the formulas as it does for every other program: each
    // after the cells it reads, a cycle and what reads it as circular.
    // A formula naming its own sheet reads it: the file's one sheet answers to the name a
    // workbook written from it gives it (Sheet1!A1).
    TGridBinder binder(nullptr);
    TQuillSpreadGrid grid(nullptr);
    TGridBinderItem* self = binder.Grids().Add();
    self->SetName("Sheet1");
    self->SetGrid(&grid);
    grid.SetBinder(&binder);
    const rtl::ScopeExit unbind([&grid] { grid.SetBinder(nullptr); });
    grid.SetAutoHeaders(false);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetColCount(width);
    grid.SetRowCount(std::max<int>(static_cast<int>(widths.size()), 1));
    grid.SetAutoRecalc(false);
    // A file from elsewhere: a column of day-first dates or of decimal commas means what it says.
    grid.SetTextsReadByColumn(true);
    {
        grid::files::TCsvReader reader(text, detected, false);
        std::vector<std::string> fields;
        for (int r = 0; reader.NextRecord(fields); ++r)
            for (size_t c = 0; c < fields.size(); ++c) grid.SetGridCell(static_cast<int>(c), r, fields[c]);
    }
    std::string().swap(text);
    spreadsheet::MakeRoomForNamedCells(grid);
    grid.Recalc();
    bool failed = false;
    std::string line;
    for (size_t r = 0; r < widths.size(); ++r) {
        line.clear();
        const int row = static_cast<int>(r);
        for (int col = 0; col < widths[r]; ++col) {
            if (col) line += delimiter;
            const bool formula = grid.HasFormula(col, row);
            failed = failed || (formula && grid.GetCellState(col, row) == 2);
            line += CsvField(formula ? Shown(grid, col, row) : grid.Cells(col, row), delimiter);
        }
        std::cout << line << "\n";
    }
    return failed ? ExitFormulaErrors : ExitComputed;
}
