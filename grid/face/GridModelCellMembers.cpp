// Real-row access, the write of a cell, copying another grid's cells, the
// objects in cells and the settings of cell texts: the model holds every
// row, hidden or shown.
#include "grid/QuillGrid.h"

#include "grid/CellLayout.h"

#include "grid/base/CellProperties.h"
#include "grid/base/ShownBaseCell.h"
#include "grid/model/GridModel.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Redraw.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include "grid/util/AuxLists.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/util/QuillUtilParse.h"
#include "grid/util/QuillUtilText.h"
#include "grid/util/SlimCellObject.h"
#include "grid/model/CellNumbers.h"
#include "grid/interact/EditController.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "render/HTMLUtils.h"

// The cell store asks the grid through its own members, so that a derived
// grid's overrides (SetGridCell, DisplColIndex, ClearRect ...) and the
// display-text events take part.
class TQuillStringGrid::TCellStoreAccess final : public grid::TCellStoreOwner {
public:
    // Holds the grid by reference and is built as a local for one call, so it must not be kept
    // beyond that call.
    explicit TCellStoreAccess(TQuillStringGrid& AGrid) : TCellStoreOwner(*AGrid.FLayout), Grid(AGrid) {}

    // GetCellEx and SetCellEx take a real column with a shown row; the members below with AReal
    // take a real row, which may be hidden. Mixing the two hits another row as soon as a row above
    // is hidden.
    std::string ShownText(int ACol, int ARow) override { return Grid.GetCellEx(ACol, ARow); }
    void SetShownText(int ACol, int ARow, const std::string& Value) override { Grid.SetCellEx(ACol, ARow, Value); }
    void SetShownObject(int ACol, int ARow, TObject* Value) override { Grid.SetObjectEx(ACol, ARow, Value); }
    void HiddenDisplayText(int ACol, int AReal, std::string& Text) override { Grid.DoGetDisplText(ACol, AReal, Text); }
    void StoreCellText(int ACol, int AReal, const std::string& Value) override
    {
        Grid.StoreCellText(ACol, AReal, Value);
    }
    // The caller owns the returned object. Until then the unique_ptr holds it, so nothing leaks if
    // rebuilding the graphic throws.
    TObject* NewCellProperties(int ACol, int AReal) override
    {
        auto props = std::make_unique<TCellProperties>(&Grid, ACol, AReal);
        // A slim object in the slot is a compact form of a cell graphic. It is rebuilt as a full
        // graphic owned by the new properties, so the cell keeps its graphic when it gains
        // properties.
        if (const auto* slim = grid::TSlimCellObject::From(Grid.GetRealCellObject(ACol, AReal)))
            props->SetGraphicObject(slim->NewGraphic().release());
        return props.release();
    }

    void UnHideRowsAll() override { Grid.UnHideRowsAll(); }
    void UnHideColumnsAll() override { Grid.UnHideColumnsAll(); }
    void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) override { Grid.ClearRect(ACol1, ARow1, ACol2, ARow2); }
    void SetColCount(int Value) override { Grid.SetColCount(Value); }
    void SetRowCount(int Value) override { Grid.SetRowCount(Value); }
    void HideRow(int AReal) override { Grid.HideRow(AReal); }
    void HideColumn(int ACol) override { Grid.HideColumn(ACol); }

private:
    TQuillStringGrid& Grid;
};

// A write of a cell's text: the store (a derived grid may keep its own), the
// footer, then the repaint of the cell and of the editor over it.
void TQuillStringGrid::WriteCellText(int ACol, int ARow, const std::string& Value)
{
    // The store comes first because the footer and the repaint both work from the new text.
    SetGridCell(ACol, ARow, Value);
    FooterCellEdited(ACol, ARow);
    // Storage uses the real column, drawing the displayed one: with real column 1 hidden, real
    // column 3 is drawn at 2. ARow is already a shown row and needs no mapping.
    const int displCol = DisplColIndex(ACol);
    // Under BeginUpdate the whole grid repaints once at the end; a grid on no window (a sheet
    // read by formulas alone, or one not placed yet) has nothing shown to repaint and is drawn
    // whole once placed.
    if (Parent() && displCol < ColCount() && ARow < RowCount() && ui::RedrawOn(*this)) InvalidateCell(displCol, ARow);
    // An open editor covers its cell, so repainting the cell alone would leave the old text in
    // view. This check does not depend on the window and update conditions above.
    if (EditorMode() && displCol == Col() && ARow == Row()) InvalidateEditor();
}

void TQuillStringGrid::AssignCells(const TPersistent* Source)
{
    const auto* from = dynamic_cast<const TQuillStringGrid*>(Source);
    TCellStoreAccess access(*this);
    // A null source, one of another class and the grid itself all return quietly, leaving the
    // cells as they are.
    if (!from || from == this) return;
    Model().AssignCells(from->Model(), from->TotalColCount(), from->TotalRowCount(), access);
    Invalidate();
}

