// The grid's members whose work is the model's: each hands it on, with the
// grid answering the model's questions through its own members.
#include "grid/QuillGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "grid/GridSortPass.h"
#include "grid/base/CellProperties.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/FilterSettings.h"
#include "grid/model/FloatingFooter.h"
#include "grid/model/GridModel.h"
#include "grid/model/GridModelSearch.h"
#include "grid/model/RowFilter.h"
#include "grid/model/SortSettings.h"
#include "grid/settings/MouseActions.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"

// Grouping asks the grid through its public members, so that a derived
// grid's overrides (UnGroup, QSort, InsertCols, RemoveCols, ClearRect ...)
// and the events they fire take part.
class TQuillStringGrid::TGroupingAccess final : public grid::TGroupingOwner {
public:
    explicit TGroupingAccess(TQuillStringGrid& AGrid) : Grid(AGrid) {}

    // The frame is filled by position, so the values must keep the order of its fields. Two counts
    // swapped here would still compile and give the grouping a wrong shape of the grid.
    grid::TGroupFrame GroupFrame() const override
    {
        return {Grid.FixedCols(),     Grid.FixedRows(),     Grid.RowCount(),    Grid.ColCount(),
                Grid.TotalColCount(), Grid.TotalRowCount(), Grid.FixedFooters()};
    }
    const TGrouping& GroupSettings() const override { return Grid.Grouping(); }

    void UnGroup() override { Grid.UnGroup(); }
    // The rows stay as they stand when automatic sorting is off. Otherwise the column is set
    // first, because QSort takes no argument and reads what to sort by from the settings.
    void SortForGrouping(int ACol) override
    {
        TSortSettings& sort = Grid.SortSettings();
        if (!sort.AutoSortForGrouping()) return;
        sort.SetColumn(ACol);
        Grid.QSort();
    }
    // Grouping names columns by real index, while the grid's widths go by display column; both
    // width members translate on the way.
    int ColumnWidth(int ACol) const override { return Grid.ColWidths(Grid.DisplColIndex(ACol)); }
    void SetColumnWidth(int ACol, int Width) override { Grid.SetColWidths(Grid.DisplColIndex(ACol), Width); }
    void InsertColumn(int ACol) override { Grid.InsertCols(ACol, 1); }
    void RemoveColumn(int ACol) override { Grid.RemoveCols(ACol, 1); }

    std::string CellText(int ACol, int ARow) override { return Grid.Cells(ACol, ARow); }
    void SetGridCell(int ACol, int ARow, const std::string& Value) override { Grid.SetGridCell(ACol, ARow, Value); }
    void SetCells(int ACol, int ARow, const std::string& Value) override { Grid.SetCells(ACol, ARow, Value); }
    // AReal is a real row, unlike the rows of CellText and SetCells above, so the text goes
    // straight to the store and no display index is needed.
    void StoreHiddenText(int ACol, int AReal, const std::string& Value) override
    {
        Grid.StoreCellText(ACol, AReal, Value);
    }
    // The range runs to the last of all columns, not the last shown one, so texts in hidden
    // columns are included: with 10 columns of which 7 are shown it clears 0 to 9.
    void ClearRow(int ARow) override { Grid.ClearRect(0, ARow, Grid.TotalColCount() - 1, ARow); }

    void InsertRowsBefore(const std::vector<int>& Before) override { Grid.InsertRowsBefore(Before); }
    void RemoveFlaggedRows(const std::vector<bool>& Drop) override { Grid.RemoveFlaggedRows(Drop); }

    bool IsNode(int ARow) override { return Grid.IsNode(ARow); }
    bool IsSummary(int ARow) override { return Grid.IsSummary(ARow); }
    int NodeSpan(int ARow) override { return Grid.GetNodeSpan(ARow); }
    grid::TOutlineRow OutlineRow(int ARow) override { return Grid.OutlineRow(ARow); }
    void ExpandAll() override { Grid.ExpandAll(); }
    // The grid's AddNode, RemoveNode and MarkSummaryRow take real rows, while grouping hands over
    // display rows, so each of these is translated. GrowNode and SetNodeLevel pass the row on as
    // it is.
    void AddNode(int ARow, int Span) override { Grid.AddNode(Grid.RealRowIndex(ARow), Span); }
    void RemoveNode(int ARow) override { Grid.RemoveNode(Grid.RealRowIndex(ARow)); }
    // The span and the count of sub-nodes change by the same Delta, so that the two do not drift
    // apart when rows join or leave a node.
    void GrowNode(int ARow, int Delta) override
    {
        Grid.UpdateNodeSpan(ARow, Delta);
        Grid.UpdateSubNodeCount(ARow, Delta);
    }
    // A node's level is kept in the property object of the row's cell in column 0.
    void SetNodeLevel(int ARow, int Level) override { Grid.GetCellProperties(0, ARow)->SetNodeLevel(Level); }
    void SetNodeColumn(int ARow, int ACol) override { Grid.NodeGraphic(ARow)->SetCellVar(ACol); }
    // Reads back the column that SetNodeColumn recorded in the node's graphic. The graphic is used
    // without a test, so the row has to be a node already.
    bool IsNodeOfColumn(int ARow, int ACol) override { return Grid.NodeGraphic(ARow)->CellVar() == Variant(ACol); }
    void MarkSummaryRow(int ARow) override { Grid.MarkSummaryRow(Grid.RealRowIndex(ARow)); }

    // A colour of clNone means the grouping sets none, and the row keeps what it has. The others
    // are turned into plain RGB values before they are stored.
    void ColorRow(int ARow, TColor Color, TColor ColorTo, TColor TextColor) override
    {
        if (Color != clNone) Grid.SetRowColor(ARow, ColorToRGB(Color));
        if (ColorTo != clNone) Grid.SetRowColorTo(ARow, ColorToRGB(ColorTo));
        if (TextColor != clNone) Grid.SetRowFontColor(ARow, ColorToRGB(TextColor));
    }
    void MergeRow(int ARow, int First, TColor Color, TColor ColorTo, TColor TextColor) override
    {
        // The merge reaches from First to the last shown column: with 8 shown columns and First at
        // 2 it is 6 columns wide and one row high. The colours are then set on the cell at First
        // alone, the first cell of the area.
        Grid.MergeCells(First, ARow, Grid.ColCount() - First, 1);
        Grid.SetColors(First, ARow, ColorToRGB(Color));
        Grid.SetColorsTo(First, ARow, ColorToRGB(ColorTo));
        Grid.SetFontColors(First, ARow, ColorToRGB(TextColor));
    }
    // The colours passed in tell which ones the grouping had given the row. One that was clNone
    // was not set by ColorRow, so it is left alone here and a colour from elsewhere is not wiped.
    void UnlookRow(int ARow, int First, bool Merged, TColor Color, TColor ColorTo) override
    {
        if (Merged) {
            Grid.SplitCells(First, ARow);
            return;
        }
        if (Color != clNone) Grid.SetRowColor(ARow, clNone);
        if (ColorTo != clNone) Grid.SetRowColorTo(ARow, clNone);
    }

    // Each calculation is handed to the grid's own column member, over the rows From to To.
    // TGroupCalc::None has no case of its own and gives 0 by the default.
    double GroupValue(grid::TGroupCalc Calc, int ACol, int From, int To) override
    {
        switch (Calc) {
        case grid::TGroupCalc::Sum: return Grid.ColumnSum(ACol, From, To);
        case grid::TGroupCalc::Avg: return Grid.ColumnAvg(ACol, From, To);
        case grid::TGroupCalc::Min: return Grid.ColumnMin(ACol, From, To);
        case grid::TGroupCalc::Max: return Grid.ColumnMax(ACol, From, To);
        case grid::TGroupCalc::Custom: {
            // The result starts at 0, which is also the answer when no handler is set or the
            // handler leaves it untouched.
            double result = 0;
            if (Grid.OnGroupCalc) Grid.OnGroupCalc(&Grid, ACol, From, To, result);
            return result;
        }
        case grid::TGroupCalc::Distinct: return Grid.ColumnDistinct(ACol, From, To);
        case grid::TGroupCalc::StdDev: return Grid.ColumnStdDev(ACol, From, To);
        default: return 0;
        }
    }
    void SetFloats(int ACol, int ARow, double Value) override { Grid.SetFloats(ACol, ARow, Value); }
    void SetInts(int ACol, int ARow, int Value) override { Grid.SetInts(ACol, ARow, Value); }

    void StepToFirstRow(bool FocusInside) override
    {
        // A current cell outside the grid, as may be left once rows or columns have gone, is
        // brought to the first scrolling cell before the step to the first row.
        if (FocusInside && (Grid.Col() < 0 || Grid.Col() >= Grid.ColCount() || Grid.Row() < 0 || Grid.Row() >= Grid.RowCount()))
            Grid.FocusCell(Grid.FixedCols(), Grid.FixedRows(), true);
        // With nothing but fixed rows there is no row to step to: 1 fixed row and a row count of 1
        // fail this test.
        if (Grid.FixedRows() < Grid.RowCount()) Grid.StepToRow(Grid.FixedRows());
    }
    void Invalidate() override { Grid.Invalidate(); }

private:
    TQuillStringGrid& Grid;
};

// Row and column blocks ask the grid through its public members and its
// axis steps, so that a derived grid's overrides (ClearRect ...) and the
// events they fire take part.
class TQuillStringGrid::TStructureAccess final : public grid::TStructureOwner {
public:
    explicit TStructureAccess(TQuillStringGrid& AGrid) : Grid(AGrid) {}

