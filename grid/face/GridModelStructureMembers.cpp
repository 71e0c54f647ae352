// The grid's row and column blocks, hiding and showing, the parked selection
// and rows inserted or removed in bulk: the model moves the rows and columns,
// the grid answering for its axes, objects and events.
#include "grid/QuillGrid.h"

#include "grid/CellLayout.h"

#include "grid/base/CellProperties.h"
#include "grid/model/FloatingFooter.h"
#include "grid/model/GridModel.h"
#include "grid/settings/MouseActions.h"
#include "grid/model/FilledColumns.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Redraw.h"

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

// Row and column blocks ask the grid through its public members and its
// axis steps, so that a derived grid's overrides (ClearRect ...) and the
// events they fire take part.
class TQuillStringGrid::TStructureAccess final : public grid::TStructureOwner {
public:
    explicit TStructureAccess(TQuillStringGrid& AGrid) : TStructureOwner(*AGrid.FLayout, AGrid.ViewState()), Grid(AGrid)
    {
        Settings = {
            .DefaultRowHeight = AGrid.DefaultRowHeight(),
            .DefaultColWidth = AGrid.DefaultColWidth(),
            .FixedRowAlways = AGrid.FixedRowAlways(),
            .FixedColAlways = AGrid.FixedColAlways(),
            .RowSelectPersistent = AGrid.MouseActions().RowSelectPersistent(),
            .ClearTextOnly = AGrid.ClearTextOnly(),
            .Destroying = AGrid.FDestroying,
        };
    }

    void SetRowHeight(int ARow, int Height) override { Grid.SetRowHeights(ARow, Height); }
    void InsertShownRowSizes(int ARow, const std::vector<int>& Heights) override
    {
        Grid.InsertShownRowSizes(ARow, Heights);
    }
    void RemoveShownRowSizes(int ARow, int ACount) override { Grid.RemoveShownRowSizes(ARow, ACount); }
    void SetShownRowSizes(const std::vector<int>& Heights) override { Grid.SetShownRowSizes(Heights); }
    void SetColWidth(int ACol, int Width) override { Grid.SetColWidths(ACol, Width); }
    void SetAxisColCount(int Value) override { Grid.SetAxisColCount(Value); }
    void MoveAxisColumn(int FromIndex, int ToIndex) override { Grid.MoveAxisColumn(FromIndex, ToIndex); }

    void SetCol(int ACol) override { Grid.SetCol(ACol); }
    grid::TCellBlock Selection() const override
    {
        const TGridRect s = Grid.Selection();
        return {s.Left, s.Top, s.Right, s.Bottom};
    }
    void SetSelection(const grid::TCellBlock& Block) override
    {
        Grid.SetSelection({Block.Left, Block.Top, Block.Right, Block.Bottom});
    }

    void FreeCellObject(TObject* Object) override { Grid.FreeCellObject(Object); }
    void FreeRowObjects(int AReal) override { Grid.FreeRowObjects(AReal); }
    void ObjectMovedToRow(TObject* Object, int ARow) override
    {
        if (auto* props = dynamic_cast<TCellProperties*>(Object)) props->SetOwnerRow(ARow);
    }
    void SetRealText(int ACol, int AReal, const std::string& Value) override { Grid.SetAllCells(ACol, AReal, Value); }
    std::string RealText(int ACol, int AReal) override { return Grid.AllCells(ACol, AReal); }
    void ClearCell(int ACol, int ARow, bool Text) override { Grid.ClearCell(ACol, ARow, Text); }
    bool ClearsInStore() override { return !Grid.HearsEachCellWrite() && !Grid.FooterCalculates(); }
    void StoredCellsCleared(int FirstRow, int LastRow) override { Grid.RepaintClearedRows(FirstRow, LastRow); }
    void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) override { Grid.ClearRect(ACol1, ARow1, ACol2, ARow2); }
    void RemoveAllNodes() override { Grid.RemoveAllNodes(); }
    void InsertRowControls(int FromReal, int Count) override { Grid.InsertRowControls(FromReal, Count); }
    void DeleteRowControls(int ARow, int ACount) override { Grid.DeleteRowControls(ARow, ACount); }
    void CellControlsMoved() override { Grid.CellControlsUpdate(false); }
    void FooterRowsChanging(int ARow, int ACount, grid::TRowChange Change) override
    {
        Grid.FooterRowsChanging(ARow, ACount, Change);
    }
    void NoteRowCount(int Value) override { Grid.NoteRowCount(Value); }
    void NoteColCount(int Value) override { Grid.NoteColCount(Value); }
    void CellsChanged(const TRect& Area) override { Grid.DoCellsChanged(Area); }

    // Rows shown again: the row axis takes Heights (none: the rows stay),
    // with the current cell moved inside first.
    void ShowRowSizes(const std::vector<int>& Heights)
    {
        if (Heights.empty()) return;
        if (Grid.Row() >= static_cast<int>(Heights.size())) Grid.FocusCell(Grid.FixedCols(), Grid.FixedRows(), true);
        Grid.SetShownRowSizes(Heights);
    }

