// Cell access of the string grid: shown and stored texts, real-row access,
// typed values, edit text and the current cell.
#include "grid/QuillGrid.h"

#include <algorithm>
#include <cmath>

#include "grid/util/AuxLists.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/util/QuillUtilHtml.h"
#include "grid/util/QuillUtilParse.h"
#include "grid/util/QuillUtilText.h"
#include "grid/model/CellNumbers.h"
#include "grid/model/GridModel.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "render/HTMLUtils.h"

namespace {

// Tried in this order; the first marker found in the text is anchored.
constexpr const char* UrlMarkers[] = {"HTTP://", "WWW.", "MAILTO:", "HTTPS://", "NNTP://", "FILE://", "FTP://"};

} // namespace

void TQuillStringGrid::DoGetDisplText(int ACol, int ARow, std::string& Value)
{
    TBaseGrid::DoGetDisplText(ACol, ARow, Value);
    if (URLShowInText()) {
        std::string anchored;
        for (const char* marker : UrlMarkers)
            if (WrapURLInAnchor(Value, marker, anchored)) {
                Value = std::move(anchored);
                break;
            }
    }
}

void TQuillStringGrid::SetURLShowInText(bool Value)
{
    if (Value == URLShowInText()) return;
    // Only the shown text depends on this setting, so a repaint is enough and no stored text
    // changes.
    FModel->CellTexts().URLShowInText = Value;
    Invalidate();
}

// Real-row access.

std::string TQuillStringGrid::AllCells(int ACol, int ARow)
{
    // Negative indexes give an empty text rather than reaching the row store.
    if (ACol < 0 || ARow < 0) return {};
    // A hidden row has no displayed index for GetCellEx, so its stored text is read directly and
    // passed through DoGetDisplText by hand.
    if (IsHiddenRow(ARow)) {
        std::string text = FModel->Rows().Text(ACol, ARow);
        DoGetDisplText(ACol, ARow, text);
        return text;
    }
    return GetCellEx(ACol, DisplRowIndex(ARow));
}

void TQuillStringGrid::SetAllCells(int ACol, int ARow, const std::string& Value)
{
    // Nothing of a hidden row is on screen, so the text is stored without a repaint.
    if (IsHiddenRow(ARow)) {
        StoreCellText(ACol, ARow, Value);
        return;
    }
    SetCellEx(ACol, DisplRowIndex(ARow), Value);
    RepaintShownColumn(ACol, DisplRowIndex(ARow));
}

std::string TQuillStringGrid::AllGridCells(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0) return {};
    // Returns the stored text as it is, without the DoGetDisplText step that AllCells applies to
    // hidden rows.
    return FModel->Rows().Text(ACol, ARow);
}

// Writes straight to the store for shown and hidden rows alike, where SetAllCells sends shown rows
// through SetCellEx. Only a shown row needs the repaint.
void TQuillStringGrid::SetAllGridCells(int ACol, int ARow, const std::string& Value)
{
    StoreCellText(ACol, ARow, Value);
    if (!IsHiddenRow(ARow)) RepaintShownColumn(ACol, DisplRowIndex(ARow));
}

// Takes a real column but a displayed row. A hidden column has no cell on screen, so nothing is
// repainted for it.
void TQuillStringGrid::RepaintShownColumn(int ARealCol, int ARow)
{
    if (!IsHiddenColumn(ARealCol)) RepaintCell(FModel->Columns().RealToDispl(ARealCol), ARow);
}

std::u16string TQuillStringGrid::AllWideCells(int ACol, int ARow) { return rtl::Utf8ToUtf16(AllCells(ACol, ARow)); }

void TQuillStringGrid::SetAllWideCells(int ACol, int ARow, const std::u16string& Value)
{
    SetAllCells(ACol, ARow, rtl::Utf16ToUtf8(Value));
}

// The row store holds a TCellProperties object for the cell, and the user's object sits inside it
// as a pointer-sized number. Without such properties the result is null.
TObject* TQuillStringGrid::AllObjects(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0) return nullptr;
    const auto* props = dynamic_cast<const TCellProperties*>(FModel->Rows().Object(ACol, ARow));
    return props ? reinterpret_cast<TObject*>(props->CellObject()) : nullptr;
}

