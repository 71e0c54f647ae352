// Values a workbook cell holds that a grid cell keeps only as text: a logical (TRUE), an error
// value (#DIV/0!), a formula's result that the grid does not compute. The value lives with the
// cell's own object (KeptResultGraphic.h) and stands while the cell holds the text it held then,
// so a workbook written from the grid stores a value of the same kind again, and a cell typed
// over holds what was typed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/Variant.h"

class TQuillStringGrid;

namespace spreadsheet {

class TColumnWritings;
struct TColumnTypedNumber;

// Keeps Value for the cell's text now: a spreadsheet grid as a formula's stored result, any
// other grid as the cell's value of its kind; with the number format the workbook showed it in,
// when given. A cell whose object shows something (a picture, a check box) or is the program's
// own keeps only its text.
void KeepWorkbookValue(TQuillStringGrid& Grid, int ACol, int ARow, const Variant& Value,
                       const std::optional<std::string>& Format = std::nullopt);
// The value kept for the cell's text; none when none was kept or the cell holds another text.
std::optional<Variant> KeptWorkbookValue(TQuillStringGrid& Grid, int ACol, int ARow);
// The number format kept with the cell's value; none when none was kept or the cell holds
// another text.
std::optional<std::string> KeptWorkbookFormat(TQuillStringGrid& Grid, int ACol, int ARow);

// The number format the cell keeps whatever its text is now (a workbook's cell format stays when
// its text is typed over); none when it keeps none.
std::optional<std::string> CellNumberFormat(TQuillStringGrid& Grid, int ACol, int ARow);
// Has the cell keep Format, unless it keeps a number format already.
void KeepCellNumberFormat(TQuillStringGrid& Grid, int ACol, int ARow, const std::string& Format);

// A number a text typed over a cell reads as under the workbook number format the cell keeps,
// and that format; none when the cell keeps no format or the format does not show the text
// (ReadTypedInFormat).
struct TNumberInFormat {
    double Value = 0;
    std::string Format;
};
std::optional<TNumberInFormat> TypedInKeptFormat(TQuillStringGrid& Grid, int ACol, int ARow, std::string_view Text);

// How a save reads a text: a plain grid's (a file from elsewhere, which has no kinds) and a sheet
// filled from such a file by its column's reading, a spreadsheet's own as its formulas read it.
enum class TSavedReading { PlainGrid, SheetByColumn, AsFormulasRead };
// What a save reads Text, a cell's text in column ACol keeping no value, as: a finite number; in
// a plain grid a time only when written the column's way, as the file's own reading of a typed
// text reads the others by the locale's time format.
TColumnTypedNumber ReadAsSaved(TColumnWritings& Writings, int ACol, std::string_view Text, TSavedReading Reading);

// Has a plain grid keep a text a workbook gave the cell at (ACol, ARow) as a text, where its save
// would write it as a value of another kind (00123 or 1e3 as a number, TRUE as a logical, 12/05
// as a date): by its column's reading, else by the file's reading of a typed text in DateFormat
// and TimeFormat. A text whose column's reading matters (TColumnWritings::ReadsByColumn) is asked
// once the column's cells are in, as that reading depends on them all. Only the cells so read
// spend memory on the value kept; a text typed over one later is saved as it reads.
void KeepTextReadOtherwise(TQuillStringGrid& Grid, TColumnWritings& Writings, int ACol, int ARow,
                           std::string_view DateFormat, std::string_view TimeFormat);

// Has a plain grid keep a number format on each cell a person types a plain number over (1500
// over 1,234), when the cell keeps none and its text showed a number in a look of its own: the
// format that look is saved with (#,##0, 0.0%, a currency's), under which the typed number is then
// saved (TypedInKeptFormat), as the untouched cell would have been. A workbook's cells keep no
// format where their text is saved with it, so only cells typed over spend memory on one. A typed
// text of a look of its own is saved with that look, a date or a time keeps what it keeps, and a
// paste brings its texts as they are.
// A text typed or pasted over a cell that keeps a number format, which the format reads as a
// number (TypedInKeptFormat), then shows as the format shows that number, as the save writes it
// and a reopened file shows it (-60 over -$56.78 as -$60.00, 15 in a 0.0% cell as 15.0%); the
// number typed is what is saved. A text the format does not read stays as typed.
void KeepFormatsOfCellsTypedOver(TQuillStringGrid& Grid);

// Has the cells of ARow, a row just put in among a sheet's rows, keep the number formats the
// cells of the row beside it keep (the row above; the one below for the first row under the
// headings), so that a date or an amount typed there reads and saves as the others in its column
// do (02/11/2026 under dd/mm/yyyy as 2 November). A plain grid's cell takes its neighbour's
// alignment too. No value is taken, and a cell that keeps a format of its own keeps it.
void TakeNeighbourRowFormats(TQuillStringGrid& Grid, int ARow);

} // namespace spreadsheet