    int RowCount() const override { return Grid.RowCount(); }
    int ColCount() const override { return Grid.ColCount(); }
    int TotalColCount() const override { return Grid.TotalColCount(); }
    int AllColCount() const override { return Grid.AllColCount(); }
    int FixedRows() const override { return Grid.FixedRows(); }
    int FixedCols() const override { return Grid.FixedCols(); }
    bool FixedRowAlways() const override { return Grid.FixedRowAlways(); }
    bool FixedColAlways() const override { return Grid.FixedColAlways(); }
    // The component state tells the model that the grid is being torn down.
    bool Destroying() const override { return Grid.ComponentState().Contains(csDestroying); }
    bool RowSelectPersistent() const override { return Grid.FMouseActions->RowSelectPersistent(); }

    int DefaultRowHeight() const override { return Grid.DefaultRowHeight(); }
    int RowHeight(int ARow) const override { return Grid.RowHeights(ARow); }
    void SetRowHeight(int ARow, int Height) override { Grid.SetRowHeights(ARow, Height); }
    void InsertShownRowSizes(int ARow, const std::vector<int>& Heights) override
    {
        Grid.InsertShownRowSizes(ARow, Heights);
    }
    void RemoveShownRowSizes(int ARow, int ACount) override { Grid.RemoveShownRowSizes(ARow, ACount); }
    void SetShownRowSizes(const std::vector<int>& Heights) override { Grid.SetShownRowSizes(Heights); }
    int DefaultColWidth() const override { return Grid.DefaultColWidth(); }
    int ColWidth(int ACol) const override { return Grid.ColWidths(ACol); }
    void SetColWidth(int ACol, int Width) override { Grid.SetColWidths(ACol, Width); }
    void SetAxisColCount(int Value) override { Grid.SetAxisColCount(Value); }
    void MoveAxisColumn(int FromIndex, int ToIndex) override { Grid.MoveAxisColumn(FromIndex, ToIndex); }

    int Row() const override { return Grid.Row(); }
    int Col() const override { return Grid.Col(); }
    int TopRow() const override { return Grid.TopRow(); }
    void SetTopRow(int ARow) override { Grid.SetTopRow(ARow); }
    // The qualified call sets the row on the platform grid directly, so no SetRow of this grid or
    // of one derived from it runs.
    void SetAxisRow(int ARow) override { Grid.TCustomGrid::SetRow(ARow); }
    void SetCol(int ACol) override { Grid.SetCol(ACol); }
    void FocusCell(int ACol, int ARow) override { Grid.FocusCell(ACol, ARow, true); }
    // The block and the grid's rectangle both run left, top, right, bottom; SetSelection below
    // relies on the same order to turn it back.
    grid::TCellBlock Selection() const override
    {
        const TGridRect s = Grid.Selection();
        return {s.Left, s.Top, s.Right, s.Bottom};
    }
    void SetSelection(const grid::TCellBlock& Block) override
    {
        Grid.SetSelection({Block.Left, Block.Top, Block.Right, Block.Bottom});
    }
    void CloseEditor() override { Grid.CloseEditor(); }
    void Invalidate() override { Grid.Invalidate(); }

    void FreeCellObject(TObject* Object) override { Grid.FreeCellObject(Object); }
    void FreeRowObjects(int AReal) override { Grid.FreeRowObjects(AReal); }
    // Property objects record the row they belong to, so a moved one must be told its new row. An
    // object of another type, or a null pointer, fails the cast and is passed over.
    void ObjectMovedToRow(TObject* Object, int ARow) override
    {
        if (auto* props = dynamic_cast<TCellProperties*>(Object)) props->SetOwnerRow(ARow);
    }
    // Going through SetAllCells lets one call serve both kinds of row: a hidden row's text is
    // stored, and a shown one is written through the grid and repainted.
    void SetRealText(int ACol, int AReal, const std::string& Value) override { Grid.SetAllCells(ACol, AReal, Value); }
    void ClearCell(int ACol, int ARow, bool Text) override { Grid.ClearCell(ACol, ARow, Text); }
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

private:
    TQuillStringGrid& Grid;
};

// Display and real indexes.

int TQuillStringGrid::RealColIndex(int ACol) const { return FModel->Columns().DisplToReal(ACol); }
// This and DisplRowIndex turn real indexes into display ones. A hidden column or row has no place
// on the display, so callers in this code ask IsHiddenColumn or IsHiddenRow first where that can
// happen.
int TQuillStringGrid::DisplColIndex(int ACol) { return FModel->Columns().RealToDispl(ACol); }
int TQuillStringGrid::RealRowIndex(int ARow) const { return FModel->Rows().DisplToReal(ARow); }
int TQuillStringGrid::DisplRowIndex(int ARow) const { return FModel->Rows().RealToDispl(ARow); }
bool TQuillStringGrid::IsHiddenColumn(int ColIndex) const { return FModel->Columns().IsHidden(ColIndex); }
bool TQuillStringGrid::IsHiddenRow(int RowIndex) const { return FModel->Rows().IsHidden(RowIndex); }
// Answers 0 while there is no model, so that this and TotalColCount can be asked at that time too.
// The members around it use the model without such a test.
int TQuillStringGrid::NumHiddenColumns() const { return FModel ? FModel->Columns().HiddenCount() : 0; }
int TQuillStringGrid::NumHiddenRows() const { return FModel->Rows().HiddenCount(); }
// Shown and hidden columns together, for example 7 + 3 = 10; real column indexes run below this
// number.
int TQuillStringGrid::TotalColCount() const { return ColCount() + NumHiddenColumns(); }

// Row and column blocks.

void TQuillStringGrid::InsertRowBlock(int ARow, int ACount, bool AUpdate)
{
    // The access object lives on this stack frame and goes in by reference, so the model may use
    // it during the call but must not keep it. The same holds for the other access objects made in
    // the grid's members below.
    TStructureAccess access(*this);
    FModel->InsertRowBlock(ARow, ACount, AUpdate, access);
}

void TQuillStringGrid::DeleteRowBlock(int ARow, int ACount, bool AUpdate)
{
    TStructureAccess access(*this);
    FModel->DeleteRowBlock(ARow, ACount, AUpdate, access);
}

void TQuillStringGrid::CarryFooterRow(int OldReal, int OldRow, int NewReal, int NewRow,
                                      const std::vector<std::string>& Texts)
{
    TStructureAccess access(*this);
    FModel->CarryFooterRow(OldReal, OldRow, NewReal, NewRow, Texts, access);
}

void TQuillStringGrid::SwapRows(int Index, int Index2)
{
    TStructureAccess access(*this);
    FModel->SwapRows(Index, Index2, access);
}

void TQuillStringGrid::InsertCols(int ColIndex, int CCount)
{
    TStructureAccess access(*this);
    FModel->InsertCols(ColIndex, CCount, access);
}

void TQuillStringGrid::RemoveCols(int ColIndex, int CCount)
{
    TStructureAccess access(*this);
    FModel->RemoveCols(ColIndex, CCount, access);
}

void TQuillStringGrid::SwapColumns(int Index, int Index2)
{
    TStructureAccess access(*this);
    FModel->SwapColumns(Index, Index2, access);
}

void TQuillStringGrid::ClearRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    TStructureAccess access(*this);
    // Whether hidden cells are to be spared is asked of the grid here and passed along, as it is
    // not among the questions the access answers.
    FModel->ClearArea(ACol1, ARow1, ACol2, ARow2, SaveHiddenCells(), access);
}

void TQuillStringGrid::Clear()
{
    TStructureAccess access(*this);
    FModel->Clear(access);
}

// Clear works through the access and its events; the texts of hidden cells are then removed by the
// model alone, without a call back to the grid.
void TQuillStringGrid::ClearAll()
{
    Clear();
    FModel->ClearHiddenTexts();
}

// Both the display row and the real row go in, because the persistent setting decides by which of
// the two the row selection is kept.
void TQuillStringGrid::InsertRowFlags(int ARow, int AReal, int ACount)
{
    FModel->InsertRowFlags(ARow, AReal, ACount, FMouseActions->RowSelectPersistent());
}

// Hiding and showing.

void TQuillStringGrid::HideColumns(int FromCol, int ToCol)
{
    TStructureAccess access(*this);
    FModel->HideColumns(FromCol, ToCol, access);
}

void TQuillStringGrid::UnHideColumns(int FromCol, int ToCol)
{
    TStructureAccess access(*this);
    FModel->UnHideColumns(FromCol, ToCol, access);
}

void TQuillStringGrid::HideRows(int FromRow, int ToRow)
{
    TStructureAccess access(*this);
    FModel->HideRows(FromRow, ToRow, access);
}

void TQuillStringGrid::UnHideRows(int FromRow, int ToRow)
{
    TStructureAccess access(*this);
    FModel->UnHideRows(FromRow, ToRow, access);
}

void TQuillStringGrid::UnHideRowsAll()
{
    TStructureAccess access(*this);
    FModel->UnHideRowsAll(access);
}

void TQuillStringGrid::HideRowList(const TIntList& RowList)
{
    TStructureAccess access(*this);
    FModel->HideRowList(RowList, access);
}

void TQuillStringGrid::UnHideRowList()
{
    TStructureAccess access(*this);
    FModel->UnHideRowList(access);
}

// The rows are named by real index here, whereas HideDisplayRows takes one flag for each display
// row. Both pass on the level the rows are hidden under.
void TQuillStringGrid::HideRealRows(const std::vector<int>& Reals, int Level)
{
    TStructureAccess access(*this);
    FModel->HideRealRows(Reals, Level, access);
}

// Drop is taken by value and moved on, so a caller that moves its own vector in causes no copy of
// it.
void TQuillStringGrid::HideDisplayRows(std::vector<unsigned char> Drop, int Level)
{
    TStructureAccess access(*this);
    FModel->HideDisplayRows(std::move(Drop), Level, access);
}

