// gridconv: reads a file into a spreadsheet grid and writes it in another format, each by
// extension; binary workbooks (.xls) go through the workbook bridge, formulas with their results.
// Every format read back keeps a formula as its text; a workbook also stores the value it
// computes to; a page or a document (HTML, RTF, fixed-width text) holds the values shown.
#include "grid/QuillGrid.h"
#include "grid/files/CsvGridFile.h"
#include "grid/files/GridFileFormats.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "spreadsheet/QuillSprd.h"
#include "tools/common/AnyGridFile.h"
#include "tools/common/BoundSheets.h"
#include "tools/common/CsvFileForm.h"
#include "tools/common/WarningsAlike.h"
#include "tools/common/XmlFileForm.h"
#include "xlsAdapter/qorUVyxMessages.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <vector>
#include <string>
#include <string_view>
#include <utility>

namespace {

void PrintUsage(std::ostream& Out)
{
    Out << "usage: gridconv [--delimiter C] IN OUT\n"
                 "Reads IN into a spreadsheet grid and writes OUT, each in the format its extension names ("
              << tools::AnyGridFileMask()
              << ").\n"
                 "Formulas stay formulas: a .xls workbook stores each with its computed result (an error as the\n"
                 "workbook's error code), a formula the workbook cannot hold as its computed value, with a warning\n"
                 "naming the cell; every other format read back writes the formula text; HTML, RTF and\n"
                 "fixed-width text hold the values the cells show (a number in its cell's format, a failed\n"
                 "formula as its error). CSV and XML hold a number as shown where that text reads back as\n"
                 "exactly the number (26:15, 01:23.5), else the value (2023-03-15 for a date shown\n"
                 "15/03/2023, 0.5208449 for a time shown 12:30:01). CSV is written in the encoding of the CSV\n"
                 "file read (UTF-8 with a byte-order mark, Latin-1, or Windows-1252 where its bytes 0x80-0x9F\n"
                 "hold quotes, dashes or euro signs); from plain ASCII or another format, as\n"
                 "UTF-8 with the mark when a cell holds more than ASCII, otherwise as plain ASCII.\n"
                 "An XML file's field names are the first row: read, they head the columns and its records\n"
                 "follow; written, a first row of texts that begin with a\n"
                 "letter or \"_\" names the fields (each character a name cannot hold becomes \"_\") and the rows\n"
                 "after it are the records; any other first row is a record too, and the fields are numbered\n"
                 "(FIELD0 ...), which read back head no column. Its list and records are named as those of the\n"
                 "XML file read (<people><person>), or <grid><row>. A workbook becomes a workbook of the same sheets; a\n"
                 "format of one sheet takes the first sheet, and a warning names the sheets left out. A formula\n"
                 "of a workbook read that this program does not compute shows the value the workbook stored: a\n"
                 "workbook written keeps the formula with that value, a format read back its text, a page the value;\n"
                 "a warning names the cell and what the file written holds. Warnings alike take one line, naming\n"
                 "the first few cells and counting the others.\n"
                 "A CSV or XML file has no kinds of cells: a workbook's logical and error cells are written to\n"
                 "it as the texts they show (TRUE, #N/A), and read back into a workbook they stay texts.\n"
                 "A CSV field that begins with \"=\" is a formula, unless it stands in quotes that nothing in it\n"
                 "needs, as a text that begins with \"=\" is written; an apostrophe is part of a field's text.\n"
                 "A page or a document shows a formula that fails as its error, with a warning naming it.\n"
                 "A .txt file is the grid's own text file (UTF-16, a line per cell giving its column and row),\n"
                 "not plain text: for plain text write .csv (--delimiter tab for tab-separated) or .fixed.\n"
                 "--delimiter C: the field separator of the CSV file written, one character, or \\t or tab;\n"
                 "not a quote, CR or LF, which cannot separate fields. Without it \",\" is written. The\n"
                 "separator of a CSV file read is always detected.\n"
                 "Exit status: 0 OUT written (warnings, if any, on standard error); 1 a file could not be read\n"
                 "or written (nothing written); 2 a wrong command line.\n";
}

// The one character a --delimiter value names, or '\0' when it names none.
char DelimiterOf(const std::string& Value)
{
    if (Value == "\\t" || Value == "tab") return '\t';
    return Value.size() == 1 ? Value[0] : '\0';
}

// A quoted field that no quote closes takes the rest of the file as its text. Text is the CSV
// file's decoded text.
void WarnOfUnclosedQuote(const std::string& FileName, std::string_view Text)
{
    if (const std::string warning = grid::files::CsvUnclosedQuoteWarning(Text, '\0'); !warning.empty())
        std::cerr << "gridconv: warning: " << FileName << " " << warning << "\n";
}

// Warnings of one kind take one line: a workbook of many alike formulas is told in a few lines.
void PrintWarnings(const std::string& FileName, const std::vector<std::string>& Lines)
{
    for (const std::string& line : tools::WarningsAlike(Lines))
        std::cerr << "gridconv: warning: " << FileName << ": " << line << "\n";
}

// A formula of the workbook read that this program does not compute shows the value the
// workbook stored; the file written holds what its format keeps of it, which the warning tells.
// A workbook written over the one read (KeptAsRead) keeps its borders, links and formulas not read.
std::vector<std::string> WithWhatOutputHolds(std::vector<std::string> Warnings, const std::string& Output,
                                             bool KeptAsRead)
{
    if (KeptAsRead && tools::IsWorkbookFile(Output))
        std::erase_if(Warnings, [](const std::string& Line) { return TQuillGridExcelIO::KeptByWorkbookAsRead(Line); });
    constexpr std::string_view shown = TQuillGridExcelIO::StoredValueShown;
    const std::string name = ExtractFileName(Output);
    const std::string holds = tools::IsWorkbookFile(Output) ? name + " holds the formula with the value the workbook stored"
                              : tools::ReadableGridFile(Output)
                                  ? name + " holds the formula's text, which this program does not compute to that value"
                                  : name + " shows the value the workbook stored";
    // A workbook written anew cannot name another workbook: it holds the value alone.
    const std::string holdsValue = name + " holds that value: the link to the other workbook is not kept";
    // Only a workbook written would have held a border: another file holds no look.
    if (!tools::IsWorkbookFile(Output))
        std::erase_if(Warnings, [](const std::string& Line) { return Line.ends_with(TQuillGridExcelIO::NoBorderHeld); });
    for (std::string& line : Warnings)
        if (line.ends_with(shown))
            line.replace(line.size() - shown.size(), shown.size(),
                         tools::IsWorkbookFile(Output) && !KeptAsRead &&
                                 line.find(TQuillGridExcelIO::ReadsAnotherWorkbook) != std::string::npos
                             ? holdsValue
                             : holds);
    return Warnings;
}

// The warnings, each naming its sheet first ('Bob''s'!A8: ...), about the sheet of that name:
// a file of one sheet holds the first alone, and the cells of the others are not written.
std::vector<std::string> OfSheet(std::vector<std::string> Warnings, const std::string& Sheet)
{
    const std::string prefix = spreadsheet::SheetNameInFormulas(Sheet) + "!";
    std::erase_if(Warnings, [&prefix](const std::string& Line) { return !Line.starts_with(prefix); });
    return Warnings;
}

// A page or a document shows a formula that fails as its error value (#VALUE!), which says
// nothing of the formula: a line for each, naming its cell, the formula and why it fails.
std::vector<std::string> FailedFormulasShown(TQuillSpreadGrid& Sheet, const std::string& SheetName,
                                             const std::string& Output)
{
    std::vector<std::string> lines;
    const std::string prefix = spreadsheet::SheetNameInFormulas(SheetName) + "!";
    const std::string shows = ExtractFileName(Output) + " shows ";
    // Only the cells a row stores are visited.
    std::vector<grid::TFilledCell> filled;
    for (int row = Sheet.SaveStartRow(); row <= Sheet.SaveEndRow(); ++row) {
        Sheet.FilledTexts(row, Sheet.SaveStartCol(), Sheet.SaveEndCol(), filled);
        for (const auto [col, text] : filled)
            if (TQuillSpreadGrid::IsFormulaText(*text) && Sheet.HasError(col, row))
                lines.push_back(prefix + ColNumberToLetters(col - Sheet.SaveStartCol() + 1) +
                                std::to_string(row - Sheet.SaveStartRow() + 1) + ": the formula \"" + *text +
                                "\" fails (" + Sheet.ErrorHint(col, row) + "): " + shows + Sheet.ErrorValue(col, row));
    }
    return lines;
}

// A wrong command line, told apart from a file that failed (1), as formulacalc does: what is
// wrong in a line, and where the usage is, not the usage itself, which would bury the line.
int Usage(const std::string& Wrong)
{
    std::cerr << "gridconv: " << Wrong << "\nRun \"gridconv --help\" for how to use it.\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    char delimiter = '\0';
    std::string files[2];
    int fileCount = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintUsage(std::cout);
            return 0;
        }
        if (std::strcmp(argv[i], "--delimiter") == 0) {
            if (i + 1 >= argc) {
                return Usage("--delimiter needs a value: one character, \\t or tab");
            }
            const std::string value = argv[++i];
            delimiter = DelimiterOf(value);
            if (delimiter == '\0') {
                return Usage("--delimiter takes one character, \\t or tab, not \"" + value + "\"");
            }
            // A quote opens a quoted field and a line end ends the record: neither can part fields.
            if (delimiter == '"' || delimiter == '\r' || delimiter == '\n') {
                return Usage("--delimiter cannot be a quote, CR or LF: it would not separate the fields of a CSV file");
            }
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            return Usage("unknown option " + std::string(argv[i]));
        } else if (fileCount < 2) {
            files[fileCount++] = argv[i];
        } else {
            return Usage("one file too many: " + std::string(argv[i]) + " (IN and OUT are " + files[0] + " and " +
                         files[1] + ")");
        }
    }
    if (fileCount == 0) return Usage("no files named: give the file to read (IN) and the file to write (OUT)");
    if (fileCount == 1) return Usage("no file to write named after " + files[0] + ": give IN and OUT");

    backend::InstallHeadlessBackend();
    // A failure names the file it is about where its message does not ("File is empty").
    const std::string* working = &files[1];
    try {
        // An output that cannot be written is refused before anything is read or said about it.
        tools::CheckSavedFileType(files[1]);
        working = &files[0];
        CheckIsFileToOpen(files[0]);
        const bool toWorkbook = UpperCase(ExtractFileExt(files[1])) == ".XLS";
        tools::TBoundSheets sheets;
        // Every sheet is read, as formulas of the first may read the others; a workbook takes
        // every sheet, a file of another format the first.
        std::vector<std::string> readWarnings = sheets.AddWorkbookSheets(files[0]);
        readWarnings = WithWhatOutputHolds(std::move(readWarnings), files[1], sheets.Kept() != nullptr);
        // A file of one sheet is told only of what it holds.
        if (!toWorkbook && !sheets.Empty()) readWarnings = OfSheet(std::move(readWarnings), sheets.Named().front().first);
        PrintWarnings(files[0], readWarnings);
        // The form a CSV file read is written again in; its text is read once for its cells,
        // the form and the check of its quotes, and let go before the formulas are computed.
        tools::TCsvFileForm csvForm;
        // The names an XML file read gives its list and records, written again as gridview saves one.
        const grid::files::TXmlNames xmlNames = tools::ReadXmlFileNames(files[0]);
        // A file of another format than a workbook comes from elsewhere: its texts are saved to a
        // workbook as their column writes dates and decimals (25/12/2024 among day-first dates); a
        // workbook's texts stay texts, as its formulas read them.
        const bool fromElsewhere = sheets.Empty();
        if (fromElsewhere) {
            // The file read shows its own separator; --delimiter is the written file's.
            TQuillSpreadGrid& sheet = sheets.Add("Sheet1");
            // Its formulas read its texts as the workbook written from it holds them.
            sheet.SetTextsReadByColumn(true);
            if (tools::IsCsvFile(files[0])) {
                std::string text;
                csvForm = tools::LoadCsvFile(sheet, files[0], &text);
                WarnOfUnclosedQuote(files[0], text);
            } else {
                tools::LoadAnyGridFile(sheet, files[0]);
            }
        }
        sheets.Compute();
        const auto& named = sheets.Named();
        TQuillStringGrid& first = *named.front().second;
        working = &files[1];
        if (toWorkbook) {
            // What the file cannot keep of the workbook read is said before it is written, and not
            // again; the values of what it could not hold once it is written.
            const std::vector<std::string> notKept = tools::WorkbookSaveNotKept(named, sheets.Kept());
            PrintWarnings(files[1], notKept);
            std::vector<std::string> saved = tools::SaveWorkbookSheets(named, files[1], fromElsewhere, sheets.Kept());
            std::erase_if(saved, [&](const std::string& Line) { return std::ranges::find(notKept, Line) != notKept.end(); });
            PrintWarnings(files[1], saved);
        } else {
            tools::CutToUsedCells(first);
            if (tools::IsCsvFile(files[1])) {
                // Encoded as the CSV file read was, as gridview saves one; --delimiter separates,
                // else "," (a tab in a .tsv file).
                csvForm.Delimiter = delimiter != '\0' ? delimiter : tools::CsvFileDelimiter(files[1]);
                tools::SaveCsvFile(first, files[1], csvForm);
            } else if (tools::IsXmlFile(files[1])) {
                tools::SaveXmlFile(first, files[1], xmlNames);
            } else {
                tools::SaveAnyGridFile(first, files[1]);
            }
            // Said once the file is written, so a refused save leaves no word of what was not.
            if (tools::IsXmlFile(files[1])) PrintWarnings(files[1], tools::RenamedXmlHeadings(first));
            PrintWarnings(files[1], tools::PicturesNotKept(first, files[1]));
            if (!tools::ReadableGridFile(files[1]))
                PrintWarnings(files[1], FailedFormulasShown(sheets.Sheet(0), named.front().first, files[1]));
            if (named.size() > 1) {
                std::vector<std::string> others;
                for (size_t k = 1; k < named.size(); ++k) others.push_back(named[k].first);
                std::cerr << "gridconv: warning: " << files[1] << " holds one sheet: only \"" << named[0].first
                          << "\" is written, not " << tools::QuotedNames(others) << "\n";
            }
        }
    } catch (const std::exception& e) {
        const std::string message = e.what();
        std::cerr << "gridconv: " << (message.find(*working) == std::string::npos ? *working + ": " : "") << message
                  << "\n";
        return 1;
    }
    return 0;
}