private:
    TQuillStringGrid& Grid;
};

// Display and real indexes.

int TQuillStringGrid::RealColIndex(int ACol) const { return Model().Columns().DisplToReal(ACol); }
int TQuillStringGrid::DisplColIndex(int ACol) { return Model().Columns().RealToDispl(ACol); }
int TQuillStringGrid::RealRowIndex(int ARow) const { return Model().Rows().DisplToReal(ARow); }
int TQuillStringGrid::DisplRowIndex(int ARow) const { return Model().Rows().RealToDispl(ARow); }
bool TQuillStringGrid::IsHiddenColumn(int ColIndex) const { return Model().Columns().IsHidden(ColIndex); }
bool TQuillStringGrid::IsHiddenRow(int RowIndex) const { return Model().Rows().IsHidden(RowIndex); }
int TQuillStringGrid::NumHiddenColumns() const { return FModel ? Model().Columns().HiddenCount() : 0; }
int TQuillStringGrid::NumHiddenRows() const { return Model().Rows().HiddenCount(); }
int TQuillStringGrid::TotalColCount() const { return ColCount() + NumHiddenColumns(); }

// Row and column blocks.

namespace {

int KeptIndex(int Index) { return Index; }

// An index's place after Count indexes were inserted before At.
std::function<int(int)> IndexAfterInsert(int At, int Count)
{
    return [At, Count](int Index) { return Index < At ? Index : Index + Count; };
}

// An index's place after the indexes From .. From + Count - 1 were removed.
std::function<int(int)> IndexAfterRemoval(int From, int Count)
{
    return [From, Count](int Index) { return Index < From ? Index : Index < From + Count ? -1 : Index - Count; };
}

} // namespace

void TQuillStringGrid::InsertRowBlock(int ARow, int ACount, bool AUpdate)
{
    const int at = std::clamp(ARow, 0, RowCount());
    const int across[] = {at};
    const auto merged = ACount > 0 && ARow >= 0 ? MergedAreasInRows(across) : std::vector<TRect>{};
    TStructureAccess access(*this);
    Model().InsertRowBlock(ARow, ACount, AUpdate, access, std::exchange(FReinsertAtReal, std::nullopt));
    RelayMergedAreas(merged, KeptIndex, IndexAfterInsert(at, ACount));
}

void TQuillStringGrid::ReinsertRows(int RowIndex, int AReal, int RCount)
{
    FReinsertAtReal = AReal;
    const rtl::ScopeExit done([this] { FReinsertAtReal.reset(); });
    InsertRows(RowIndex, RCount);
}

void TQuillStringGrid::DeleteRowBlock(int ARow, int ACount, bool AUpdate)
{
    if (!grid::TGridModel::DeletesRows(ARow, ACount, RowCount())) return;
    CloseEditor();
    const int count = std::min(ACount, RowCount() - ARow);
    // An area the block cuts reaches a row beside it; the rows' own objects may be freed already.
    const int across[] = {ARow - 1, ARow + count};
    const auto merged = FMergedAreasAcrossRemoval ? *std::exchange(FMergedAreasAcrossRemoval, std::nullopt)
                                                  : MergedAreasInRows(across);
    TStructureAccess access(*this);
    const auto removed = Model().DeleteRowBlock(ARow, ACount, AUpdate, access);
    if (!removed) return;
    RelayMergedAreas(merged, KeptIndex, IndexAfterRemoval(ARow, count));
    if (removed->TopRow >= 0) SetTopRow(removed->TopRow);
    // The platform's row only: the row's data is where it was.
    if (removed->Row >= 0) TCustomGrid::SetRow(removed->Row);
    if (removed->ParkSelection) HideSelection();
    CellControlsUpdate(false);
    DoCellsChanged(removed->Changed);
}

