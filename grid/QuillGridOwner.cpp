// The grid's answers to the settings objects it owns: their setters repaint,
// sort and stretch through the grid's own operations.
#include "grid/QuillGrid.h"

#include "grid/model/BehaviourSettings.h"
#include "grid/util/SarnDD.h"
#include "grid/paint/GridLooks.h"

#include "grid/model/SortSettings.h"

// Lets the settings objects act on the grid through a small set of forwarding methods, so that a
// changed setting can repaint, stretch or sort. Most of the work is left to the grid operations
// called here; SetGridFixedGradient alone selects and stores a value itself.
void TQuillStringGrid::RepaintWholeGrid() { Invalidate(); }

void TQuillStringGrid::RepaintGridCell(int Col, int Row) { RepaintCell(Col, Row); }

// Goes through the displayed columns one by one, from 0 to ColCount, fixed ones included.
void TQuillStringGrid::RepaintGridRow(int Row)
{
    for (int c = 0; c < ColCount(); ++c) RepaintCell(c, Row);
}

int TQuillStringGrid::GridFixedRows() const { return FixedRows(); }

void TQuillStringGrid::SetGridFixedGradient(grid::TFixedGradient Which, TColor Value)
{
    // These are references into the look's own colours, so the assignment through target below
    // changes the look itself and not a copy.
    grid::TCellGradient& fixed = LookColors().Fixed;
    grid::TCellGradient& hover = LookColors().Hover;
    grid::TCellGradient& down = LookColors().Down;
    TColor* target = nullptr;
    switch (Which) {
    case grid::fgFrom: target = &fixed.From; break;
    case grid::fgTo: target = &fixed.To; break;
    case grid::fgMirrorFrom: target = &fixed.MirrorFrom; break;
    case grid::fgMirrorTo: target = &fixed.MirrorTo; break;
    case grid::fgHoverFrom: target = &hover.From; break;
    case grid::fgHoverTo: target = &hover.To; break;
    case grid::fgHoverMirrorFrom: target = &hover.MirrorFrom; break;
    case grid::fgHoverMirrorTo: target = &hover.MirrorTo; break;
    case grid::fgHoverBorder: target = &hover.Border; break;
    case grid::fgDownFrom: target = &down.From; break;
    case grid::fgDownTo: target = &down.To; break;
    case grid::fgDownMirrorFrom: target = &down.MirrorFrom; break;
    case grid::fgDownMirrorTo: target = &down.MirrorTo; break;
    case grid::fgDownBorder: target = &down.Border; break;
    }
    // A value of Which that matches no case leaves target null; the method then returns without a
    // change or a repaint.
    if (!target) return;
    *target = Value;
    Invalidate();
}

bool TQuillStringGrid::GridHasParent() const { return Parent() != nullptr; }

void TQuillStringGrid::StretchGridColumn(int Col) { StretchColumn(Col); }

bool TQuillStringGrid::GridDesigning() const { return ComponentState().Contains(csDesigning); }

void TQuillStringGrid::SetGridOleRTFSupport(bool Value) { SetOleRTFSupport(Value); }

TSortIndexList& TQuillStringGrid::GridSortIndexes() { return SortIndexes(); }

void TQuillStringGrid::SortGridByColumn() { QSort(); }

void TQuillStringGrid::SortGridByIndexes() { QSortIndexed(); }
