// Real-row access, the write of a cell, copying another grid's cells, the
// objects in cells and the settings of cell texts: the model holds every
// row, hidden or shown.
#include "grid/QuillGrid.h"

#include "grid/base/CellProperties.h"
#include "grid/model/GridModel.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Redraw.h"

// The cell store asks the grid through its own members, so that a derived
// grid's overrides (SetGridCell, DisplColIndex, ClearRect ...) and the
// display-text events take part.
class TQuillStringGrid::TCellStoreAccess final : public grid::TCellStoreOwner, public grid::TCellWriteOwner {
public:
    explicit TCellStoreAccess(TQuillStringGrid& AGrid) : Grid(AGrid) {}

    std::string ShownText(int ACol, int ARow) override { return Grid.GetCellEx(ACol, ARow); }
    void SetShownText(int ACol, int ARow, const std::string& Value) override { Grid.SetCellEx(ACol, ARow, Value); }
    void SetShownObject(int ACol, int ARow, TObject* Value) override { Grid.SetObjectEx(ACol, ARow, Value); }
    void HiddenDisplayText(int ACol, int AReal, std::string& Text) override { Grid.DoGetDisplText(ACol, AReal, Text); }
    void StoreCellText(int ACol, int AReal, const std::string& Value) override
    {
        Grid.StoreCellText(ACol, AReal, Value);
    }
    void RepaintShownColumn(int ACol, int ARow) override { Grid.RepaintShownColumn(ACol, ARow); }
    TObject* NewCellProperties(int ACol, int AReal) override { return new TCellProperties(&Grid, ACol, AReal); }

    int RowCount() const override { return Grid.RowCount(); }
    int TotalColCount() const override { return Grid.TotalColCount(); }
    void UnHideRowsAll() override { Grid.UnHideRowsAll(); }
    void UnHideColumnsAll() override { Grid.UnHideColumnsAll(); }
    void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) override { Grid.ClearRect(ACol1, ARow1, ACol2, ARow2); }
    void SetColCount(int Value) override { Grid.SetColCount(Value); }
    void SetRowCount(int Value) override { Grid.SetRowCount(Value); }
    void HideRow(int AReal) override { Grid.HideRow(AReal); }
    void HideColumn(int ACol) override { Grid.HideColumn(ACol); }
    void Invalidate() override { Grid.Invalidate(); }

    void SetGridCell(int ACol, int ARow, const std::string& Value) override { Grid.SetGridCell(ACol, ARow, Value); }
    void FooterCellEdited(int ACol, int ARow) override { Grid.FooterCellEdited(ACol, ARow); }
    int DisplColIndex(int ACol) override { return Grid.DisplColIndex(ACol); }
    int ColCount() const override { return Grid.ColCount(); }
    bool RedrawOn() const override { return ui::RedrawOn(Grid); }
    void InvalidateCell(int ACol, int ARow) override { Grid.InvalidateCell(ACol, ARow); }
    bool EditorMode() const override { return Grid.EditorMode(); }
    int Col() const override { return Grid.Col(); }
    int Row() const override { return Grid.Row(); }
    void InvalidateEditor() override { Grid.InvalidateEditor(); }

private:
    TQuillStringGrid& Grid;
};

void TQuillStringGrid::WriteCellText(int ACol, int ARow, const std::string& Value)
{
    TCellStoreAccess access(*this);
    Model().WriteCellText(ACol, ARow, Value, access);
}

void TQuillStringGrid::AssignCells(const TPersistent* Source)
{
    const auto* from = dynamic_cast<const TQuillStringGrid*>(Source);
    TCellStoreAccess access(*this);
    if (from && from != this) Model().AssignCells(from->Model(), from->TotalColCount(), from->TotalRowCount(), access);
}

// Only property objects are the grid's; anything else in a slot was put there
// by the application and stays its own.
void TQuillStringGrid::FreeCellObject(TObject* Object) { grid::TGridModel::FreeCellObject(Object); }
void TQuillStringGrid::FreeRowObjects(int AReal) { Model().FreeRowObjects(AReal); }

std::string TQuillStringGrid::AllCells(int ACol, int ARow)
{
    TCellStoreAccess access(*this);
    return Model().AllCellText(ACol, ARow, access);
}

void TQuillStringGrid::SetAllCells(int ACol, int ARow, const std::string& Value)
{
    TCellStoreAccess access(*this);
    Model().SetAllCellText(ACol, ARow, Value, access);
}

std::string TQuillStringGrid::AllGridCells(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0) return {};
    return Model().Rows().Text(ACol, ARow);
}

void TQuillStringGrid::SetAllGridCells(int ACol, int ARow, const std::string& Value)
{
    StoreCellText(ACol, ARow, Value);
    if (!IsHiddenRow(ARow)) RepaintShownColumn(ACol, DisplRowIndex(ARow));
}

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
    Model().Rows().SwapCells(FromCell.X, RealRowIndex(FromCell.Y), ToCell.X, RealRowIndex(ToCell.Y));
}

// Cell texts.

const std::string& TQuillStringGrid::CheckTrue() const noexcept { return Model().CellTexts().CheckTrue; }
void TQuillStringGrid::SetCheckTrue(const std::string& Value) { Model().CellTexts().CheckTrue = Value; }
const std::string& TQuillStringGrid::CheckFalse() const noexcept { return Model().CellTexts().CheckFalse; }
void TQuillStringGrid::SetCheckFalse(const std::string& Value) { Model().CellTexts().CheckFalse = Value; }
const std::string& TQuillStringGrid::FloatFormat() const noexcept { return Model().CellTexts().FloatFormat; }
void TQuillStringGrid::SetFloatFormat(const std::string& Value) { Model().CellTexts().FloatFormat = Value; }
bool TQuillStringGrid::ShowNullDates() const noexcept { return Model().CellTexts().ShowNullDates; }
void TQuillStringGrid::SetShowNullDates(bool Value) noexcept { Model().CellTexts().ShowNullDates = Value; }
bool TQuillStringGrid::URLShowInText() const noexcept { return Model().CellTexts().URLShowInText; }

void TQuillStringGrid::SetURLShowInText(bool Value)
{
    if (Value == URLShowInText()) return;
    Model().CellTexts().URLShowInText = Value;
    Invalidate();
}

bool TQuillStringGrid::EditWithTags() const noexcept { return Model().CellTexts().EditWithTags; }
void TQuillStringGrid::SetEditWithTags(bool Value) noexcept { Model().CellTexts().EditWithTags = Value; }