void TQuillStringGrid::SetRowCount(int Value)
{
    if (TCustomGrid::RowCount() <= TCustomGrid::FixedRows() && FixedRowAlways() && SelectionHidden()) UnHideSelection();
    TStructureAccess access(*this);
    // The footer strip shows the last row: its content stays the last row's.
    const auto footer = Model().TakeFooterRow(Value, FloatingFooter().Visible(), access);
    TCustomGrid::SetRowCount(Value);
    RestoreChosenFixedRows();
    NoteRowCount(Value);
    FNormalRowCount = Value;
    RepaintFooterPanel();
    if (footer && Model().CarryFooterRow(*footer, access)) CalcFooter(-1);
}

void TQuillStringGrid::SwapRows(int Index, int Index2)
{
    TStructureAccess access(*this);
    if (Model().SwapRows(Index, Index2, access)) Invalidate();
}

void TQuillStringGrid::InsertCols(int ColIndex, int CCount)
{
    const int at = std::clamp(ColIndex, 0, TotalColCount());
    const int across[] = {at};
    const auto merged = CCount > 0 && ColIndex >= 0 ? MergedAreasInCols(across) : std::vector<TRect>{};
    TStructureAccess access(*this);
    Model().InsertCols(ColIndex, CCount, access);
    RelayMergedAreas(merged, IndexAfterInsert(at, CCount), KeptIndex);
    if (CCount > 0) grid::ShiftFloatingPictures(FloatingPictures(), &grid::TFloatingPicture::Col, ColIndex, CCount);
}

void TQuillStringGrid::RemoveCols(int ColIndex, int CCount)
{
    const int count = std::min(CCount, TotalColCount() - ColIndex);
    const int across[] = {ColIndex - 1, ColIndex + count};
    const auto merged = count > 0 && ColIndex >= 0 ? MergedAreasInCols(across) : std::vector<TRect>{};
    TStructureAccess access(*this);
    Model().RemoveCols(ColIndex, CCount, access);
    RelayMergedAreas(merged, IndexAfterRemoval(ColIndex, count), KeptIndex);
    if (CCount > 0) grid::ShiftFloatingPictures(FloatingPictures(), &grid::TFloatingPicture::Col, ColIndex, -CCount);
}

void TQuillStringGrid::SwapColumns(int Index, int Index2)
{
    TStructureAccess access(*this);
    if (Model().SwapColumns(Index, Index2, access)) Invalidate();
}

void TQuillStringGrid::ClearRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    TStructureAccess access(*this);
    Model().ClearArea(ACol1, ARow1, ACol2, ARow2, SaveHiddenCells(), access);
}

bool TQuillStringGrid::HearsEachCellWrite() const { return typeid(*this) != typeid(TQuillStringGrid); }

// What each cell's write repaints (WriteCellText), for cells cleared in the
// store at once: their rows and the editor over one of them, when shown.
void TQuillStringGrid::RepaintClearedRows(int FirstRow, int LastRow)
{
    LastRow = std::min(LastRow, RowCount() - 1);
    if (Parent() && FirstRow <= LastRow && ui::RedrawOn(*this)) InvalidateGridRect({0, FirstRow, ColCount() - 1, LastRow});
    if (EditorMode() && Row() >= FirstRow && Row() <= LastRow) InvalidateEditor();
}

void TQuillStringGrid::Clear()
{
    TStructureAccess access(*this);
    // The looks of columns and of the sheet go with the cells' own, and so do the pictures over them.
    const bool hadLooks = !Model().ColumnLooks().Empty() || !Model().FloatingPictures().empty();
    Model().ColumnLooks().Clear();
    Model().FloatingPictures().clear();
    if (Model().Clear(access) || hadLooks) Invalidate();
}

void TQuillStringGrid::ClearAll()
{
    Clear();
    Model().ClearHiddenTexts();
}

void TQuillStringGrid::InsertRowFlags(int ARow, int AReal, int ACount)
{
    Model().InsertRowFlags(ARow, AReal, ACount, MouseActions().RowSelectPersistent());
}

// Column widths by real index: kept by the model for hidden columns.

int TQuillStringGrid::AllColWidths(int ACol) const { return grid::AllColWidth(Model().Columns(), *FLayout, ACol); }