// The parked selection.

void TQuillStringGrid::HideSelection()
{
    TStructureAccess access(*this);
    FModel->ParkSelection(access);
}

void TQuillStringGrid::UnHideSelection()
{
    TStructureAccess access(*this);
    FModel->ShowParkedSelection(access);
}

// True from the time HideSelection has parked a selection until it is shown again or forgotten;
// FilterLevelEnded asks this before it brings the selection back.
bool TQuillStringGrid::SelectionHidden() const noexcept { return FModel->SelectionParked(); }

// Row and column flags: the model keeps them, the grid fires their events
// and repaints.
class TQuillStringGrid::TRowFlagAccess final : public grid::TRowFlagOwner {
public:
    explicit TRowFlagAccess(TQuillStringGrid& AGrid) : Grid(AGrid) {}

    bool RowSelectPersistent() const override { return Grid.FMouseActions->RowSelectPersistent(); }
    int RowCount() const override { return Grid.RowCount(); }
    int ColCount() const override { return Grid.ColCount(); }
    int FixedRows() const override { return Grid.FixedRows(); }
    int Row() const override { return Grid.Row(); }
    void StepToRow(int ARow) override { Grid.StepToRow(ARow); }
    // The answer starts as true, so a row can be selected when no handler is set, and a handler
    // refuses by turning it to false. Its row argument is the flag's index, which need not be the
    // display row.
    bool AllowRowSelect(int AFlagIndex, bool Value) override
    {
        bool allow = true;
        if (Grid.OnRowDisjunctSelect) Grid.OnRowDisjunctSelect(&Grid, AFlagIndex, Value, allow);
        return allow;
    }
    // Fires after the fact and has no say in the outcome, in contrast to AllowRowSelect.
    void RowSelectSet(int AFlagIndex) override
    {
        if (Grid.OnRowDisjunctSelected) Grid.OnRowDisjunctSelected(&Grid, AFlagIndex);
    }
    void RepaintRow(int ARow) override { Grid.InvalidateRow(ARow); }
    void RepaintCol(int ACol) override { Grid.InvalidateCol(ACol); }

private:
    TQuillStringGrid& Grid;
};

// Gives the index under which a display row's selection flag is kept. With persistent row
// selection the flags go by real row, so that they stay with their rows when others are hidden or
// sorted.
int TQuillStringGrid::RowFlagIndex(int ARow) const
{
    return FModel->RowFlagIndex(ARow, FMouseActions->RowSelectPersistent());
}

void TQuillStringGrid::RepaintFlaggedRow(int AFlagIndex)
{
    TRowFlagAccess access(*this);
    FModel->RepaintFlaggedRow(AFlagIndex, access);
}

bool TQuillStringGrid::RowSelect(int ARow) const
{
    // The bound is the count of all rows and not of the shown ones, since a flag kept by real row
    // may lie past the last display row.
    if (ARow < 0 || ARow >= TotalRowCount())
        throw EQuillGridError("Invalid row " + std::to_string(ARow) + " accessed");
    if (FMouseActions->DisjunctRowSelect()) return FModel->RowSelect().Get(ARow);
    // A selection may have been drawn upwards, so its corners are put in order first. Held as top
    // 8 and bottom 5, it becomes 5 to 8, and row 6 answers true.
    const TGridRect s = grid::OrderedRect(Selection());
    return ARow >= s.Top && ARow <= s.Bottom;
}

void TQuillStringGrid::SetRowSelect(int ARow, bool Value)
{
    // A negative row is refused in every case, but a row past the end is refused only while the
    // grid has rows below its fixed ones.
    if (ARow < 0 || (ARow >= TotalRowCount() && RowCount() > FixedRows()))
        throw EQuillGridError("Invalid row accessed");
    TRowFlagAccess access(*this);
    FModel->SetRowSelect(ARow, Value, access);
}

bool TQuillStringGrid::ColSelect(int ACol) const
{
    if (ACol < 0 || ACol >= ColCount()) throw EQuillGridError("Invalid column accessed");
    return FModel->ColSelect().Get(ACol);
}

void TQuillStringGrid::SetColSelect(int ACol, bool Value)
{
    if (ACol < 0 || ACol >= ColCount()) throw EQuillGridError("Invalid column accessed");
    // The result of Set decides the repaint, so a column whose flag already had this value is not
    // drawn again.
    if (FModel->ColSelect().Set(ACol, Value)) InvalidateCol(ACol);
}

void TQuillStringGrid::ClearRowSelect()
{
    TRowFlagAccess access(*this);
    FModel->ClearRowSelect(access);
}

void TQuillStringGrid::ClearColSelect()
{
    TRowFlagAccess access(*this);
    FModel->ClearColSelect(access);
}

int TQuillStringGrid::RowSelectCount() const
{
    // Flags at or above the total number of rows are left out of the count, so one that stands
    // past the end does not add a row the grid lacks.
    if (FMouseActions->DisjunctRowSelect()) return FModel->RowSelect().FlaggedBelow(TotalRowCount());
    const TGridRect s = Selection();
    // Both ends belong to the selection, hence the 1, and the absolute value covers one drawn
    // upwards: rows 3 to 6 and rows 6 to 3 both give 4.
    return std::abs(s.Top - s.Bottom) + 1;
}

int TQuillStringGrid::ColSelectCount() const
{
    if (FMouseActions->DisjunctColSelect()) return FModel->ColSelect().FlaggedCount();
    const TGridRect s = Selection();
    return s.Right - s.Left + 1;
}

bool TQuillStringGrid::RowModified(int ARow) const { return FModel->ModifiedRows().Get(ARow); }
int TQuillStringGrid::ModifiedRowCount() const noexcept { return FModel->ModifiedRows().FlaggedCount(); }
// The model keeps the disabled rows rather than the enabled ones, so a row without a flag counts
// as enabled and nothing has to be set for new rows.
bool TQuillStringGrid::RowEnabled(int ARow) const { return !FModel->DisabledRows().Get(ARow); }
bool TQuillStringGrid::UseEnabledRows() const noexcept { return FModel->UsesEnabledRows(); }

// A negative row is ignored and not reported as an error. A flag past the shown rows is still
// kept, but there is no cell to repaint for it, and for a shown row the cell in column 0 is
// enough.
void TQuillStringGrid::SetRowModified(int ARow, bool Value)
{
    if (ARow < 0) return;
    FModel->ModifiedRows().Set(ARow, Value);
    if (ARow < RowCount()) InvalidateCell(0, ARow);
}

void TQuillStringGrid::ClearModifiedRows()
{
    FModel->ModifiedRows().Clear();
    // The flags are gone by now and no longer tell which rows had one, so the whole grid is
    // repainted.
    Invalidate();
}

void TQuillStringGrid::SetRowEnabled(int ARow, bool Value)
{
    TRowFlagAccess access(*this);
    FModel->SetRowEnabled(ARow, Value, access);
}

void TQuillStringGrid::HideRowsByFlag(bool Flagged)
{
    TStructureAccess access(*this);
    FModel->HideRowsByFlag(Flagged, access);
}

void TQuillStringGrid::RemoveUnSelectedRows()
{
    // Persistent selection keeps its flags by real row, otherwise they go by display row. The
    // model has to look them up the same way here, or the wrong rows would be dropped.
    const bool byReal = FMouseActions->RowSelectPersistent();
    if (const std::vector<bool> drop = FModel->RowsFlagged(false, FixedRows(), RowCount(), byReal); !drop.empty())
        RemoveFlaggedRows(drop);
    // RowCount is read after the removal, so the range covers just the rows that are left: 1 fixed
    // row and a row count of 4 select 3 rows from row 1. Without persistent selection the flags
    // are cleared instead.
    if (byReal) SelectRows(FixedRows(), RowCount() - FixedRows());
    else ClearRowSelect();
}

// Nodes: the grid makes and removes their glyphs and the model counts them.
class TQuillStringGrid::TNodeAccess final : public grid::TNodeOwner {
public:
    explicit TNodeAccess(TQuillStringGrid& AGrid) : Grid(AGrid) {}

    int RowCount() const override { return Grid.RowCount(); }
    int ColCount() const override { return Grid.ColCount(); }
    int FixedRows() const override { return Grid.FixedRows(); }
    int Col() const override { return Grid.Col(); }
    void SetCol(int ACol) override { Grid.SetCol(ACol); }
    // The node glyph sits in column 0, and the model receives it by reference, so
    // CreateCellGraphic has to deliver one.
    TCellGraphic& CreateNodeGraphic(int ARow) override { return *Grid.CreateCellGraphic(0, ARow); }
    // Removal is limited to the node type, so a graphic of another kind in column 0 stays.
    void RemoveNodeGraphic(int ARow) override { Grid.RemoveCellGraphicOfType(0, ARow, ctNode); }
    bool IsNode(int ARow) override { return Grid.IsNode(ARow); }
    int NodeSpan(int ARow) override { return Grid.GetNodeSpan(ARow); }
    TCellType CellType(int ACol, int ARow) override { return Grid.GetCellType(ACol, ARow); }
    void ExpandNode(int AReal) override { Grid.ExpandNode(AReal); }
    void ChangeNodeLevels(int FromRow, int Count, int Delta) override { Grid.ChangeNodeLevels(FromRow, Count, Delta); }
    void RepaintNodeColumn() override { Grid.InvalidateCol(0); }
    void Invalidate() override { Grid.Invalidate(); }

private:
    TQuillStringGrid& Grid;
};

int TQuillStringGrid::NumNodes() const noexcept { return FModel->NodeCount(); }
bool TQuillStringGrid::HasNodes() { return FModel->NodeCount() > 0; }

