// Cell access of the string grid: shown texts, typed values, edit text and
// the current cell. Real-row access is the model's (GridModelCellMembers.cpp).
#include "grid/QuillGrid.h"

#include <algorithm>
#include <cmath>

#include "grid/util/AuxLists.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/util/QuillUtilParse.h"
#include "grid/util/QuillUtilText.h"
#include "grid/model/CellNumbers.h"
#include "grid/model/GridModel.h"
#include "grid/interact/EditController.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "render/HTMLUtils.h"

// Reads and writes cells as text and converts at the edges: typed getters parse the text, typed
// setters format a value and store the result. Plain accessors go through GetCellEx and SetCellEx,
// the All forms through AllCells and SetAllCells. Members for the current cell first find its base
// cell with BaseCell and then turn the shown column into a real one with RealColIndex.
void TQuillStringGrid::DoGetDisplText(int ACol, int ARow, std::string& Value)
{
    TBaseGrid::DoGetDisplText(ACol, ARow, Value);
    // Needs the text the base class has just filled in, and works on it in place.
    Model().CellTexts().AnchorLinks(Value);
}

// Typed values.

int TQuillStringGrid::CheckedInt(const std::string& Text) const
{
    std::int32_t value = 0;
    // Throws instead of returning 0, so a cell with unreadable text cannot be mistaken for one
    // that holds zero.
    if (!grid::TryCellInt(Text, value)) throw EQuillGridError("Cell does not contain integer value");
    return value;
}

double TQuillStringGrid::CheckedFloat(const std::string& Text) const
{
    double value = 0;
    if (!grid::TryCellFloat(Text, value)) throw EQuillGridError("Cell does not contain a float value");
    return value;
}

int TQuillStringGrid::Ints(int ACol, int ARow) { return CheckedInt(GetCellEx(ACol, ARow)); }

void TQuillStringGrid::SetInts(int ACol, int ARow, int Value)
{
    SetCellEx(ACol, ARow, IntToStr(Value));
    // With hidden columns a real column number can differ from the shown one, so the shown cell is
    // repainted explicitly.
    if (NumHiddenColumns() > 0) RepaintShownColumn(ACol, ARow);
}

int TQuillStringGrid::AllInts(int ACol, int ARow) { return CheckedInt(AllCells(ACol, ARow)); }

void TQuillStringGrid::SetAllInts(int ACol, int ARow, int Value) { SetAllCells(ACol, ARow, IntToStr(Value)); }

double TQuillStringGrid::Floats(int ACol, int ARow) { return CheckedFloat(GetCellEx(ACol, ARow)); }

void TQuillStringGrid::SetFloats(int ACol, int ARow, double Value)
{
    // Only the digits FloatFormat() keeps are stored: with %.2f, 3.14159 becomes 3.14, and that is
    // what Floats reads back.
    SetCellEx(ACol, ARow, Format(FloatFormat(), {Value}));
}

double TQuillStringGrid::AllFloats(int ACol, int ARow) { return CheckedFloat(AllCells(ACol, ARow)); }

void TQuillStringGrid::SetAllFloats(int ACol, int ARow, double Value)
{
    SetAllCells(ACol, ARow, Format(FloatFormat(), {Value}));
}

// No check is made here, so text that is not a date is left to StrToDate.
TDateTime TQuillStringGrid::Dates(int ACol, int ARow) { return StrToDate(GetCellEx(ACol, ARow)); }

void TQuillStringGrid::SetDates(int ACol, int ARow, TDateTime Value)
{
    // A value of zero or less is written as an empty text unless ShowNullDates() is on.
    SetCellEx(ACol, ARow, Value > 0 || ShowNullDates() ? DateToStr(Value) : std::string());
}

TDateTime TQuillStringGrid::Times(int ACol, int ARow) { return StrToTime(GetCellEx(ACol, ARow)); }

// Zero is not blanked as in SetDates, since as a time it means midnight.
void TQuillStringGrid::SetTimes(int ACol, int ARow, TDateTime Value) { SetCellEx(ACol, ARow, TimeToStr(Value)); }

std::u16string TQuillStringGrid::WideCells(int ACol, int ARow) const { return rtl::Utf8ToUtf16(Cells(ACol, ARow)); }

void TQuillStringGrid::SetWideCells(int ACol, int ARow, const std::u16string& Value)
{
    SetCells(ACol, ARow, rtl::Utf16ToUtf8(Value));
}

std::string TQuillStringGrid::StrippedCells(int ACol, int ARow) { return StripHTMLMarkup(GetCellEx(ACol, ARow)); }

int TQuillStringGrid::LinesInCell(int ACol, int ARow) { return CountLines(GetCellEx(ACol, ARow), true); }

std::string TQuillStringGrid::OriginalCells(int ACol, int ARow)
{
    const int position = ColumnPosition(ACol);
    // If column 2 now stands at position 0, asking for 2 reads column 0. A negative position falls
    // back to the column as given.
    return GetCellEx(position < 0 ? ACol : position, ARow);
}

void TQuillStringGrid::SetOriginalCells(int ACol, int ARow, const std::string& Value)
{
    const int position = ColumnPosition(ACol);
    SetCellEx(position < 0 ? ACol : position, ARow, Value);
}

// The row is mapped by UnSortedCellRow first, while the column is used as it is.
std::string TQuillStringGrid::UnSortedCells(int ACol, int ARow) { return AllCells(ACol, UnSortedCellRow(ARow)); }

void TQuillStringGrid::SetUnSortedCells(int ACol, int ARow, const std::string& Value)
{
    SetAllCells(ACol, UnSortedCellRow(ARow), Value);
}

// Edit text and the current cell.

std::string TQuillStringGrid::ProvideEditText(int ACol, int ARow) { return EditController().StartText(ACol, ARow); }

void TQuillStringGrid::ApplyEditText(int ACol, int ARow, const std::string& Value)
{
    const TPoint base = BaseCell(ACol, ARow);
    SetGridCell(RealColIndex(base.X), base.Y, Value);
    // The inherited step runs after the text is stored and gets the cell as given, not its base
    // cell.
    TDrawGrid::ApplyEditText(ACol, ARow, Value);
}

std::string TQuillStringGrid::CurrentCell()
{
    const TPoint base = BaseCell(Col(), Row());
    return GetGridCell(RealColIndex(base.X), base.Y);
}

// Stores the text directly, without the inherited edit step that SetCurrentCellValue goes through.
void TQuillStringGrid::SetCurrentCell(const std::string& Value)
{
    const TPoint base = BaseCell(Col(), Row());
    SetCellEx(RealColIndex(base.X), base.Y, Value);
}

std::string TQuillStringGrid::GetCurrentCellValue()
{
    const TPoint base = BaseCell(Col(), Row());
    return GetCellEx(RealColIndex(base.X), base.Y);
}

void TQuillStringGrid::SetCurrentCellValue(const std::string& Value)
{
    const TPoint base = BaseCell(Col(), Row());
    // The column is passed unmapped because ApplyEditText calls RealColIndex itself; mapping it
    // here too would apply the shift twice.
    ApplyEditText(base.X, base.Y, Value);
}