// Only property objects are the grid's; anything else in a slot was put there
// by the application and stays its own.
void TQuillStringGrid::FreeCellObject(TObject* Object) { grid::TGridModel::FreeCellObject(Object); }
void TQuillStringGrid::FreeRowObjects(int AReal) { Model().FreeRowObjects(AReal); }

std::string TQuillStringGrid::AllCells(int ACol, int ARow)
{
    TCellStoreAccess access(*this);
    // The access lets display-text handling take part, so the result can differ from the stored
    // text that AllGridCells returns.
    return Model().AllCellText(ACol, ARow, access);
}

void TQuillStringGrid::SetAllCells(int ACol, int ARow, const std::string& Value)
{
    TCellStoreAccess access(*this);
    // The model answers with the shown row to repaint, or a negative number when there is none, as
    // for a hidden row.
    if (const int displ = Model().SetAllCellText(ACol, ARow, Value, access); displ >= 0) RepaintShownColumn(ACol, displ);
}

std::string TQuillStringGrid::AllGridCells(int ACol, int ARow) const
{
    // Only negative indexes are caught here; they give an empty text. The stored text is returned
    // without the grid's display steps.
    if (ACol < 0 || ARow < 0) return {};
    return Model().Rows().Text(ACol, ARow);
}

void TQuillStringGrid::SetAllGridCells(int ACol, int ARow, const std::string& Value)
{
    StoreCellText(ACol, ARow, Value);
    // DisplRowIndex is asked only for a row that is shown, since a hidden one has no displayed
    // position to repaint.
    if (!IsHiddenRow(ARow)) RepaintShownColumn(ACol, DisplRowIndex(ARow));
}

// Takes a real column but a shown row. A hidden column ends the call; otherwise the column is
// mapped to its displayed position.
void TQuillStringGrid::RepaintShownColumn(int ARealCol, int ARow)
{
    if (!IsHiddenColumn(ARealCol)) RepaintCell(Model().Columns().RealToDispl(ARealCol), ARow);
}

std::u16string TQuillStringGrid::AllWideCells(int ACol, int ARow) { return rtl::Utf8ToUtf16(AllCells(ACol, ARow)); }

void TQuillStringGrid::SetAllWideCells(int ACol, int ARow, const std::u16string& Value)
{
    SetAllCells(ACol, ARow, rtl::Utf16ToUtf8(Value));
}

TObject* TQuillStringGrid::AllObjects(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0) return nullptr;
    // The application's object sits inside the cell's property object, not directly in the slot.
    // An empty slot, or one holding another kind of object, gives null.
    const auto* props = dynamic_cast<const TCellProperties*>(Model().Rows().Object(ACol, ARow));
    return props ? reinterpret_cast<TObject*>(props->CellObject()) : nullptr;
}

void TQuillStringGrid::SetAllObjects(int ACol, int ARow, TObject* Value)
{
    TCellStoreAccess access(*this);
    Model().SetAllCellObject(ACol, ARow, Value, access);
}

void TQuillStringGrid::SwapCells(TGridCoord FromCell, TGridCoord ToCell)
{
    // The rows come in as shown rows and are mapped to real ones; the columns are passed on
    // unmapped and so must be real already.
    Model().Rows().SwapCells(FromCell.X, RealRowIndex(FromCell.Y), ToCell.X, RealRowIndex(ToCell.Y));
}

// Cell texts.

const std::string& TQuillStringGrid::CheckTrue() const noexcept { return Model().CellTexts().CheckTrue; }
void TQuillStringGrid::SetCheckTrue(const std::string& Value) { Model().CellTexts().CheckTrue = Value; }
const std::string& TQuillStringGrid::CheckFalse() const noexcept { return Model().CellTexts().CheckFalse; }
void TQuillStringGrid::SetCheckFalse(const std::string& Value) { Model().CellTexts().CheckFalse = Value; }
const std::string& TQuillStringGrid::FloatFormat() const noexcept { return Model().CellTexts().FloatFormat; }
// Cells hold formatted text, so those written before keep their old look. Footer numbers remember
// the format they were shown in and are formatted anew at their next update.
void TQuillStringGrid::SetFloatFormat(const std::string& Value) { Model().CellTexts().FloatFormat = Value; }
bool TQuillStringGrid::ShowNullDates() const noexcept { return Model().CellTexts().ShowNullDates; }
void TQuillStringGrid::SetShowNullDates(bool Value) noexcept { Model().CellTexts().ShowNullDates = Value; }
bool TQuillStringGrid::URLShowInText() const noexcept { return Model().CellTexts().URLShowInText; }

void TQuillStringGrid::SetURLShowInText(bool Value)
{
    // Setting the value it already has costs no repaint.
    if (Value == URLShowInText()) return;
    Model().CellTexts().URLShowInText = Value;
    Invalidate();
}

bool TQuillStringGrid::EditWithTags() const noexcept { return Model().CellTexts().EditWithTags; }
void TQuillStringGrid::SetEditWithTags(bool Value) noexcept { Model().CellTexts().EditWithTags = Value; }

// Cell access of the string grid: shown texts, typed values, edit text and
// the current cell. Real-row access is the model's (above).