// ARow is a real row. Grouping, which works in display rows, translates before it comes here.
void TQuillStringGrid::AddNode(int ARow, int Span)
{
    TNodeAccess access(*this);
    FModel->AddNode(ARow, Span, access);
}

void TQuillStringGrid::RemoveNode(int ARow)
{
    TNodeAccess access(*this);
    FModel->RemoveNode(ARow, access);
}

void TQuillStringGrid::RemoveAllNodes()
{
    TNodeAccess access(*this);
    FModel->RemoveAllNodes(access);
}

void TQuillStringGrid::CountLoadedNodes()
{
    TNodeAccess access(*this);
    FModel->CountLoadedNodes(access);
}

// Rows in bulk.

void TQuillStringGrid::InsertRowsBefore(const std::vector<int>& Before)
{
    // Before holds one display row for each new row, in rising order and none above the row count;
    // a row named twice gets two new rows in front of it. The first entry is read below, so an
    // empty list must leave here.
    if (Before.empty()) return;
    // The editor is closed while its cell still has its old index, before the rows below move
    // down.
    CloseEditor();
    const int shown = RowCount();
    // The first place where rows change, held between 0 and the row count, so that the notice at
    // the end starts inside the grid even for rows added after the last one.
    const int first = std::clamp(Before.front(), 0, shown);
    std::vector<int> heights;
    heights.reserve(static_cast<std::size_t>(shown) + Before.size());
    std::size_t next = 0;
    // Merges the old heights with default heights for the new rows. For heights 20 and 30 and
    // Before 1, 1, 2 the list becomes 20, default, default, 30, default. The loop runs one step
    // past the last old row, and without that step rows added at the end would get no height.
    for (int d = 0; d <= shown; ++d) {
        for (; next < Before.size() && Before[next] <= d; ++next) heights.push_back(DefaultRowHeight());
        if (d < shown) heights.push_back(RowHeights(d));
    }
    // The heights had to be gathered before this call, as they were read by the old row indexes;
    // they go to the axis once the model has its new rows.
    FModel->Rows().InsertShownRowsBefore(Before);
    SetShownRowSizes(heights);
    NoteRowCount(RowCount());
    // Every row from the first insertion down has moved, so the notice covers them all and not
    // just the new ones.
    DoCellsChanged({0, first, ColCount() - 1, RowCount() - 1});
}

// Drop holds a flag for each display row. One walk over the shown rows collects what the later
// steps need, because after the removal the old indexes no longer name the same rows.
void TQuillStringGrid::RemoveFlaggedRows(const std::vector<bool>& Drop)
{
    CloseEditor();
    // An entry of displ and the one at the same place in reals name the same row by its two
    // indexes, so they have to be filled together.
    std::vector<int> kept, displ, reals;
    std::vector<bool> dropReal(static_cast<std::size_t>(FModel->Rows().Total()), false);
    for (int r = 0; r < RowCount(); ++r) {
        // Drop may be shorter than the row count, and the rows past its end are kept: four rows
        // with the flags false, true lose just row 1.
        if (r >= static_cast<int>(Drop.size()) || !Drop[static_cast<std::size_t>(r)]) {
            kept.push_back(RowHeights(r));
            continue;
        }
        const int real = RealRowIndex(r);
        // The removal goes over all real rows, so the flags are kept by real index and cover the
        // hidden ones too. A hidden row is not met in this loop and so stays in the grid.
        dropReal[static_cast<std::size_t>(real)] = true;
        // The row's objects are freed while its real index still finds them, ahead of the removal
        // of the row itself.
        FreeRowObjects(real);
        displ.push_back(r);
        reals.push_back(real);
    }
    // Selection flags are dropped by the old indexes, so this has to come before the rows are
    // removed. The setting tells the model which of the two lists the flags go by.
    FModel->DropRowFlags(displ, reals, FMouseActions->RowSelectPersistent());
    (void)FModel->Rows().RemoveRows(0, FModel->Rows().Total(), [&](int real, const grid::TRowRecord&) {
        return static_cast<bool>(dropReal[static_cast<std::size_t>(real)]);
    });
    // The kept heights, in their old order, become the sizes of the rows that are left.
    SetShownRowSizes(kept);
    DoCellsChanged({0, FixedRows(), ColCount() - 1, RowCount()});
}

// Sorting: the model orders and moves the rows, keeping the record of their
// places before sorting and the row that follows its data; the grid's pass
// answers for each cell (QuillGridSort.cpp).

namespace {

// The heights of the grid's shown rows, which its scroll axis keeps, for
// the model's row moves.
struct TGridRowHeights final : grid::TRowHeightOwner {
    explicit TGridRowHeights(TQuillStringGrid& AGrid) : Grid(AGrid) {}
    int ShownRowHeight(int Row) override { return Grid.RowHeights(Row); }
    void SetShownRowHeight(int Row, int Height) override { Grid.SetRowHeights(Row, Height); }
    TQuillStringGrid& Grid;
};

} // namespace

TSortSettings& TQuillStringGrid::SortSettings() noexcept { return FModel->SortSettings(); }
TSortIndexList& TQuillStringGrid::SortIndexes() noexcept { return FModel->SortIndexes(); }
void TQuillStringGrid::InitSortXRef() { FModel->InitSortXRef(); }
int TQuillStringGrid::UnSortedRowIndex(int ARow) const { return FModel->UnSortedRowIndex(ARow); }
// The model expects a real row, so the display row is translated first; UnSortedRowIndex above
// passes its row on unchanged.
int TQuillStringGrid::SortedRowIndex(int ARow) const { return FModel->SortedRowIndex(RealRowIndex(ARow)); }
int TQuillStringGrid::UnSortedCellRow(int ARow) const { return FModel->UnSortedCellRow(ARow); }

// The record of the rows' places has to exist before the first row moves, as QUnSort restores the
// order from it. The editor is closed so that it does not stay open over a row that is about to
// move.
void TQuillStringGrid::BeginRowSort()
{
    FModel->EnsureSortXRef();
    CloseEditor();
}

TQuillStringGrid::TSortPass TQuillStringGrid::ColumnSortPass(int ACol, int Left, int Right)
{
    TSortPass pass(*this, Left, Right);
    // The last argument is the last real column, hidden ones included, and bounds the columns that
    // can join the comparison.
    FModel->AddColumnSortColumns(pass, ACol, TotalColCount() - 1);
    return pass;
}

TQuillStringGrid::TSortPass TQuillStringGrid::IndexedSortPass(int Left, int Right)
{
    TSortPass pass(*this, Left, Right);
    // Here the columns come from the model's sort indexes and not from one column named by the
    // caller, as in ColumnSortPass.
    FModel->AddIndexSortColumns(pass);
    return pass;
}

// FollowRow is handed to the model, which keeps track of that row while the rows move, and the
// return value is where it ended. A caller can use it to keep, say, the current row on its data.
int TQuillStringGrid::SortRows(TSortPass& Pass, int FollowRow)
{
    FModel->SetSortFollowRow(FollowRow);
    TGridRowHeights heights(*this);
    // The pass goes in twice because it fills two roles, the columns to order by and the answers
    // about single cells. Swaps and Compares are added to and not reset here.
    Swaps += static_cast<int>(FModel->SortRows(Pass, Pass, MouseActions().RowSelectPersistent(), heights));
    Compares += static_cast<int>(Pass.Compares);
    return FModel->SortFollowRow();
}

int TQuillStringGrid::CompareRowCells(int ACol, int ARow1, int ARow2, bool Descending)
{
    TSortPass pass(*this, ARow1, ARow2);
    // Two cells are compared as the grid reads them, check boxes of the
    // row-select column included.
    pass.Direct = false;
    // This is the one column of the pass, which is why the comparison below asks for sort column 0
    // and not for ACol.
    pass.Columns.push_back({ACol, Descending, ssAutomatic, {}, {}});
    const int result = FModel->CompareRowCells(pass, 0, ARow1, ARow2, pass);
    Compares += static_cast<int>(pass.Compares);
    return result;
}

// The pass belongs to the caller and is changed here: after the call its Direct stays false.
int TQuillStringGrid::CompareWholeRows(TSortPass& Pass, int ARow1, int ARow2, bool TurnDescending)
{
    // Cells are compared as the grid reads them, as CompareRowCells does.
    Pass.Direct = false;
    const int result = FModel->CompareRows(Pass, ARow1, ARow2, Pass, TurnDescending);
    Compares += static_cast<int>(Pass.Compares);
    return result;
}

// The columns to the right of Col serve to break ties, all in the same direction: from column 2 of
// 5 the rows are compared by columns 2, 3 and 4. The rows are swapped when they are out of order,
// and the result tells whether that happened.
bool TQuillStringGrid::SortLine(int Col, int ARow1, int ARow2)
{
    TSortPass pass(*this, ARow1, ARow2);
    pass.Direct = false;
    const bool descending = SortSettings().Direction() == sdDescending;
    for (int c = Col; c < TotalColCount(); ++c) pass.Columns.push_back({c, descending, ssAutomatic, {}, {}});
    const bool swap = FModel->RowsOutOfOrder(pass, ARow1, ARow2, pass);
    Compares += static_cast<int>(pass.Compares);
    if (swap) SortSwapRows(ARow1, ARow2);
    return swap;
}

void TQuillStringGrid::SortSwapRows(int Index, int Index2)
{
    // Equal indexes leave before the count, so Swaps holds real exchanges alone.
    if (Index == Index2) return;
    ++Swaps;
    TGridRowHeights heights(*this);
    FModel->SwapSortedRows(Index, Index2, MouseActions().RowSelectPersistent(), heights);
}

