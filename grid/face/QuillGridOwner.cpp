// The grid's answers to the settings objects it owns: their setters repaint,
// sort and stretch through the grid's own operations.
#include "grid/QuillGrid.h"

#include "grid/model/BehaviourSettings.h"
#include "grid/util/SarnDD.h"
#include "grid/paint/GridLooks.h"

#include "grid/model/SortSettings.h"

// Answers the calls that the settings objects make back to their grid, handing each on to the
// grid's own operation for repainting, sorting, stretching or reading its state. The settings need
// only these calls and not the way the grid carries them out.
void TQuillStringGrid::RepaintWholeGrid() { Invalidate(); }

void TQuillStringGrid::RepaintGridCell(int Col, int Row) { RepaintCell(Col, Row); }

void TQuillStringGrid::RepaintGridRow(int Row)
{
    // Goes over the displayed columns only; a row of no columns repaints nothing.
    for (int c = 0; c < ColCount(); ++c) RepaintCell(c, Row);
}

int TQuillStringGrid::GridFixedRows() const { return FixedRows(); }

void TQuillStringGrid::SetGridFixedGradient(grid::TFixedGradient Which, TColor Value)
{
    // The setter's answer decides whether the grid is repainted.
    if (LookColors().SetGradientColor(Which, Value)) Invalidate();
}

bool TQuillStringGrid::GridHasParent() const { return Parent() != nullptr; }

void TQuillStringGrid::StretchGridColumn(int Col) { StretchColumn(Col); }

bool TQuillStringGrid::GridDesigning() const { return ComponentState().Contains(csDesigning); }

void TQuillStringGrid::SetGridOleRTFSupport(bool Value) { SetOleRTFSupport(Value); }

TSortIndexList& TQuillStringGrid::GridSortIndexes() { return SortIndexes(); }

void TQuillStringGrid::SortGridByColumn() { QSort(); }

void TQuillStringGrid::SortGridByIndexes() { QSortIndexed(); }