void TQuillStringGrid::SetAllObjects(int ACol, int ARow, TObject* Value)
{
    if (IsHiddenRow(ARow)) {
        // A hidden row keeps its property object; the user object goes into it.
        auto* props = dynamic_cast<TCellProperties*>(FModel->Rows().Object(ACol, ARow));
        // Created on demand, so setting an object on a bare cell works in a hidden row too;
        // existing properties are kept, and only their user object changes.
        if (!props) {
            props = new TCellProperties(this, ACol, ARow);
            FModel->Rows().SetObject(ACol, ARow, props);
        }
        props->SetCellObject(reinterpret_cast<std::uintptr_t>(Value));
        return;
    }
    SetObjectEx(ACol, DisplRowIndex(ARow), Value);
}

// A hidden column's width exists only in the column model; a shown one is asked from the grid by
// displayed index. An index outside the displayed columns gives 0.
int TQuillStringGrid::AllColWidths(int ACol) const
{
    if (IsHiddenColumn(ACol)) return FModel->Columns().Width(ACol);
    const int displ = FModel->Columns().RealToDispl(ACol);
    return displ >= 0 && displ < ColCount() ? ColWidths(displ) : 0;
}

void TQuillStringGrid::SetAllColWidths(int ACol, int Value)
{
    if (ACol < 0) return;
    // Stored in the model even for a hidden column, which is where AllColWidths reads it back. A
    // shown column also needs the grid's own width set below.
    FModel->Columns().SetWidth(ACol, Value);
    if (!IsHiddenColumn(ACol)) {
        const int displ = FModel->Columns().RealToDispl(ACol);
        if (displ < ColCount()) SetColWidths(displ, Value);
    }
}

// Typed values.

int TQuillStringGrid::CheckedInt(const std::string& Text) const
{
    std::string s = Trim(Text);
    // An empty cell or a lone minus sign counts as 0 instead of raising the error below.
    if (s.empty() || s == "-") return 0;
    std::int32_t value = 0;
    // Text that is no number raises the error, and so does one beyond 32 bits, such as 2147483648.
    if (!TryStrToInt(s, value)) throw EQuillGridError("Cell does not contain integer value");
    return value;
}

// TryCellFloat alone decides which texts pass; the text reaches it untrimmed, and any refusal
// becomes an EQuillGridError.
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
    // With hidden columns the real and displayed index of a column can differ, so the cell is
    // repainted through the mapping in RepaintShownColumn.
    if (NumHiddenColumns() > 0) RepaintShownColumn(ACol, ARow);
}

int TQuillStringGrid::AllInts(int ACol, int ARow) { return CheckedInt(AllCells(ACol, ARow)); }

void TQuillStringGrid::SetAllInts(int ACol, int ARow, int Value) { SetAllCells(ACol, ARow, IntToStr(Value)); }

double TQuillStringGrid::Floats(int ACol, int ARow) { return CheckedFloat(GetCellEx(ACol, ARow)); }

// The cell keeps only the formatted text, so digits the format drops are lost: with two decimals,
// 3.14159 reads back as 3.14.
void TQuillStringGrid::SetFloats(int ACol, int ARow, double Value)
{
    SetCellEx(ACol, ARow, Format(FloatFormat(), {Value}));
}

double TQuillStringGrid::AllFloats(int ACol, int ARow) { return CheckedFloat(AllCells(ACol, ARow)); }

void TQuillStringGrid::SetAllFloats(int ACol, int ARow, double Value)
{
    SetAllCells(ACol, ARow, Format(FloatFormat(), {Value}));
}

TDateTime TQuillStringGrid::Dates(int ACol, int ARow) { return StrToDate(GetCellEx(ACol, ARow)); }

void TQuillStringGrid::SetDates(int ACol, int ARow, TDateTime Value)
{
    // Zero and negative values leave the cell empty unless ShowNullDates() is set. The time of day
    // is not written.
    SetCellEx(ACol, ARow, Value > 0 || ShowNullDates() ? DateToStr(Value) : std::string());
}

TDateTime TQuillStringGrid::Times(int ACol, int ARow) { return StrToTime(GetCellEx(ACol, ARow)); }

// Zero is midnight here, a valid time, so it is written out rather than left empty as in SetDates.
void TQuillStringGrid::SetTimes(int ACol, int ARow, TDateTime Value) { SetCellEx(ACol, ARow, TimeToStr(Value)); }