// Without a record of the places before sorting there is nothing to go back to, and the editor is
// left open. Once the rows are back, their number is added to Swaps; if none had to move, no
// repaint follows.
void TQuillStringGrid::QUnSort()
{
    if (!FModel->HasSortXRef()) return;
    CloseEditor();
    TGridRowHeights heights(*this);
    const std::size_t moved = FModel->UnSortRows(MouseActions().RowSelectPersistent(), heights);
    if (moved == 0) return;
    Swaps += static_cast<int>(moved);
    Invalidate();
}

// Selection sets: the model keeps the cells, rows and columns selected one
// by one and answers for the selection the grid holds.

grid::TSelectionState TQuillStringGrid::SelectionState() const
{
    // Bundles the three settings for selecting cells, rows and columns one by one with the grid's
    // rectangle, in that order. It is a snapshot, so it has to be built anew after the selection
    // changes.
    const TGridRect s = Selection();
    return {FMouseActions->DisjunctCellSelect(), FMouseActions->DisjunctRowSelect(),
            FMouseActions->DisjunctColSelect(), {s.Left, s.Top, s.Right, s.Bottom}};
}

void TQuillStringGrid::ForgetDisjunctCells() { FModel->CellSelect().Clear(); }

bool TQuillStringGrid::SelectedCells(int ACol, int ARow) const
{
    return FModel->CellInSelection(SelectionState(), ACol, ARow);
}

void TQuillStringGrid::SetSelectedCells(int ACol, int ARow, bool Value)
{
    grid::TCellSet& cells = FModel->CellSelect();
    // Add and Remove report whether the set changed, so setting a cell to the state it already has
    // repaints nothing.
    if (Value ? cells.Add(ACol, ARow) : cells.Remove(ACol, ARow)) RepaintCell(ACol, ARow);
}

bool TQuillStringGrid::IsSelected(int ACol, int ARow)
{
    // Fixed cells do not count as selected, whatever the selection's rectangle covers.
    if (ACol < FixedCols() || ARow < FixedRows()) return false;
    const grid::TSelectionState state = SelectionState();
    // A flag index is needed only when rows are selected one by one, as those flags may go by real
    // row. Otherwise the display row itself is compared with the rectangle.
    return FModel->IsSelected(state, ACol, ARow, state.Rows ? RowFlagIndex(ARow) : ARow);
}

TGridCoord TQuillStringGrid::SelectedCell(int Index) const
{
    const TPoint cell = FModel->SelectedCell(SelectionState(), Index);
    return {cell.X, cell.Y};
}

int TQuillStringGrid::SelectedCellsCount() const { return FModel->SelectedCellCount(SelectionState()); }
int TQuillStringGrid::SelectedRow(int Index) const { return FModel->SelectedRow(SelectionState(), Index); }

// Without rows or columns selected one by one, a merged cell at the
// selection's corner counts the rows or columns it spans.

int TQuillStringGrid::SelectedRowCount() const
{
    if (FMouseActions->DisjunctRowSelect()) return FModel->RowSelect().FlaggedCount();
    const TGridRect s = Selection();
    const TPoint topSpan = CellSpan(s.Left, s.Top);
    // The selection may name just the first cell of a merged area. With an area over rows 2 to 4
    // the span is 2, and a selection of row 2 alone ends before row 4, so the answer is 2 + 1 = 3.
    if (IsMergedCell(s.Left, s.Top) && s.Bottom < s.Top + topSpan.Y) return topSpan.Y + 1;
    // Here the merged area begins at the bottom end and reaches past it. Rows 2 to 5, with an area
    // over rows 5 and 6 at the bottom, give 3 + 1 + 1 = 5.
    if (!IsMergedCell(s.Left, s.Top) && IsMergedCell(s.Left, s.Bottom))
        return std::abs(s.Top - s.Bottom) + CellSpan(s.Left, s.Bottom).Y + 1;
    return std::abs(s.Top - s.Bottom) + 1;
}

// Works across as SelectedRowCount works down. With an area over columns 1 to 3 and column 1 alone
// selected, the span of 2 gives 3 columns; a merged cell at the right corner adds its span in the
// same manner.
int TQuillStringGrid::SelectedColCount() const
{
    if (FMouseActions->DisjunctColSelect()) return FModel->ColSelect().FlaggedCount();
    const TGridRect s = Selection();
    const TPoint leftSpan = CellSpan(s.Left, s.Top);
    if (IsMergedCell(s.Left, s.Top) && s.Right < s.Left + leftSpan.X) return leftSpan.X + 1;
    if (!IsMergedCell(s.Left, s.Top) && IsMergedCell(s.Right, s.Top))
        return std::abs(s.Left - s.Right) + CellSpan(s.Right, s.Top).X + 1;
    return std::abs(s.Left - s.Right) + 1;
}

// Filtering: the model filters the rows; the grid answers for the texts
// it does not hold, its outline, its events and its current cell.

namespace {

// The factor 100.0 makes the division one of doubles, so small steps are not cut to 0: 3 of 8 is
// 37.5 and, in the default rounding mode, gives 38. Total has to be above 0.
short FilterPercent(int Tested, int Total) { return static_cast<short>(std::nearbyint(Tested * 100.0 / Total)); }

} // namespace

// The conditions of the grid's filter as one pass reads them, with the
// grid answering what the model cannot: the texts it does not hold, the
// rows an outline keeps, the grid's own row test and the progress event.
// Where no event is set and no derived class can override the row test,
// nothing outside the model runs during the pass, so the row test is the
// model's own and the checks for events are made once.
struct TQuillStringGrid::TFilterPass final : grid::TRowFilter, grid::TFilterOwner {
    // The base is built before the members, so StoredTexts can be asked while they are set. Both
    // flags are constant and hold for the whole pass, which is why a pass must not outlive the
    // settings it was made from.
    explicit TFilterPass(TQuillStringGrid& AGrid)
        : TRowFilter(AGrid.Filter(), AGrid.ShowsStoredTexts()), Grid(AGrid),
          ModelTestOnly(StoredTexts() && !AGrid.OnCustomFilter && !AGrid.OnFilterProgress),
          KeepsOutline(AGrid.NumNodes() > 0 && AGrid.FilterNormalCellsOnly())
    {
    }
    // With nothing but the model at work the outline flag cannot change during the pass and is
    // read once. Otherwise a handler might alter the setting or the nodes, so they are asked again
    // for each row.
    bool KeepsFilterRow(int Row) const override
    {
        // Node and summary rows exist only in an outline.
        if (ModelTestOnly) return KeepsOutline && (Grid.IsNode(Row) || Grid.IsSummary(Row));
        return Grid.FilterNormalCellsOnly() && Grid.NumNodes() > 0 && (Grid.IsNode(Row) || Grid.IsSummary(Row));
    }
    // The slower way goes through the grid's DoCustomFilter, so that the event and a derived
    // grid's own row test take part.
    bool FilterRowPasses(int Row) const override
    {
        return ModelTestOnly ? Grid.FModel->RowMatches(*this, Row, *this) : Grid.DoCustomFilter(Row);
    }
    void FilterProgress(int Tested, int Total) const override
    {
        if (!ModelTestOnly && Grid.OnFilterProgress) Grid.OnFilterProgress(&Grid, FilterPercent(Tested, Total));
    }
    std::string_view FilterCellText(const TFilterData& Data, int Row, std::string& Storage) const override
    {
        return Grid.FilterCellText(Data.Column(), Row, Data.Data(), Storage);
    }

    TQuillStringGrid& Grid;
    const bool ModelTestOnly;
    const bool KeepsOutline;
};

// The model's verdict comes first and is then offered to the event, which may turn it either way.
bool TQuillStringGrid::RowPassesFilter(int ARow, const TFilterPass& Pass)
{
    bool result = FModel->RowMatches(Pass, ARow, Pass);
    if (OnCustomFilter) OnCustomFilter(this, ARow, result);
    return result;
}

bool TQuillStringGrid::DoCustomFilter(int ARow)
{
    // During a pass the row test reads the pass's conditions.
    if (const auto* running = dynamic_cast<const TFilterPass*>(FModel->RunningFilter()))
        return RowPassesFilter(ARow, *running);
    // Outside a pass a new one is built for this single row, so testing many rows one by one
    // repeats that work for each.
    const TFilterPass pass(*this);
    return RowPassesFilter(ARow, pass);
}

class TQuillStringGrid::TFilteringAccess final : public grid::TFilteringOwner {
public:
    explicit TFilteringAccess(TQuillStringGrid& AGrid) : Grid(AGrid) {}

