// A grid file of any format the grid reads or writes, binary workbooks (.xls) included, by its
// extension: what gridconv converts and gridview opens and saves.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "grid/files/FileSettings.h"
#include "tools/common/TextMarks.h"

class TQuillStringGrid;

namespace spreadsheet {
class TWorkbookAsRead;
}

namespace tools {

// The workbook file a grid or its sheets were read from, as read: a workbook saved from them
// starts from it and keeps what no grid holds. None for a file of another format.
using TWorkbookKept = std::shared_ptr<spreadsheet::TWorkbookAsRead>;

// Reads or writes FileName in the format its extension names; a workbook's first sheet fills
// the grid from its first cell. Writing takes every row, those a filter or a folded node hides
// included. Errors raise an exception saying what failed. Saving returns what the file could not
// keep as the grid has it, a line per cell (a formula a workbook saved as its value). A grid of
// plain texts writes a text that begins with "=" as a text where Marks says the file it came from
// marked it (in quotes to a CSV file, behind an apostrophe to the grid's text file), else as a
// formula. Loading tells what a CSV file held beyond its cells (an unclosed quote); nothing for
// a file of another format. A workbook read is given to Kept, when asked for.
grid::TCsvLoaded LoadAnyGridFile(TQuillStringGrid& Grid, const std::string& FileName, const std::string& Sheet = {},
                                 TWorkbookKept* Kept = nullptr);
std::vector<std::string> SaveAnyGridFile(TQuillStringGrid& Grid, const std::string& FileName,
                                         const TTextMarks& Marks = {});
// Reads the grid's text file (.txt) into Grid with its cells as the file stores them, as a
// spreadsheet holds them (a text that begins with "=" behind its apostrophe), from Grid's first
// saved row on.
void LoadStoredGridTextFile(TQuillStringGrid& Grid, const std::string& FileName);
// What a file of that name cannot keep of the grid's pictures (a text format holds the cells'
// text alone, and only a workbook keeps a picture floating over cells): a line per picture,
// named by its cell as the file written from the grid's first saved cell names it ("A4").
// Nothing for a format that keeps them.
std::vector<std::string> PicturesNotKept(TQuillStringGrid& Grid, const std::string& FileName);
// Cuts the grid's rows and columns after the last that holds something (a text, a picture, a
// merged area's last line), keeping its fixed ones and one more of each: a workbook keeps room
// for cells nobody filled (one saved by a viewer holds its whole empty page, a formula reading a
// far cell makes room up to it), which must not show or be written again as empty rows.
void CutToUsedCells(TQuillStringGrid& Grid);
// Whether the file is a binary workbook (.xls), by its extension.
bool IsWorkbookFile(const std::string& FileName);
// Reads every sheet of a workbook, the file once, each into the grid SheetGrid gives for its
// name, from the grid's first cell, with how its cells look (fonts, colours, number formats,
// sizes). Returns what the grids could not keep as the file has it, a line per cell (a formula
// not computed here, showing the value stored), sheet after sheet. A file of another format
// gives no sheet. The workbook read is given to Kept, when asked for.
std::vector<std::string> LoadWorkbookSheets(const std::string& FileName,
                                            const std::function<TQuillStringGrid&(const std::string& Name)>& SheetGrid,
                                            TWorkbookKept* Kept = nullptr);
// Writes a workbook of these sheets, each a name and its grid, in order, with every row. Returns
// what the workbook could not keep as the grids have it, a line per cell (a formula saved as its value).
// A spreadsheet's texts are saved as its formulas read them, or, with TextsReadByColumn (a file read
// from elsewhere), as their column writes dates and decimals, as a plain grid's are. Sheets read
// from Kept are written over it: the file keeps what the grids do not hold, its other sheets too.
std::vector<std::string> SaveWorkbookSheets(const std::vector<std::pair<std::string, TQuillStringGrid*>>& Sheets,
                                            const std::string& FileName, bool TextsReadByColumn = false,
                                            const TWorkbookKept& Kept = nullptr);
// What SaveWorkbookSheets of these sheets over Kept cannot keep, a line each, as its warnings will
// say, known before anything is written (the workbook as read, when the sheets stand in another
// order; an array formula cut by rows or columns inserted or deleted). Nothing without Kept.
std::vector<std::string> WorkbookSaveNotKept(const std::vector<std::pair<std::string, TQuillStringGrid*>>& Sheets,
                                             const TWorkbookKept& Kept);
// The array formulas of workbook FileName, on any sheet, a line each named by the first cell of
// its block ("Data!E10: {=B2:B3*2}"). A grid holds the values they show, not the formulas, so
// nothing computes them again. Nothing for a file that is no workbook or cannot be read.
std::vector<std::string> WorkbookArrayFormulas(const std::string& FileName);
// What a workbook holds beyond the values and looks of the sheet a grid shows (named by Sheet, the
// first when empty), all that a grid reading it as one sheet keeps: the names of its other sheets,
// how many cells of the shown sheet hold a formula (read as its value), and its cells with borders
// (a grid cell keeps no border); and the shown sheet's name, which a workbook written from the
// grid keeps. Nothing for a file that is no workbook, has no such sheet or cannot be read.
struct TBeyondShownSheet {
    std::vector<std::string> OtherSheets;
    int Formulas = 0;
    // The cells holding them ("B2"), row after row, and their columns and rows (from 1) alike.
    std::vector<std::string> FormulaCells;
    std::vector<std::pair<int, int>> FormulaPlaces;
    // The cells with a border line on any side ("B3"), row after row.
    std::vector<std::string> BorderedCells;
    std::string Name;
    bool Empty() const { return OtherSheets.empty() && Formulas == 0 && BorderedCells.empty(); }
};
TBeyondShownSheet WorkbookBeyondShownSheet(const std::string& FileName, const std::string& Sheet = {});
// The names, each in double quotes, joined by ", ": the first few, then how many others.
std::string QuotedNames(const std::vector<std::string>& Names);
// Raises the error SaveAnyGridFile raises for a file of a type no grid is written as, before
// anything is read or written.
void CheckSavedFileType(const std::string& FileName);
// Whether a file of that name can be read back into a grid.
bool ReadableGridFile(const std::string& FileName);
// The extensions, as "*.csv;*.txt;...;*.xls" for a file dialog's filter: of every format, or of
// those read back.
std::string AnyGridFileMask();
std::string ReadableGridFileMask();

} // namespace tools