void TQuillStringGrid::SetAllColWidths(int ACol, int Value)
{
    TStructureAccess access(*this);
    Model().SetRealColWidth(ACol, Value, access);
}

// Hiding and showing.

// The editor closes before the rows or columns shown change, and the grid
// repaints after; nothing happens when nothing would change.

void TQuillStringGrid::HideColumns(int FromCol, int ToCol)
{
    CloseEditor();
    TStructureAccess access(*this);
    Model().HideColumns(FromCol, ToCol, access);
    Invalidate();
}

void TQuillStringGrid::UnHideColumns(int FromCol, int ToCol)
{
    CloseEditor();
    TStructureAccess access(*this);
    Model().UnHideColumns(FromCol, ToCol, access);
    Invalidate();
}

// Rows leaving the axis repaint through it.
void TQuillStringGrid::HideRows(int FromRow, int ToRow)
{
    TStructureAccess access(*this);
    const grid::TRowsToHide rows = Model().PrepareToHideRows(FromRow, ToRow, access);
    if (rows.Count == 0) return;
    CloseEditor();
    Model().HideRows(rows, access);
}

void TQuillStringGrid::UnHideRows(int FromRow, int ToRow)
{
    if (!IsHiddenRow(FromRow)) return;
    CloseEditor();
    TStructureAccess access(*this);
    Model().UnHideRows(FromRow, ToRow, access);
    Invalidate();
}

void TQuillStringGrid::UnHideRowsAll()
{
    if (NumHiddenRows() == 0) return;
    CloseEditor();
    TStructureAccess access(*this);
    access.ShowRowSizes(Model().UnHideRowsAll(access));
    Invalidate();
}

void TQuillStringGrid::HideRowList(const TIntList& RowList)
{
    grid::TRowFiltering& filtering = Model().Filtering();
    const int level = filtering.Level();
    HideDisplayRows(grid::TGridModel::DisplayRows(RowList, RowCount()), level);
    filtering.SetLevel(level + 1);
}

void TQuillStringGrid::UnHideRowList()
{
    if (!Model().RowListHidden()) return;
    CloseEditor();
    TStructureAccess access(*this);
    access.ShowRowSizes(Model().UnHideRowList(access));
    Invalidate();
}

void TQuillStringGrid::HideRealRows(const std::vector<int>& Reals, int Level)
{
    HideDisplayRows(Model().DisplayRows(Reals, RowCount()), Level);
}

void TQuillStringGrid::HideDisplayRows(grid::TRowRuns Drop, int Level)
{
    if (!grid::TGridModel::KeepOneRowShown(Drop, RowCount())) return;
    CloseEditor();
    TStructureAccess access(*this);
    Model().HideDisplayRows(Drop, Level, access);
    Invalidate();
}

void TQuillStringGrid::HideRowsByFlag(bool Flagged)
{
    const bool byReal = MouseActions().RowSelectPersistent();
    HideRealRows(Model().RealRowsFlagged(Flagged, FixedRows(), RowCount(), byReal), grid::TRowRecord::NoFilterLevel);
}

// The parked selection.

void TQuillStringGrid::HideSelection()
{
    TStructureAccess access(*this);
    Model().ParkSelection(access);
}

void TQuillStringGrid::UnHideSelection()
{
    TStructureAccess access(*this);
    Model().ShowParkedSelection(access);
}

bool TQuillStringGrid::SelectionHidden() const noexcept { return Model().SelectionParked(); }

// Rows in bulk.

void TQuillStringGrid::InsertRowsBefore(const std::vector<int>& Before)
{
    if (Before.empty()) return;
    CloseEditor();
    const auto merged = MergedAreasInRows(Before);
    TStructureAccess access(*this);
    Model().InsertRowsBefore(Before, access);
    RelayMergedAreas(merged, KeptIndex, [&Before](int Index) {
        return Index + static_cast<int>(std::upper_bound(Before.begin(), Before.end(), Index) - Before.begin());
    });
}