    int FixedRows() const override { return Grid.FixedRows(); }
    int RowCount() const override { return Grid.RowCount(); }
    int FooterRows() const override { return Grid.FixedFooters(); }
    int AllColCount() const override { return Grid.AllColCount(); }
    // One pass serves the whole scan, so the conditions are prepared once and not for each row.
    grid::TFilterScan TestFilterRows(int First, int Last) override
    {
        const TFilterPass pass(Grid);
        return Grid.FModel->FilterRows(First, Last, Grid.RowCount(), pass);
    }
    void HideFilterLevel(std::vector<unsigned char> Drop, int Level) override { Grid.HideDisplayRows(std::move(Drop), Level); }
    void ShowLastFilterLevel() override { Grid.UnHideRowList(); }
    void FilterPassDone(int Tested, int Total) override
    {
        if (Grid.OnFilterProgress) Grid.OnFilterProgress(&Grid, FilterPercent(Tested, Total));
    }
    // A current cell outside the grid is brought to the first scrolling cell. Any parked selection
    // is then forgotten, so the one FilterLevelEnded finds must have been parked since this point
    // and not left from earlier.
    void FilterStarting() override
    {
        if (Grid.Row() < 0 || Grid.Row() >= Grid.RowCount() || Grid.Col() < 0 || Grid.Col() >= Grid.ColCount())
            Grid.FocusCell(Grid.FixedCols(), Grid.FixedRows(), true);
        Grid.FModel->ForgetParkedSelection();
    }
    void FilterLevelEnded(int FixedRowsAtStart) override
    {
        // Hiding rows may leave fewer than the fixed ones, so the old number is put back only as
        // far as one scrolling row remains: 2 fixed rows with 5 rows stay 2, with 2 rows become 1
        // and with 1 row become 0.
        Grid.SetFixedRows(std::min(FixedRowsAtStart, std::max(Grid.RowCount() - 1, 0)));
        if (Grid.SelectionHidden()) Grid.UnHideSelection();
    }
    // The view goes back to the first scrolling row, as the former top row may no longer be there.
    void FilterSwitched() override { Grid.SetTopRow(Grid.FixedRows()); }
    void FilteredRowsChanged() override { Grid.CalcFooter(-1); }
    void KeepFixedRowShown() override { Grid.SetFixedRowAlways(true); }
    void RepaintFilter() override { Grid.Invalidate(); }
    // ShownCellText takes a display row and RealCellText a real one, so the latter can also read
    // rows that a filter has hidden.
    std::string ShownCellText(int ACol, int ARow) override { return Grid.GetCellEx(ACol, ARow); }
    std::string RealCellText(int ACol, int AReal) override { return Grid.AllCells(ACol, AReal); }
    void GetColumnFilter(int ACol, TStrings& List) override
    {
        if (Grid.OnGetColumnFilter) Grid.OnGetColumnFilter(&Grid, ACol, &List);
    }
    // The condition goes in by reference, so a handler can replace it before the filter uses it.
    void FilterSelected(int ACol, int ItemIndex, const std::string& FriendlyName, std::string& Condition) override
    {
        if (Grid.OnFilterSelect) Grid.OnFilterSelect(&Grid, ACol, ItemIndex, FriendlyName, Condition);
    }
    void FilterDone() override { Grid.DoFilterDone(); }
    void FocusAfterFilterChoice() override
    {
        if (Grid.CanFocus()) Grid.SetFocus();
    }
    // There is no filtered row to go to when just the fixed rows are left or the grid has a single
    // row, and the current row then stays where it is.
    void GoToFirstFilteredRow() override
    {
        if (Grid.RowCount() != Grid.FixedRows() && Grid.RowCount() != 1) Grid.StepToRow(Grid.FixedRows());
    }

private:
    TQuillStringGrid& Grid;
};

void TQuillStringGrid::ApplyFilter()
{
    TFilteringAccess access(*this);
    FModel->Filtering().Apply(access);
}

void TQuillStringGrid::SetFilterActive(bool Value)
{
    TFilteringAccess access(*this);
    FModel->Filtering().SetActive(Value, access);
}

bool TQuillStringGrid::RemoveLastFilter()
{
    TFilteringAccess access(*this);
    return FModel->Filtering().RemoveLast(access);
}

void TQuillStringGrid::RemoveAllFilters()
{
    TFilteringAccess access(*this);
    FModel->Filtering().RemoveAll(access);
}

void TQuillStringGrid::NarrowDown(const std::string& ACondition, int AColumn)
{
    TFilteringAccess access(*this);
    FModel->Filtering().NarrowDown(ACondition, AColumn, access);
}

bool TQuillStringGrid::DoGetColumnFilter(int ACol)
{
    TFilteringAccess access(*this);
    // The model's rows are passed beside the access, so the list of entries can be built from the
    // stored rows as well as from the texts the grid answers.
    return FModel->Filtering().GetColumnFilter(ACol, FModel->Rows(), access);
}

void TQuillStringGrid::FilterListSelect(TObject*, int ItemIndex)
{
    TFilteringAccess access(*this);
    FModel->Filtering().SelectEntry(ItemIndex, FModel->Rows(), access);
}

void TQuillStringGrid::FilterCheckListSelect(const std::vector<int>& CheckedItems)
{
    TFilteringAccess access(*this);
    FModel->Filtering().SelectCheckedEntries(CheckedItems, FModel->Rows(), access);
}

void TQuillStringGrid::FilterOnConditions(int ACol, const std::vector<std::string>& Conditions)
{
    TFilteringAccess access(*this);
    FModel->Filtering().FilterOnConditions(ACol, Conditions, access);
}

// The filter's settings, kept by the model.

TFilter& TQuillStringGrid::Filter() noexcept { return FModel->Filtering().Conditions(); }
const TFilter& TQuillStringGrid::Filter() const noexcept { return FModel->Filtering().Conditions(); }
int TQuillStringGrid::FilterLevel() const noexcept { return FModel->Filtering().Level(); }
void TQuillStringGrid::SetFilterLevel(int Value) noexcept { FModel->Filtering().SetLevel(Value); }
bool TQuillStringGrid::FilterActive() const noexcept { return FModel->Filtering().Active(); }
bool TQuillStringGrid::FilterNormalCellsOnly() const noexcept { return FModel->Filtering().NormalCellsOnly(); }
void TQuillStringGrid::SetFilterNormalCellsOnly(bool Value) noexcept { FModel->Filtering().SetNormalCellsOnly(Value); }
bool TQuillStringGrid::FilterIncremental() const noexcept { return FModel->Filtering().Incremental(); }
void TQuillStringGrid::SetFilterIncremental(bool Value) noexcept { FModel->Filtering().SetIncremental(Value); }
bool TQuillStringGrid::AutoFilterUpdate() const noexcept { return FModel->Filtering().AutoUpdate(); }
void TQuillStringGrid::SetAutoFilterUpdate(bool Value) noexcept { FModel->Filtering().SetAutoUpdate(Value); }
bool TQuillStringGrid::FilterDropDownAuto() const noexcept { return FModel->Filtering().DropDownAuto(); }
bool TQuillStringGrid::FilterDropDownCheck() const noexcept { return FModel->Filtering().DropDownCheck(); }
void TQuillStringGrid::SetFilterDropDownCheck(bool Value) noexcept { FModel->Filtering().SetDropDownCheck(Value); }
const std::string& TQuillStringGrid::FilterDropDownClear() const noexcept { return FModel->Filtering().DropDownClear(); }
void TQuillStringGrid::SetFilterDropDownClear(const std::string& Value) { FModel->Filtering().SetDropDownClear(Value); }
int TQuillStringGrid::FilterDropDownRow() const noexcept { return FModel->Filtering().DropDownRow(); }
TStringList& TQuillStringGrid::FilterList() noexcept { return FModel->Filtering().List(); }
std::string TQuillStringGrid::FilterEntryCondition(int ItemIndex, std::string& FriendlyName) const
{
    return FModel->Filtering().EntryCondition(ItemIndex, FriendlyName);
}
int TQuillStringGrid::FilterCol() const noexcept { return FModel->Filtering().Column(); }
void TQuillStringGrid::SetFilterCol(int Value) noexcept { FModel->Filtering().SetColumn(Value); }

// Unlike the plain setters above, this one and SetFilterDropDownRow take an access, so the model
// can have the grid react to the new value.
void TQuillStringGrid::SetFilterDropDownAuto(bool Value)
{
    TFilteringAccess access(*this);
    FModel->Filtering().SetDropDownAuto(Value, access);
}

void TQuillStringGrid::SetFilterDropDownRow(int Value)
{
    TFilteringAccess access(*this);
    FModel->Filtering().SetDropDownRow(Value, access);
}

// Searching: the model searches the cells; the grid answers for its
// shape, texts and export notices and moves to a hit.

namespace {

// A point's X is the column and its Y the row; these two helpers are where the model's cells and
// the grid's points are turned into each other.
TPoint ToPoint(grid::TCellPos Cell) { return {Cell.Col, Cell.Row}; }
grid::TCellPos ToCell(TPoint Point) { return {Point.X, Point.Y}; }

} // namespace

class TQuillStringGrid::TSearchAccess final : public grid::TSearchOwner {
public:
    explicit TSearchAccess(TQuillStringGrid& AGrid) : Grid(AGrid) {}

    grid::TSearchBounds SearchBounds() override
    {
        // The selection is read once, so that its four edges agree. The values fill the bounds by
        // position and must keep this order.
        const TGridRect selection = Grid.Selection();
        return {Grid.ColCount(),     Grid.FixedCols(),     Grid.FixedRightCols(), Grid.RowCount(), Grid.FixedRows(),
                Grid.FixedFooters(),  Grid.NumHiddenColumns(), Grid.NumHiddenRows(), selection.Left, selection.Top,
                selection.Right,     selection.Bottom,     Grid.Col(),           Grid.Row()};
    }
    // Col is already a real column when hidden ones are searched, and a display column otherwise.
    // The ignored columns are listed by real index, so the translation comes first, and -1 tells
    // the search to pass the column over.
    int SearchedColumn(int Col, bool HiddenColumns) override
    {
        const int real = HiddenColumns ? Col : Grid.RealColIndex(Col);
        return Grid.IsIgnoredColumn(real) ? -1 : real;
    }
    // The row follows the same rule as the column: with hidden rows it is a real row for AllCells,
    // without them a display row for GetCellEx.
    std::string SearchCellText(int RealCol, int Row, bool HiddenRows) override
    {
        return HiddenRows ? Grid.AllCells(RealCol, Row) : Grid.GetCellEx(RealCol, Row);
    }
    // A search reports through the export notices, so a handler for those also hears the start,
    // the rows and the end of a search.
    void SearchStarted(int Line) override { Grid.ExportNotification(esExportStart, Line); }
    void SearchVisits(int Row) override { Grid.ExportNotification(esExportNextRow, Row); }
    void SearchEnded(int Line) override { Grid.ExportNotification(esExportDone, Line); }
    void GoToSearchHit(grid::TCellPos Hit, TFindParams FindParams) override { Grid.GotoSearchHit(ToPoint(Hit), FindParams); }
    // Reads the cell that WriteStoredCellText writes. The two must choose by HiddenRows in the
    // same way, or a replaced text would land in another row than the one it was read from.
    std::string StoredCellText(int RealCol, int Row, bool HiddenRows) override
    {
        return HiddenRows ? Grid.AllGridCells(RealCol, Row) : Grid.Cells(RealCol, Row);
    }
    void WriteStoredCellText(int RealCol, int Row, bool HiddenRows, const std::string& Text) override
    {
        if (HiddenRows) Grid.SetAllGridCells(RealCol, Row, Text);
        else Grid.SetCells(RealCol, Row, Text);
    }

private:
    TQuillStringGrid& Grid;
};

