// The grid's members whose work over areas of cells, over sets of rows and
// columns and over the folding of nodes is the model's: each hands it on,
// with the grid answering the model's questions through its own members.
#include "grid/QuillGrid.h"

#include "grid/CellLayout.h"
#include "grid/NodeRows.h"

#include "grid/model/GridModel.h"
#include "grid/settings/MouseActions.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/ScopeExit.h"
#include "render/HTMLUtils.h"

// Work over areas of cells asks the grid through its public members, so
// that a derived grid's overrides (WriteCellText, MergeCells, RemoveCols ...)
// and the display-text events take part.
class TQuillStringGrid::TCellAreaAccess final : public grid::TCellAreaOwner {
public:
    explicit TCellAreaAccess(TQuillStringGrid& AGrid) : TCellAreaOwner(*AGrid.FLayout), Grid(AGrid) {}

    std::string ShownText(int ACol, int ARow) override { return Grid.GetCellEx(ACol, ARow); }
    void WriteCellText(int ACol, int ARow, const std::string& Value) override { Grid.WriteCellText(ACol, ARow, Value); }
    void SetShownText(int ACol, int ARow, const std::string& Value) override { Grid.SetCellEx(ACol, ARow, Value); }
    void CellsChanged(const TRect& Area) override { Grid.DoCellsChanged(Area); }
    bool ClearTextOnly() const override { return Grid.ClearTextOnly(); }
    void FreeCellObject(TObject* Object) override { Grid.FreeCellObject(Object); }
    void RemoveCols(int ColIndex, int CCount) override { Grid.RemoveCols(ColIndex, CCount); }

    bool IsBaseCell(int ACol, int ARow) const override { return Grid.IsBaseCell(ACol, ARow); }
    bool IsMergedBase(int ACol, int ARow) const override
    {
        return Grid.IsMergedCell(ACol, ARow) && Grid.IsBaseCell(ACol, ARow);
    }
    TPoint CellSpan(int ACol, int ARow) const override { return Grid.CellSpan(ACol, ARow); }
    bool RowSpanIdentical(int ARow1, int ARow2) const override { return Grid.RowSpanIdentical(ARow1, ARow2); }
    bool ColSpanIdentical(int ACol1, int ACol2) const override { return Grid.ColSpanIdentical(ACol1, ACol2); }
    void MergeCells(int ACol, int ARow, int SpanX, int SpanY) override { Grid.MergeCells(ACol, ARow, SpanX, SpanY); }
    void SplitCells(int ACol, int ARow) override { Grid.SplitCells(ACol, ARow); }

private:
    TQuillStringGrid& Grid;
};

// Sets of rows and columns ask the grid through its public members and its
// own removing steps, so that a derived grid's overrides (RemoveRows,
// RemoveRowRange, RemoveCols, ClearRect ...) and their events take part.
class TQuillStringGrid::TRowSetAccess final : public grid::TRowSetOwner {
public:
    explicit TRowSetAccess(TQuillStringGrid& AGrid) : TRowSetOwner(*AGrid.FLayout), Grid(AGrid) {}

    bool DisjunctRowSelect() const override { return Grid.MouseActions().DisjunctRowSelect(); }
    bool DisjunctColSelect() const override { return Grid.MouseActions().DisjunctColSelect(); }
    bool RowSelectPersistent() const override { return Grid.MouseActions().RowSelectPersistent(); }
    grid::TCellBlock Selection() const override
    {
        const TGridRect s = Grid.Selection();
        return {s.Left, s.Top, s.Right, s.Bottom};
    }
    void SetSelection(const grid::TCellBlock& Block) override
    {
        Grid.SetSelection({Block.Left, Block.Top, Block.Right, Block.Bottom});
    }
    void SetRowSelect(int AFlagIndex, bool Value) override { Grid.SetRowSelect(AFlagIndex, Value); }
    void SetColSelect(int ACol, bool Value) override { Grid.SetColSelect(ACol, Value); }
    bool CheckBoxState(int ACol, int ARow, bool& Checked) override { return Grid.GetCheckBoxState(ACol, ARow, Checked); }