void TQuillStringGrid::DoGetDisplText(int ACol, int ARow, std::string& Value)
{
    // The base fills in the text first; AnchorLinks then works on that result in place. In the
    // reverse order, links in the text the base supplies would be missed.
    TBaseGrid::DoGetDisplText(ACol, ARow, Value);
    Model().CellTexts().AnchorLinks(Value);
}

// Typed values.

int TQuillStringGrid::CheckedInt(const std::string& Text) const
{
    std::int32_t value = 0;
    // Ints and AllInts both read through this check, so a text that is no integer raises the same
    // error for shown and real rows.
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
    // With hidden columns the real index and the displayed position can differ, so the cell is
    // repainted at its mapped position. Without any, the two are equal.
    if (NumHiddenColumns() > 0) RepaintShownColumn(ACol, ARow);
}

int TQuillStringGrid::AllInts(int ACol, int ARow) { return CheckedInt(AllCells(ACol, ARow)); }

void TQuillStringGrid::SetAllInts(int ACol, int ARow, int Value) { SetAllCells(ACol, ARow, IntToStr(Value)); }

double TQuillStringGrid::Floats(int ACol, int ARow) { return CheckedFloat(GetCellEx(ACol, ARow)); }

void TQuillStringGrid::SetFloats(int ACol, int ARow, double Value)
{
    // The cell keeps only the digits the format leaves: with "%.2f", 3.14159 is stored as 3.14,
    // and Floats then returns 3.14.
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
    // Zero and negative values count as no date and empty the cell unless ShowNullDates is set. A
    // value of 0.5 is above zero and is written as a date.
    SetCellEx(ACol, ARow, Value > 0 || ShowNullDates() ? DateToStr(Value) : std::string());
}

TDateTime TQuillStringGrid::Times(int ACol, int ARow) { return StrToTime(GetCellEx(ACol, ARow)); }

// Zero is midnight here, a valid time, so there is no empty case as in SetDates.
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
    // ACol names a column by its original index, and ColumnPosition tells where it stands now: if
    // column 2 was moved to 5, column 5 is read. A negative answer means no known position, and
    // ACol is used as given.
    const int position = ColumnPosition(ACol);
    return GetCellEx(position < 0 ? ACol : position, ARow);
}

void TQuillStringGrid::SetOriginalCells(int ACol, int ARow, const std::string& Value)
{
    // The same mapping as in OriginalCells, so that a write and a later read meet in one cell.
    const int position = ColumnPosition(ACol);
    SetCellEx(position < 0 ? ACol : position, ARow, Value);
}

// UnSortedCellRow gives a real row, hence AllCells rather than GetCellEx.
std::string TQuillStringGrid::UnSortedCells(int ACol, int ARow) { return AllCells(ACol, UnSortedCellRow(ARow)); }

void TQuillStringGrid::SetUnSortedCells(int ACol, int ARow, const std::string& Value)
{
    SetAllCells(ACol, UnSortedCellRow(ARow), Value);
}

// Edit text and the current cell.

std::string TQuillStringGrid::ProvideEditText(int ACol, int ARow) { return EditController().StartText(ACol, ARow); }

void TQuillStringGrid::ApplyEditText(int ACol, int ARow, const std::string& Value)
{
    // The text of a merged area belongs to its base cell: in a merge over columns 2 to 4 and rows
    // 1 to 2, an edit at (3, 2) is stored at (2, 1).
    const TPoint base = grid::ShownBaseCell(*this, ACol, ARow);
    SetGridCell(RealColIndex(base.X), base.Y, Value);
    // Runs after the store, so whatever it sets off finds the new text. It receives the cell as
    // given, not the base cell.
    TDrawGrid::ApplyEditText(ACol, ARow, Value);
}

std::string TQuillStringGrid::CurrentCell()
{
    const TPoint base = grid::ShownBaseCell(*this, Col(), Row());
    // Reads through GetGridCell, which a derived grid may override, whereas GetCurrentCellValue
    // reads the same cell through GetCellEx.
    return GetGridCell(RealColIndex(base.X), base.Y);
}

void TQuillStringGrid::SetCurrentCell(const std::string& Value)
{
    const TPoint base = grid::ShownBaseCell(*this, Col(), Row());
    SetCellEx(RealColIndex(base.X), base.Y, Value);
}

std::string TQuillStringGrid::GetCurrentCellValue()
{
    const TPoint base = grid::ShownBaseCell(*this, Col(), Row());
    return GetCellEx(RealColIndex(base.X), base.Y);
}

void TQuillStringGrid::SetCurrentCellValue(const std::string& Value)
{
    const TPoint base = grid::ShownBaseCell(*this, Col(), Row());
    // ApplyEditText expects a displayed column and maps it itself. Mapping it here as well would
    // shift it twice: with column 1 hidden, displayed 2 would become 3 and then 4.
    ApplyEditText(base.X, base.Y, Value);
    // The editor is told only once the text is stored, and only if an edit controller exists.
    if (FEditCtl) FEditCtl->EditorStoredPaste(Value);
}