std::u16string TQuillStringGrid::WideCells(int ACol, int ARow) const { return rtl::Utf8ToUtf16(Cells(ACol, ARow)); }

void TQuillStringGrid::SetWideCells(int ACol, int ARow, const std::u16string& Value)
{
    SetCells(ACol, ARow, rtl::Utf16ToUtf8(Value));
}

std::string TQuillStringGrid::StrippedCells(int ACol, int ARow) { return StripHTMLMarkup(GetCellEx(ACol, ARow)); }

// Always counts line breaks, whatever MultiLineCells() says; RowLineCount makes that test before
// calling.
int TQuillStringGrid::LinesInCell(int ACol, int ARow) { return CountLines(GetCellEx(ACol, ARow), true); }

// ColumnPosition finds where the column stands now; a negative answer falls back to ACol itself.
// SetOriginalCells follows the same rule, so both reach the same cell.
std::string TQuillStringGrid::OriginalCells(int ACol, int ARow)
{
    const int position = ColumnPosition(ACol);
    return GetCellEx(position < 0 ? ACol : position, ARow);
}

void TQuillStringGrid::SetOriginalCells(int ACol, int ARow, const std::string& Value)
{
    const int position = ColumnPosition(ACol);
    SetCellEx(position < 0 ? ACol : position, ARow, Value);
}

// UnSortedCellRow translates the row, and the result is used as a real row, so hidden rows can be
// reached as well.
std::string TQuillStringGrid::UnSortedCells(int ACol, int ARow) { return AllCells(ACol, UnSortedCellRow(ARow)); }

void TQuillStringGrid::SetUnSortedCells(int ACol, int ARow, const std::string& Value)
{
    SetAllCells(ACol, UnSortedCellRow(ARow), Value);
}

// Edit text and the current cell.

std::string TQuillStringGrid::ProvideEditText(int ACol, int ARow)
{
    // Within a merged area the text belongs to the base cell, so that is the one read, whichever
    // cell is being edited.
    const TPoint base = BaseCell(ACol, ARow);
    std::string text = GetGridCell(RealColIndex(base.X), base.Y);
    // The handler is told the cell that was asked for, not the base cell, and may replace the
    // text.
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, text);
    // Stripping comes after the handler, so markup it adds is removed too unless EditWithTags() is
    // set.
    return EditWithTags() ? text : StripHTMLMarkup(text);
}

void TQuillStringGrid::ApplyEditText(int ACol, int ARow, const std::string& Value)
{
    const TPoint base = BaseCell(ACol, ARow);
    SetGridCell(RealColIndex(base.X), base.Y, Value);
    // Called after the text is stored, with the original cell rather than the base cell.
    TDrawGrid::ApplyEditText(ACol, ARow, Value);
}

std::string TQuillStringGrid::CurrentCell()
{
    const TPoint base = BaseCell(Col(), Row());
    return GetGridCell(RealColIndex(base.X), base.Y);
}

// Writes directly through SetCellEx, whereas SetCurrentCellValue takes the same path as edited
// text.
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
    // Goes through ApplyEditText, so the inherited edit handling runs as it does for text from an
    // editor.
    ApplyEditText(base.X, base.Y, Value);
}

// X is used as a real column, while Y is a displayed row translated first. Texts and the stored
// property objects change places, so whatever those objects hold goes along with the text.
void TQuillStringGrid::SwapCells(TGridCoord FromCell, TGridCoord ToCell)
{
    const int fromRow = RealRowIndex(FromCell.Y), toRow = RealRowIndex(ToCell.Y);
    // Text and object of the first cell are kept aside because the next writes overwrite them.
    std::string text = FModel->Rows().Text(FromCell.X, fromRow);
    TObject* object = FModel->Rows().Object(FromCell.X, fromRow);
    FModel->Rows().SetText(FromCell.X, fromRow, FModel->Rows().Text(ToCell.X, toRow));
    FModel->Rows().SetObject(FromCell.X, fromRow, FModel->Rows().Object(ToCell.X, toRow));
    FModel->Rows().SetText(ToCell.X, toRow, text);
    FModel->Rows().SetObject(ToCell.X, toRow, object);
}