void TQuillStringGrid::RemoveFlaggedRows(const std::vector<bool>& Drop)
{
    CloseEditor();
    // An area a run of dropped rows cuts reaches a kept row beside the run.
    const auto dropped = [&Drop](int Row) {
        return Row >= 0 && Row < static_cast<int>(Drop.size()) && Drop[static_cast<std::size_t>(Row)];
    };
    std::vector<int> after(static_cast<std::size_t>(RowCount())), across;
    int kept = 0;
    for (int r = 0; r < RowCount(); ++r) {
        after[static_cast<std::size_t>(r)] = dropped(r) ? -1 : kept++;
        if (!dropped(r) && (dropped(r - 1) || dropped(r + 1))) across.push_back(r);
    }
    const auto merged = MergedAreasInRows(across);
    TStructureAccess access(*this);
    Model().RemoveFlaggedRows(Drop, access);
    RelayMergedAreas(merged, KeptIndex, [&after](int Index) {
        return Index >= 0 && Index < static_cast<int>(after.size()) ? after[static_cast<std::size_t>(Index)] : -1;
    });
}

void TQuillStringGrid::RemoveUnSelectedRows()
{
    const std::vector<bool> drop = Model().RowsFlagged(false, FixedRows(), RowCount(), MouseActions().RowSelectPersistent());
    if (!drop.empty()) RemoveFlaggedRows(drop);
    MouseActions().RowSelectPersistent() ? SelectRows(FixedRows(), RowCount() - FixedRows()) : ClearRowSelect();
}

// Adding and clearing rows and columns of the string grid by the grid's own
// steps; the model's work over areas of cells forwards from
// GridModelAreaMembers.cpp.
// Rows.

void TQuillStringGrid::AddRow()
{
    InsertRows(RowCount(), 1, true);
    ClearRows(RowCount() - 1, 1);
}

// Clearing.

void TQuillStringGrid::ClearRows(int RowIndex, int RCount)
{
    if (RCount < 1) return;
    ClearRect(0, RowIndex, TotalColCount() - 1, RowIndex + RCount - 1);
}

void TQuillStringGrid::ClearCols(int ColIndex, int CCount)
{
    if (CCount < 1) return;
    ClearRect(ColIndex, 0, ColIndex + CCount - 1, RowCount() - 1);
}

void TQuillStringGrid::ClearNormalRows(int RowIndex, int RCount)
{
    if (RCount < 1) return;
    ClearRect(FixedCols(), RowIndex, TotalColCount() - FixedRightCols() - 1, RowIndex + RCount - 1);
}

void TQuillStringGrid::ClearNormalCols(int ColIndex, int CCount)
{
    if (CCount < 1) return;
    ClearRect(ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - FixedFooters() - 1);
}

void TQuillStringGrid::ClearNormalCells()
{
    ClearRect(FixedCols(), FixedRows(), TotalColCount() - FixedRightCols() - 1, RowCount() - FixedFooters() - 1);
}

// Splitting.

// Every cell of a merged area holds a property object, so only the filled
// cells are looked at: a grid of a huge declared size but few cells splits
// at once.
void TQuillStringGrid::FilledColumns(int ARow, int First, int Last, std::vector<int>& Out, bool DisplayColumns) const
{
    grid::FilledColumns(FModel->Rows(), FModel->Columns(), ARow, First, Last, DisplayColumns, Out);
}

void TQuillStringGrid::FilledTexts(int ARow, int First, int Last, std::vector<grid::TFilledCell>& Out) const
{
    grid::FilledTexts(FModel->Rows(), ARow, First, Last, Out);
}

void TQuillStringGrid::AllFilledTexts(int AReal, int First, int Last, std::vector<grid::TFilledCell>& Out) const
{
    grid::FilledRealTexts(FModel->Rows(), AReal, First, Last, Out);
}

void TQuillStringGrid::SplitAllCells()
{
    // No cell has held an object since the rows were made: none is merged.
    if (!FModel->Rows().MayHoldObjects()) return;
    // Every cell leaves its area, also one whose base cell is gone, and the
    // cells of hidden columns with the rest.
    std::vector<int> filled;
    bool split = false;
    for (int r = 0; r < RowCount(); ++r) {
        FilledColumns(r, 0, TotalColCount() - 1, filled);
        for (const int c : filled)
            if (IsMergedCell(c, r) || !IsBaseCell(c, r)) {
                ClearMergeState(c, r);
                split = true;
            }
    }
    if (split) Invalidate();
}

// Lookups.

bool TQuillStringGrid::IsWideCell(int ACol, int ARow) { return GetCellEx(ACol, ARow).starts_with("|\\"); }