// Here the grid just translates the start cell and the hit and lends its access; the place reached
// is kept by the model's search, from which FindNext goes on without arguments.
TPoint TQuillStringGrid::Find(TPoint StartCell, const std::string& s, TFindParams FindParams)
{
    TSearchAccess access(*this);
    return ToPoint(FModel->Search().Find(ToCell(StartCell), s, FindParams, access));
}

TPoint TQuillStringGrid::FindNext()
{
    TSearchAccess access(*this);
    return ToPoint(FModel->Search().FindNext(access));
}

int TQuillStringGrid::Replace(const std::string& OrigStr, const std::string& NewStr, TFindParams FindParams)
{
    TSearchAccess access(*this);
    return FModel->Search().Replace(OrigStr, NewStr, FindParams, access);
}

int TQuillStringGrid::FindCol() const noexcept { return FModel->Search().FindCol(); }
void TQuillStringGrid::SetFindCol(int Value) noexcept { FModel->Search().SetFindCol(Value); }
int TQuillStringGrid::FindRow() const noexcept { return FModel->Search().FindRow(); }
void TQuillStringGrid::SetFindRow(int Value) noexcept { FModel->Search().SetFindRow(Value); }
TPoint TQuillStringGrid::SearchCell() const noexcept { return ToPoint(FModel->Search().Hit()); }
void TQuillStringGrid::SetSearchCell(TPoint Value) noexcept { FModel->Search().SetHit(ToCell(Value)); }
const std::string& TQuillStringGrid::SearchCache() const noexcept { return FModel->Search().Cache(); }
grid::TSearchPanelState& TQuillStringGrid::SearchPanelState() noexcept { return FModel->Search().Panel(); }

TFindParams TQuillStringGrid::SearchPanelParams(bool Typing)
{
    return FModel->Search().PanelParams(SearchFooter(), Typing, ColCount());
}

// Grouping.

int TQuillStringGrid::GroupColumn() const noexcept { return FModel->GroupColumn(); }
bool TQuillStringGrid::IsGrouping() const noexcept { return FModel->IsGrouping(); }

void TQuillStringGrid::Group(int Colindex)
{
    TGroupingAccess access(*this);
    FModel->Group(Colindex, access);
}

void TQuillStringGrid::UnGroup()
{
    TGroupingAccess access(*this);
    FModel->UnGroup(access);
}

// -1 stands for no grouping and takes it away, and a value above 0 groups by that column. Column 0
// and other negative values change nothing; column 0 is where the node glyphs are kept.
void TQuillStringGrid::SetGroupColumn(int Value)
{
    if (Value == -1) UnGroup();
    else if (Value > 0) Group(Value);
}

void TQuillStringGrid::GroupCalc(int ACol, int Method)
{
    // The number is checked before the cast, so that just 1 to 8 become a calculation; 0 or 9, for
    // example, become None and not a value outside the enumeration.
    const auto calc = Method >= 1 && Method <= 8 ? static_cast<grid::TGroupCalc>(Method) : grid::TGroupCalc::None;
    TGroupingAccess access(*this);
    FModel->GroupCalc(ACol, calc, access);
}

void TQuillStringGrid::SubGroup(int Colindex)
{
    TGroupingAccess access(*this);
    FModel->SubGroup(Colindex, access);
}

void TQuillStringGrid::SubUnGroup(int Colindex)
{
    TGroupingAccess access(*this);
    FModel->SubUnGroup(Colindex, access);
}

// Statistics and numbering read the cells as the grid shows them and write
// numbers through the grid.
class TQuillStringGrid::TStatisticsAccess final : public grid::TStatisticsOwner {
public:
    explicit TStatisticsAccess(TQuillStringGrid& AGrid) : Grid(AGrid) {}

    // The last field tells whether the shown texts are the stored ones, so the model can read its
    // own rows and need not ask the grid for each cell.
    grid::TStatisticsFrame StatisticsFrame() const override
    {
        return {Grid.FixedCols(),      Grid.FixedRows(),    Grid.ColCount(),         Grid.RowCount(),
                Grid.FixedRightCols(), Grid.FixedFooters(), Grid.ShowsStoredTexts()};
    }
    std::string ShownText(int ACol, int ARow) override { return Grid.GetCellEx(ACol, ARow); }
    // A real row can be hidden, so this goes through AllCells, while ShownText takes a display
    // row.
    std::string RealText(int ACol, int AReal) override { return Grid.AllCells(ACol, AReal); }
    bool IsMergedNonBaseCell(int ACol, int ARow) override { return Grid.IsMergedNonBaseCell(ACol, ARow); }
    bool IsBaseCell(int ACol, int ARow) override { return Grid.IsBaseCell(ACol, ARow); }
    // Numbers are written through the grid and not into the model's rows, so a numbered cell is
    // treated like one set by other code.
    void SetInts(int ACol, int ARow, int Value) override { Grid.SetInts(ACol, ARow, Value); }

private:
    TQuillStringGrid& Grid;
};

// Statistics and numbering.

std::vector<double> TQuillStringGrid::ColumnValues(int ACol, int FromRow, int ToRow)
{
    TStatisticsAccess access(*this);
    // The values come back as a list of their own, which stays valid when the cells change later.
    return FModel->ColumnValues(ACol, FromRow, ToRow, access);
}

std::vector<double> TQuillStringGrid::RowValues(int ARow, int FromCol, int ToCol)
{
    TStatisticsAccess access(*this);
    return FModel->RowValues(ARow, FromCol, ToCol, access);
}

double TQuillStringGrid::ColumnDistinct(int ACol, int FromRow, int ToRow)
{
    TStatisticsAccess access(*this);
    return FModel->ColumnDistinct(ACol, FromRow, ToRow, access);
}

void TQuillStringGrid::AutoNumberCol(int ACol)
{
    TStatisticsAccess access(*this);
    FModel->AutoNumberCol(ACol, access);
}

void TQuillStringGrid::AutoNumberRow(int ARow)
{
    TStatisticsAccess access(*this);
    FModel->AutoNumberRow(ARow, access);
}

int TQuillStringGrid::AutoNumberStart() const noexcept { return FModel->AutoNumber().Start; }
// The numbering settings are just stored. Cells already numbered keep their numbers until
// AutoNumberCol or AutoNumberRow runs again.
void TQuillStringGrid::SetAutoNumberStart(int Value) noexcept { FModel->AutoNumber().Start = Value; }
int TQuillStringGrid::AutoNumberOffset() const noexcept { return FModel->AutoNumber().Offset; }
void TQuillStringGrid::SetAutoNumberOffset(int Value) noexcept { FModel->AutoNumber().Offset = Value; }
TSortDirection TQuillStringGrid::AutoNumberDirection() const noexcept { return FModel->AutoNumber().Direction; }
void TQuillStringGrid::SetAutoNumberDirection(TSortDirection Value) noexcept { FModel->AutoNumber().Direction = Value; }

// Real-row access: the model holds every row, hidden or shown.

std::string TQuillStringGrid::AllCells(int ACol, int ARow)
{
    // A negative index gives an empty text before the model is asked; SetAllCells has no such
    // test, so its callers must pass valid indexes.
    if (ACol < 0 || ARow < 0) return {};
    if (IsHiddenRow(ARow)) {
        std::string text = FModel->Rows().Text(ACol, ARow);
        // GetCellEx is not used for a hidden row, so the step that turns the stored text into the
        // displayed one has to be made here.
        DoGetDisplText(ACol, ARow, text);
        return text;
    }
    return GetCellEx(ACol, DisplRowIndex(ARow));
}

void TQuillStringGrid::SetAllCells(int ACol, int ARow, const std::string& Value)
{
    if (IsHiddenRow(ARow)) {
        StoreCellText(ACol, ARow, Value);
        return;
    }
    SetCellEx(ACol, DisplRowIndex(ARow), Value);
    // The column may still be hidden although the row is shown; RepaintShownColumn tests that, so
    // it need not be done here.
    RepaintShownColumn(ACol, DisplRowIndex(ARow));
}

std::string TQuillStringGrid::AllGridCells(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0) return {};
    return FModel->Rows().Text(ACol, ARow);
}

void TQuillStringGrid::SetAllGridCells(int ACol, int ARow, const std::string& Value)
{
    // The store also goes through the footer access, so writing a raw text is seen by the running
    // totals too.
    StoreCellText(ACol, ARow, Value);
    if (!IsHiddenRow(ARow)) RepaintShownColumn(ACol, DisplRowIndex(ARow));
}

void TQuillStringGrid::RepaintShownColumn(int ARealCol, int ARow)
{
    if (!IsHiddenColumn(ARealCol)) RepaintCell(FModel->Columns().RealToDispl(ARealCol), ARow);
}

std::u16string TQuillStringGrid::AllWideCells(int ACol, int ARow) { return rtl::Utf8ToUtf16(AllCells(ACol, ARow)); }

