// The spreadsheet grid's structure changes: rows and columns inserted and removed, cells
// cleared and pasted, each handing its formulas to the formula rewriter and recalculating after.
#include <algorithm>
#include <string>
#include <vector>

#include "spreadsheet/ColumnTypedNumber.h"
#include "spreadsheet/FilledCells.h"
#include "spreadsheet/KeptResultGraphic.h"
#include "spreadsheet/FormulaRewriter.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/SpreadSheetSource.h"

std::string TQuillSpreadGrid::RewriteFormula(const std::string& S, int ColFrom, int RowFrom, int DLeft, int DTop,
                                             int DRight, int DBottom, const TQuillSpreadGrid* Target)
{
    // Structure changes move whole blocks: a range's two sides follow the same shift.
    (void)DRight;
    (void)DBottom;
    return spreadsheet::TFormulaRewriter(*this).Shifted(S, ColFrom, RowFrom, DLeft, DTop, Target);
}

void TQuillSpreadGrid::MoveFormula(TGridCoord FromCell, TGridCoord ToCell)
{
    const std::string text = GetGridCell(FromCell.X, FromCell.Y);
    if (!IsFormulaText(text)) {
        SetCells(ToCell.X, ToCell.Y, text);
        return;
    }
    SetCells(ToCell.X, ToCell.Y,
             spreadsheet::TFormulaRewriter(*this).Translated(text, ToCell.X - FromCell.X, ToCell.Y - FromCell.Y));
}

void TQuillSpreadGrid::AfterStructureChange()
{
    std::vector<TQuillSpreadGrid*> grids = FSheet->BoundGrids();
    FSheet->ForgetMovedResults();
    if (FColumnWritings) FColumnWritings->ForgetAll();
    for (TQuillSpreadGrid* grid : grids) grid->RebuildCellRefs();
    if (FAutoRecalc)
        for (TQuillSpreadGrid* grid : grids)
            if (grid->FAutoRecalc) grid->Recalc();
    AutoSpreadHeaders();
    Invalidate();
}

namespace {

// Marks a flag for the length of a scope.
struct TFlagScope {
    bool& Flag;
    bool Saved;
    explicit TFlagScope(bool& f) : Flag(f), Saved(f) { Flag = true; }
    ~TFlagScope() { Flag = Saved; }
};

} // namespace

void TQuillSpreadGrid::InsertRows(int RowIndex, int RCount, bool UpdateCellControls)
{
    if (GroupColumn() >= 0 || RCount <= 0) {
        TQuillStringGrid::InsertRows(RowIndex, RCount, UpdateCellControls);
        return;
    }
    {
        TFlagScope changing(FInStructureChange);
        spreadsheet::TFormulaRewriter(*this).MoveNamesOnRows(RowIndex, RCount, 0);
        TQuillStringGrid::InsertRows(RowIndex, RCount, true);
        if (GroupColumn() < 0) spreadsheet::TFormulaRewriter(*this).RewriteAll(0, RowIndex, 0, RCount);
    }
    AfterStructureChange();
}

void TQuillSpreadGrid::RemoveRows(int RowIndex, int RCount)
{
    if (GroupColumn() >= 0 || RCount <= 0) {
        TQuillStringGrid::RemoveRows(RowIndex, RCount);
        return;
    }
    {
        TFlagScope changing(FInStructureChange);
        spreadsheet::TFormulaRewriter(*this).MoveNamesOnRows(RowIndex, -RCount, RCount);
        TQuillStringGrid::RemoveRows(RowIndex, RCount);
        spreadsheet::TFormulaRewriter(*this).RewriteAll(0, RowIndex, 0, -RCount);
    }
    AfterStructureChange();
}

void TQuillSpreadGrid::RemoveRowRange(int ARow, int ACount)
{
    // The string grid's row removal ends here too: inside a structure change it only removes.
    if (FInStructureChange || GroupColumn() >= 0 || ACount <= 0) {
        TQuillStringGrid::RemoveRowRange(ARow, ACount);
        return;
    }
    {
        TFlagScope changing(FInStructureChange);
        spreadsheet::TFormulaRewriter(*this).MoveNamesOnRows(ARow, -ACount, ACount);
        TQuillStringGrid::RemoveRowRange(ARow, ACount);
        spreadsheet::TFormulaRewriter(*this).RewriteAll(0, ARow, 0, -ACount);
    }
    AfterStructureChange();
}

void TQuillSpreadGrid::InsertCols(int ColIndex, int CCount)
{
    if (CCount <= 0) return;
    {
        TFlagScope changing(FInStructureChange);
        TQuillStringGrid::InsertCols(ColIndex, CCount);
        spreadsheet::TFormulaRewriter(*this).RewriteAll(ColIndex, 0, CCount, 0);
    }
    AfterStructureChange();
}

void TQuillSpreadGrid::RemoveCols(int ColIndex, int CCount)
{
    if (CCount <= 0) return;
    // The columns leave by way of the grid's last column, taking the current cell with them
    // when it is on one: it stays where it was, now on the column that moved in, and the view
    // stays put, as it does when a row goes.
    const TGridCoord current{Col(), Row()};
    const int leftCol = LeftCol();
    {
        TFlagScope changing(FInStructureChange);
        TQuillStringGrid::RemoveCols(ColIndex, CCount);
        spreadsheet::TFormulaRewriter(*this).RewriteAll(ColIndex, 0, -CCount, 0);
    }
    const int lastCol = ColCount() - 1;
    if (current.X >= ColIndex && current.X < ColIndex + CCount && lastCol >= FixedCols())
        FocusCell(std::min(current.X, lastCol), current.Y, true);
    if (LeftCol() != leftCol && leftCol <= lastCol) SetLeftCol(leftCol);
    AfterStructureChange();
}

void TQuillSpreadGrid::ClearRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    {
        TFlagScope changing(FInStructureChange);
        CellRefList().DeleteAll();
        FSheet->ForgetMovedResults();
        TQuillStringGrid::ClearRect(ACol1, ARow1, ACol2, ARow2);
        if (FColumnWritings) FColumnWritings->ForgetAll();
        // Only the cells that still hold an object can hold a formula's. Clearing texts only (the
        // Delete key) leaves the cells' looks, their number formats among them, and takes the
        // results kept for their formulas.
        std::vector<TGridCoord> cells;
        spreadsheet::FilledCells(*this, {ACol1, ARow1, std::min(ACol2, ColCount() - 1), std::min(ARow2, RowCount() - 1)},
                                 cells);
        for (const TGridCoord cell : cells)
            if (TCellGraphic* graphic = FormulaGraphic(cell.X, cell.Y)) {
                if (ClearTextOnly())
                    spreadsheet::ForgetResultIn(*graphic);
                else
                    RemoveCellGraphic(cell.X, cell.Y);
            }
    }
    if (ComponentState().Contains(csDestroying)) return;
    for (TQuillSpreadGrid* grid : FSheet->BoundGrids()) grid->RebuildCellRefs();
    if (FAutoRecalc) Recalc();
}

void TQuillSpreadGrid::PastedCells(TPoint Origin, TRect Target, TClipOperation LastOp)
{
    // The string grid marks the pasted rows modified.
    TQuillStringGrid::PastedCells(Origin, Target, LastOp);
    if (Origin.X < 0 || Origin.Y < 0) {
        Recalc();
        return;
    }
    spreadsheet::TFormulaRewriter(*this).Pasted(Origin, Target, LastOp, FClipSheet);
}