    void RemoveRows(int RowIndex, int RCount) override { Grid.RemoveRows(RowIndex, RCount); }
    void RemoveRowRange(int ARow, int ACount) override { Grid.RemoveRowRange(ARow, ACount); }
    void FreeRowObjects(int AReal) override { Grid.FreeRowObjects(AReal); }
    void DeleteRowBlock(int ARow, int ACount) override { Grid.DeleteRowBlock(ARow, ACount, true); }
    void NoteRowsRemoved(int Count) override { Grid.NoteRowsRemoved(Count); }
    void RemoveFlaggedRows(const std::vector<bool>& Drop) override { Grid.RemoveFlaggedRows(Drop); }
    void RemoveShownCols(int FromDispl, int ToDispl) override { Grid.RemoveShownCols(FromDispl, ToDispl); }
    void RemoveFlaggedCols(bool Flagged) override { Grid.RemoveFlaggedCols(Flagged); }
    void ClearRowSelect() override { Grid.ClearRowSelect(); }
    void ClearColSelect() override { Grid.ClearColSelect(); }
    void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) override { Grid.ClearRect(ACol1, ARow1, ACol2, ARow2); }

private:
    TQuillStringGrid& Grid;
};

// Expanding and contracting nodes asks the grid through its own hiding and
// showing of rows, so that a derived grid's overrides take part.
class TQuillStringGrid::TNodeFoldAccess final : public grid::TNodeFoldOwner {
public:
    explicit TNodeFoldAccess(TQuillStringGrid& AGrid) : TNodeFoldOwner(*AGrid.FLayout, *AGrid.FNodes), Grid(AGrid) {}

    void HideRows(int FromRow, int ToRow) override { Grid.HideRows(FromRow, ToRow); }
    void UnHideRows(int FromRow, int ToRow) override { Grid.UnHideRows(FromRow, ToRow); }
    bool LastRowIsFooter() const override { return Grid.LastRowIsFooter(); }

private:
    TQuillStringGrid& Grid;
};

// Texts and objects over areas; column arguments of MergeCols and ClearCell
// are real (store) indexes.

void TQuillStringGrid::TrimRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    TCellAreaAccess access(*this);
    Model().TrimArea(ACol1, ARow1, ACol2, ARow2, SaveHiddenCells(), access);
}

void TQuillStringGrid::MergeCols(int ColIndex1, int ColIndex2, std::string_view Separator)
{
    TCellAreaAccess access(*this);
    Model().MergeColumns(ColIndex1, ColIndex2, Separator, access);
}

void TQuillStringGrid::ClearCell(int ACol, int ARow, bool Text)
{
    TCellAreaAccess access(*this);
    Model().ClearCell(ACol, ARow, Text, access);
}

bool TQuillStringGrid::IsCell(std::string_view SubStr, int& ACol, int& ARow) const
{
    return Model().FindCellText(SubStr, ColCount(), RowCount(), ACol, ARow);
}

void TQuillStringGrid::RemoveDuplicates(int ACol, bool)
{
    TCellAreaAccess access(*this);
    if (const std::vector<bool> drop = Model().DuplicateRows(ACol, access); !drop.empty()) RemoveFlaggedRows(drop);
}

void TQuillStringGrid::FillCells(bool DoFixed, const std::function<std::string(int, int)>& Text)
{
    TCellAreaAccess access(*this);
    Model().FillShownCells(DoFixed, Text, access);
}

void TQuillStringGrid::RandomFill(bool DoFixed, int Rnd)
{
    TCellAreaAccess access(*this);
    Model().RandomFill(DoFixed, Rnd, access);
}

TRect TQuillStringGrid::UsedCells()
{
    TCellAreaAccess access(*this);
    return Model().UsedArea(access);
}

int TQuillStringGrid::ColumnByHeader(std::string_view AValue) const
{
    return Model().ColumnWithText(RealRowIndex(0), AValue, TotalColCount());
}

// The stored text is tagged, never the shown one: what OnGetDisplText or
// the link decoration adds to the picture must not become data.

void TQuillStringGrid::TagMatchesInRange(int FromCol, int FromRow, int ToCol, int ToRow, std::string_view Tag,
                                         std::string_view Match, bool DoCase)
{
    TCellAreaAccess access(*this);
    Model().RewriteBaseCells(FromCol, FromRow, ToCol, ToRow, access,
                             [&](const std::string& Text) { return InsertMatchTags(Text, Match, Tag, DoCase); });
}

void TQuillStringGrid::UntagMatchesInRange(int FromCol, int FromRow, int ToCol, int ToRow, std::string_view Tag)
{
    TCellAreaAccess access(*this);
    Model().RewriteBaseCells(FromCol, FromRow, ToCol, ToRow, access,
                             [&](const std::string& Text) { return RemoveMatchTags(Text, Tag); });
}

void TQuillStringGrid::TagMatchesInGrid(bool DoFixed, bool HiddenColumns, std::string_view Tag, std::string_view Match,
                                        bool DoCase)
{
    TCellAreaAccess access(*this);
    Model().TagGridMatches(DoFixed, HiddenColumns, Tag, Match, DoCase, access);
}