void TQuillStringGrid::SetAllWideCells(int ACol, int ARow, const std::u16string& Value)
{
    SetAllCells(ACol, ARow, rtl::Utf16ToUtf8(Value));
}

TObject* TQuillStringGrid::AllObjects(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0) return nullptr;
    // The cell holds a property object, and the user's object is a value inside it. A cell without
    // one, or with an object of another type, gives null.
    const auto* props = dynamic_cast<const TCellProperties*>(FModel->Rows().Object(ACol, ARow));
    return props ? reinterpret_cast<TObject*>(props->CellObject()) : nullptr;
}

void TQuillStringGrid::SetAllObjects(int ACol, int ARow, TObject* Value)
{
    if (IsHiddenRow(ARow)) {
        // A hidden row keeps its property object; the user object goes into it.
        auto* props = dynamic_cast<TCellProperties*>(FModel->Rows().Object(ACol, ARow));
        if (!props) {
            props = new TCellProperties(this, ACol, ARow);
            FModel->Rows().SetObject(ACol, ARow, props);
        }
        // The pointer is kept as an integer, and AllObjects turns it back the same way.
        props->SetCellObject(reinterpret_cast<std::uintptr_t>(Value));
        return;
    }
    SetObjectEx(ACol, DisplRowIndex(ARow), Value);
}

// A hidden column has no place on the axis, so its width comes from the model. A shown one is read
// from the axis by display index, and an index outside the shown columns gives 0.
int TQuillStringGrid::AllColWidths(int ACol) const
{
    if (IsHiddenColumn(ACol)) return FModel->Columns().Width(ACol);
    const int displ = FModel->Columns().RealToDispl(ACol);
    return displ >= 0 && displ < ColCount() ? ColWidths(displ) : 0;
}

void TQuillStringGrid::SetAllColWidths(int ACol, int Value)
{
    if (ACol < 0) return;
    // The model gets the width for hidden and shown columns alike; the axis is then set too if the
    // column is on display. For a hidden column the stored width is what AllColWidths answers.
    FModel->Columns().SetWidth(ACol, Value);
    if (!IsHiddenColumn(ACol)) {
        const int displ = FModel->Columns().RealToDispl(ACol);
        if (displ < ColCount()) SetColWidths(displ, Value);
    }
}

void TQuillStringGrid::SwapCells(TGridCoord FromCell, TGridCoord ToCell)
{
    const int fromRow = RealRowIndex(FromCell.Y), toRow = RealRowIndex(ToCell.Y);
    // The first cell's text and object are saved before the second cell's are written over them.
    // Rows are translated to real ones, while the columns are used as they come and so must be
    // real already.
    std::string text = FModel->Rows().Text(FromCell.X, fromRow);
    TObject* object = FModel->Rows().Object(FromCell.X, fromRow);
    FModel->Rows().SetText(FromCell.X, fromRow, FModel->Rows().Text(ToCell.X, toRow));
    FModel->Rows().SetObject(FromCell.X, fromRow, FModel->Rows().Object(ToCell.X, toRow));
    FModel->Rows().SetText(ToCell.X, toRow, text);
    FModel->Rows().SetObject(ToCell.X, toRow, object);
}

// Cell texts.

const std::string& TQuillStringGrid::CheckTrue() const noexcept { return FModel->CellTexts().CheckTrue; }
void TQuillStringGrid::SetCheckTrue(const std::string& Value) { FModel->CellTexts().CheckTrue = Value; }
const std::string& TQuillStringGrid::CheckFalse() const noexcept { return FModel->CellTexts().CheckFalse; }
void TQuillStringGrid::SetCheckFalse(const std::string& Value) { FModel->CellTexts().CheckFalse = Value; }
const std::string& TQuillStringGrid::FloatFormat() const noexcept { return FModel->CellTexts().FloatFormat; }
void TQuillStringGrid::SetFloatFormat(const std::string& Value) { FModel->CellTexts().FloatFormat = Value; }
bool TQuillStringGrid::ShowNullDates() const noexcept { return FModel->CellTexts().ShowNullDates; }
void TQuillStringGrid::SetShowNullDates(bool Value) noexcept { FModel->CellTexts().ShowNullDates = Value; }
bool TQuillStringGrid::URLShowInText() const noexcept { return FModel->CellTexts().URLShowInText; }

void TQuillStringGrid::SetURLShowInText(bool Value)
{
    // The setting changes what cells show, so a new value repaints the whole grid and an equal one
    // does nothing.
    if (Value == URLShowInText()) return;
    FModel->CellTexts().URLShowInText = Value;
    Invalidate();
}

bool TQuillStringGrid::EditWithTags() const noexcept { return FModel->CellTexts().EditWithTags; }
void TQuillStringGrid::SetEditWithTags(bool Value) noexcept { FModel->CellTexts().EditWithTags = Value; }

// The footer row's running totals. The footer calculates while the floating
// footer shows the last row.
struct TQuillStringGrid::TFooterAccess final : grid::TFooterOwner {
    explicit TFooterAccess(TQuillStringGrid& AGrid) : Grid(AGrid) {}
    // The totals are kept only when all of this holds: a visible floating footer of the last-row
    // style with calculation enabled, a fixed footer row, and at least one row below the fixed
    // ones.
    bool Calculates() const
    {
        const TFloatingFooter& footer = Grid.FloatingFooter();
        return footer.Visible() && footer.FooterStyle() == fsFixedLastRow && footer.EnableCalculation() &&
               Grid.FixedFooters() > 0 && Grid.RowCount() > Grid.FixedRows();
    }
    grid::TFooterFrame FooterFrame() const override
    {
        // Asked for every cell written; without a calculating footer the
        // rest is never read.
        if (!Calculates()) return {};
        // The leading true marks the footer as calculating, in contrast to the empty frame
        // returned above.
        return {true, Grid.FixedRows(), Grid.RowCount(), Grid.FloatingFooter().CalculateHiddenRows(), Grid.AllColCount()};
    }
    grid::TFooterCell FooterCell(int ACol) const override
    {
        // The footer is the last shown row, and its cell's property object names the calculation
        // for the column. Without a calculating footer, or without that object, an empty cell is
        // returned and there is nothing to total.
        const TCellProperties* props = Calculates() ? Grid.FindProps(ACol, Grid.RowCount() - 1) : nullptr;
        return props ? grid::TFooterCell{props, props->CalcType()} : grid::TFooterCell{};
    }
    grid::TFooterCellValue FooterCellValue(int ACol, int AReal, TColumnCalcType Calc) override
    {
        return Grid.FooterCellValue(ACol, AReal, Calc);
    }
    void ShowFooterValue(int ACol, TColumnCalcType Calc, double Result) override
    {
        Grid.ShowFooterValue(ACol, Calc, Result);
    }
    TQuillStringGrid& Grid;
};

void TQuillStringGrid::UpdateFooterValues(int ACol)
{
    TFooterAccess access(*this);
    FModel->UpdateFooter(ACol, access);
}

void TQuillStringGrid::FooterCellsChanged()
{
    TFooterAccess access(*this);
    FModel->FooterCellsChanged(access);
}

// AReal is a real row, so hidden rows can be written as well. Writers of cell texts should come
// through here and not set the model's rows directly, since the footer access is what lets the
// totals follow the new text.
void TQuillStringGrid::StoreCellText(int ACol, int AReal, const std::string& Value)
{
    TFooterAccess access(*this);
    FModel->StoreCellText(ACol, AReal, Value, access);
}

void TQuillStringGrid::FooterCellEdited(int ACol, int ARow)
{
    TFooterAccess access(*this);
    FModel->FooterCellEdited(ACol, ARow, access);
}

void TQuillStringGrid::NotifyCellEdited(int ACol, int ARow)
{
    // The mark holds for this one notice, so a handler's other changes afterwards are not taken
    // for an edit the footer already knows. The scope exit clears it when a handler throws too.
    FModel->SetFooterInStep(true);
    // A handler that skips the footer leaves no claim behind for the next change.
    const rtl::ScopeExit done([this] { FModel->SetFooterInStep(false); });
    // The area's right and bottom are the cell itself, as areas here include their last column and
    // row.
    DoCellsChanged(Rect(ACol, ARow, ACol, ARow));
}

void TQuillStringGrid::FooterRowMoved(int FromIndex, int ToIndex)
{
    TFooterAccess access(*this);
    FModel->FooterRowMoved(FromIndex, ToIndex, access);
}

void TQuillStringGrid::FooterRowsChanging(int ARow, int ACount, grid::TRowChange Change)
{
    // The change is announced before it happens, while ARow and ACount still name the old rows.
    TFooterAccess access(*this);
    FModel->FooterRowsChanging(ARow, ACount, Change, access);
}

void TQuillStringGrid::FooterAreaChanging(const TRect& Area, bool Leaving)
{
    TFooterAccess access(*this);
    FModel->FooterAreaChanging(Area.Left, Area.Top, Area.Right, Area.Bottom, Leaving, access);
}

// Brackets a change to many cells: the area is reported as leaving, with its old texts still in
// place, then Change runs, and then the area is reported as coming back with its new ones. Area
// must therefore name the same cells before and after.
void TQuillStringGrid::ChangeFooterArea(const TRect& Area, const std::function<void()>& Change)
{
    FooterAreaChanging(Area, true);
    {
        // The flag is up only while Change runs. The inner block ends before the second report, so
        // the flag is down again by then, and the scope exit takes it down even if Change throws.
        FModel->SetFooterAreaOut(true);
        const rtl::ScopeExit areaBack([this] { FModel->SetFooterAreaOut(false); });
        Change();
    }
    FooterAreaChanging(Area, false);
}
