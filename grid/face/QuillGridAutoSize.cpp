// Sizing columns and rows to their contents and fitting the columns into
// the control's width hand on to the grid's content sizer; after a stretch
// every width change stretches the column again.
#include "grid/QuillGrid.h"

#include "grid/interact/PointerController.h"
#include "grid/paint/ContentSizer.h"
#include "grid/util/QuillUtilText.h"

// Measures and sets column widths and row heights, mostly by handing the call to the object
// Sizer() returns. The single-line AutoSizeCol and AutoSizeRow add a range check and padding
// around it, and SizeToCols and SizeToRows fit the client area to the summed sizes. Width changes
// end in HandleColWidthsChanged, which brings the dependent parts up to date.
void TQuillStringGrid::DoUpdateAutoColumnSize(int ACol, int& AWidth)
{
    if (OnUpdateColumnSize) OnUpdateColumnSize(this, ACol, AWidth);
}

void TQuillStringGrid::AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY)
{
    Sizer().AutoSizeCells(DoFixedCells, PaddingX, PaddingY);
}

int TQuillStringGrid::ContentWidth(int ACol) { return Sizer().ContentWidth(ACol); }

void TQuillStringGrid::SizeColumnToContent(int ACol, bool GrowOnly) { Sizer().SizeColumnToContent(ACol, GrowOnly); }

void TQuillStringGrid::AutoSizeCol(int ACol, int Padding)
{
    // A column outside the grid is ignored without an error.
    if (ACol < 0 || ACol >= ColCount()) return;
    SizeColumnToContent(ACol, SizeGrowOnly());
    // Padding is added after the column was sized, so the limits have to be applied again to the
    // sum: a sized width of 60 with padding 4 asks for 64 before clamping.
    if (Padding != 0) SetColWidths(ACol, ClampToMinMax(ColWidths(ACol) + Padding, MinColWidth(), MaxColWidth()));
}

void TQuillStringGrid::AutoSizeColumns(bool DoFixedCols, int Padding) { Sizer().AutoSizeColumns(DoFixedCols, Padding); }

void TQuillStringGrid::SizeRowToContent(int ARow, bool GrowOnly) { Sizer().SizeRowToContent(ARow, GrowOnly); }

void TQuillStringGrid::AutoSizeRow(int ARow, int Padding)
{
    // Rows follow the same pattern: an index outside the grid does nothing, and padding is clamped
    // again.
    if (ARow < 0 || ARow >= RowCount()) return;
    SizeRowToContent(ARow, SizeGrowOnly());
    if (Padding != 0) SetRowHeights(ARow, ClampToMinMax(RowHeights(ARow) + Padding, MinRowHeight(), MaxRowHeight()));
}

int TQuillStringGrid::RowLineCount(int ARow) { return Sizer().RowLineCount(ARow); }

int TQuillStringGrid::MaxCellTextLength(int ACol) { return Sizer().MaxCellTextLength(ACol); }

void TQuillStringGrid::SizeRowToLines(int ARow, int Lines, int Padding)
{
    Sizer().SizeRowToLines(ARow, Lines, Padding);
}

void TQuillStringGrid::AutoSizeRows(bool DoFixedRows, int Padding) { Sizer().AutoSizeRows(DoFixedRows, Padding); }

void TQuillStringGrid::AutoFitColumns(bool DoFixedCells) { Sizer().AutoFitColumns(DoFixedCells); }

// Counts fixed and scrolling columns alike and adds nothing for lines or borders: three columns of
// 64 give a client width of 192, and no columns give 0.
void TQuillStringGrid::SizeToCols()
{
    int width = 0;
    for (int c = 0; c < ColCount(); ++c) width += ColWidths(c);
    SetClientWidth(width);
}

void TQuillStringGrid::SizeToRows()
{
    int height = 0;
    for (int r = 0; r < RowCount(); ++r) height += RowHeights(r);
    SetClientHeight(height);
}

void TQuillStringGrid::SizeToCells() { Sizer().SizeToCells(); }

// After a stretch every width change stretches the column again.
void TQuillStringGrid::HandleColWidthsChanged()
{
    // The stretch comes first so that the base handler and the steps below, which place the focus
    // window and update the scrolling, work from the final widths.
    StretchAgain();
    TBaseGrid::HandleColWidthsChanged();
    PointerController().ColSizeFlg = true;
    PlaceFocusWindow();
    UpdateProportionalScroll();
    FollowSizes();
}