void TQuillStringGrid::UntagMatchesInGrid(bool DoFixed, std::string_view Tag)
{
    TCellAreaAccess access(*this);
    Model().UntagGridMatches(DoFixed, Tag, access);
}

// Merging and splitting.

void TQuillStringGrid::MergeColumnCells(int ColIndex, bool MainMerge)
{
    TCellAreaAccess access(*this);
    Model().MergeColumnRuns(ColIndex, MainMerge, access);
}

void TQuillStringGrid::MergeRowCells(int RowIndex, bool MainMerge)
{
    TCellAreaAccess access(*this);
    Model().MergeRowRuns(RowIndex, MainMerge, access);
}

void TQuillStringGrid::SplitColumnCells(int ACol)
{
    TCellAreaAccess access(*this);
    Model().SplitColumnAreas(ACol, access);
}

void TQuillStringGrid::SplitRowCells(int ARow)
{
    TCellAreaAccess access(*this);
    Model().SplitRowAreas(ARow, access);
}

// Sets of rows and columns.

void TQuillStringGrid::SelectRows(int RowIndex, int RCount)
{
    TRowSetAccess access(*this);
    // Column 0's row indicator follows the selected rows.
    if (Model().SelectRows(RowIndex, RCount, access) && !RowIndicator().Empty()) InvalidateCol(0);
}

void TQuillStringGrid::SelectCols(int ColIndex, int CCount)
{
    TRowSetAccess access(*this);
    Model().SelectCols(ColIndex, CCount, access);
}

void TQuillStringGrid::UpdateRowSelectFromSelection(bool All)
{
    TRowSetAccess access(*this);
    Model().RowSelectFromSelection(All, access);
    // Flags of hidden rows are drawn nowhere the platform repaints.
    if (NumHiddenRows() > 0) Invalidate();
}

void TQuillStringGrid::UpdateColSelectFromSelection(bool All)
{
    TRowSetAccess access(*this);
    Model().ColSelectFromSelection(All, access);
}

void TQuillStringGrid::RemoveRows(int RowIndex, int RCount)
{
    TRowSetAccess access(*this);
    if (!Model().RemoveRows(RowIndex, RCount, access)) return;
    grid::ShiftFloatingPictures(FloatingPictures(), &grid::TFloatingPicture::Row, RowIndex, -RCount);
    // The view does not run past the last row.
    const int limit = RowCount() + FixedRows() - VisibleRowCount() - 2;
    if (TopRow() >= limit && RowCount() - VisibleRowCount() - 1 > 0) SetTopRow(limit);
}

void TQuillStringGrid::RemoveRowRange(int ARow, int ACount)
{
    // The rows' objects are freed before their block goes: the merged areas
    // across them are taken while their base cells are still there.
    const int across[] = {ARow - 1, ARow + std::max(ACount, 0)};
    FMergedAreasAcrossRemoval = MergedAreasInRows(across);
    const rtl::ScopeExit done([this] { FMergedAreasAcrossRemoval.reset(); });
    TRowSetAccess access(*this);
    Model().RemoveRowRange(ARow, ACount, access);
}

void TQuillStringGrid::RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked)
{
    TRowSetAccess access(*this);
    Model().RemoveCheckedRows(CheckBoxColumn, RemoveChecked, access);
}

void TQuillStringGrid::RemoveSelectedRows()
{
    TRowSetAccess access(*this);
    Model().RemoveSelectedRows(access);
}

void TQuillStringGrid::RemoveSelectedCols()
{
    TRowSetAccess access(*this);
    Model().RemoveSelectedCols(access);
}

void TQuillStringGrid::RemoveUnSelectedCols()
{
    TRowSetAccess access(*this);
    Model().RemoveUnSelectedCols(access);
}

void TQuillStringGrid::ClearSelection()
{
    TRowSetAccess access(*this);
    Model().ClearSelection(access);
}

// Nodes, by real row.

void TQuillStringGrid::ExpandNode(int ARow)
{
    TNodeFoldAccess access(*this);
    Model().ExpandNode(ARow, access);
}

void TQuillStringGrid::ContractNode(int ARow)
{
    if (!IsHiddenRow(ARow)) CloseEditor();
    TNodeFoldAccess access(*this);
    Model().ContractNode(ARow, access);
}

void TQuillStringGrid::ExpandAll()
{
    TNodeFoldAccess access(*this);
    Model().ExpandAll(access);
}

void TQuillStringGrid::ContractAll()
{
    ExpandAll();
    // Outer nodes last, so that each contracts over its expanded inner ones.
    for (int r = RowCount() - 1; r >= FixedRows(); --r)
        if (NodeGraphic(r)) ContractNode(RealRowIndex(r));
}
