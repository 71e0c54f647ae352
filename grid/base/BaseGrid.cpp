// The base grid's life cycle, settings, default model operations and the
// shown and stored cell texts.
#include "grid/base/BaseGrid.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "grid/util/QuillUtilCellText.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Strings.h"

// The fields already start at these values, but the calls are still needed: each setter also sets
// the framework's own property, turning its lines and its default drawing off so that only this
// class's painter draws.
TBaseGrid::TBaseGrid(TComponent* AOwner) : TObjStringGrid(AOwner)
{
    SetGridLineWidth(1);
    SetDefaultDrawing(false);
}

// FHasCellProps spares a grid that never held a cell object the walk over its store. Virtual calls
// made from here on reach this class's versions, since the derived parts are already gone.
TBaseGrid::~TBaseGrid()
{
    // Cells beyond the current counts keep their slots too, so every slot
    // the store holds is visited, not only the grid's rectangle.
    if (FHasCellProps)
        for (const TGridCoord& cell : Store().ObjectCells()) FreeCellPropertiesRect(cell.X, cell.Y, cell.X, cell.Y);
}

void TBaseGrid::SetActiveRowShow(bool Value)
{
    // Writing the same value again returns early, so it costs no repaint of the whole grid.
    if (Value == FActiveRowShow) return;
    FActiveRowShow = Value;
    Invalidate();
}

void TBaseGrid::SetActiveRowColor(TColor Value)
{
    if (Value == FActiveRowColor) return;
    FActiveRowColor = Value;
    Invalidate();
}

void TBaseGrid::SetActiveRowColorTo(TColor Value)
{
    if (Value == FActiveRowColorTo) return;
    FActiveRowColorTo = Value;
    Invalidate();
}

void TBaseGrid::SetActiveRowMirrorColor(TColor Value)
{
    if (Value == FActiveRowMirrorColor) return;
    FActiveRowMirrorColor = Value;
    Invalidate();
}

void TBaseGrid::SetActiveRowMirrorColorTo(TColor Value)
{
    if (Value == FActiveRowMirrorColorTo) return;
    FActiveRowMirrorColorTo = Value;
    Invalidate();
}

void TBaseGrid::SetDefaultDrawing(bool Value)
{
    // Value is kept only to be read back; the framework gets false whatever is asked.
    FDefaultDrawing = Value;
    TObjStringGrid::SetDefaultDrawing(false);
}

void TBaseGrid::SetGridLineWidth(int Value)
{
    // There is no early return for an equal value: the constructor passes the 1 the field already
    // holds, and the framework's width must still be set to 0.
    FGridLineWidth = Value;
    TObjStringGrid::SetGridLineWidth(0);
    Invalidate();
}

void TBaseGrid::SetGridLineColor(TColor Value)
{
    FGridLineColor = Value;
    Invalidate();
}

void TBaseGrid::SetGridFixedLineColor(TColor Value)
{
    FGridFixedLineColor = Value;
    Invalidate();
}

void TBaseGrid::SetSelectionStyle(TGridSelectionStyle Value)
{
    if (Value == FSelectionStyle) return;
    FSelectionStyle = Value;
    Invalidate();
}

void TBaseGrid::Paint()
{
    // Each pass starts with no region known. FPaintID goes up only after the pass, so every cell
    // drawn in one pass sees the same number.
    FPaintRegion = -1;
    TObjStringGrid::Paint();
    ++FPaintID;
}

bool TBaseGrid::IsFixed(int, int) { return false; }

int TBaseGrid::GetNodeIndent(int) { return 0; }

bool TBaseGrid::HasNodes() { return false; }

void TBaseGrid::DrawCellContent(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState)
{
    std::string text = GetCellEx(ACol, ARow);
    // Text stored in the wide coded form is turned into UTF-8 first, or its code would be drawn
    // instead of its characters.
    if (ClassifyCellText(text, false) == grid::ctkWide) text = rtl::Utf16ToUtf8(DecodeWideCellText(text));
    TRect rect = ARect;
    // A clear brush keeps the background already painted behind the text, and tfNoPrefix draws an
    // ampersand as it stands.
    ACanvas.Brush()->SetStyle(bsClear);
    ACanvas.TextRect(rect, text, {tfCenter, tfVerticalCenter, tfSingleLine, tfNoPrefix});
}

void TBaseGrid::UpdateFooterRow() {}

void TBaseGrid::DoGetDisplText(int ACol, int ARow, std::string& Value)
{
    if (OnGetDisplText) OnGetDisplText(this, ACol, ARow, Value);
}

void TBaseGrid::DoGetDisplWideText(int ACol, int ARow, std::u16string& Value)
{
    if (OnGetDisplWideText) OnGetDisplWideText(this, ACol, ARow, Value);
}

void TBaseGrid::GetDefaultCellProps(int, int, TFont& AFont, TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor,
                                    TColor& AMirrorColorTo, TAlignment& HA, TVAlignment& VA, bool& WW,
                                    TCellGradientDirection& GD)
{
    AFont.Assign(&Font());
    ABrush.SetColor(Color());
    AColorTo = clNone;
    AMirrorColor = clNone;
    AMirrorColorTo = clNone;
    HA = taLeftJustify;
    VA = vtaTop;
    WW = FWordWrap;
    GD = GradientVertical;
}

void TBaseGrid::CellTextChanged(int, int) {}

bool TBaseGrid::HasCustomBorders() { return false; }

void TBaseGrid::GetVisualProperties(int, int, TGridDrawState&, bool, bool, bool, TBrush&, TColor&, TColor&, TColor&,
                                    TFont&, TAlignment&, TVAlignment&, bool&, TCellGradientDirection&)
{
}

void TBaseGrid::InsertRows(int RowIndex, int RCount, bool)
{
    // New rows come at the end and move up into place.
    const int end = RowCount();
    SetRowCount(end + RCount);
    // With 5 rows and 2 inserted at 1, row 5 moves to 1, then row 6 to 2. Each move shifts only
    // the rows between, so the next new row still stands at end + i.
    for (int i = 0; i < RCount; ++i) MoveRow(end + i, RowIndex + i);
}

void TBaseGrid::RemoveRows(int RowIndex, int RCount)
{
    // The index stays the same because each deletion brings the next row up into it.
    for (int i = 0; i < RCount; ++i) DeleteRow(RowIndex);
}

void TBaseGrid::InsertCols(int ColIndex, int CCount)
{
    // New columns come at the end and move up into place.
    const int end = ColCount();
    SetColCount(end + CCount);
    for (int i = 0; i < CCount; ++i) MoveColumn(end + i, ColIndex + i);
}

void TBaseGrid::RemoveCols(int ColIndex, int CCount)
{
    for (int i = 0; i < CCount; ++i) DeleteColumn(ColIndex);
}

void TBaseGrid::PutRowsInOrder(int FirstRow, std::span<const int> Source)
{
    // A block that does not fit inside the grid is refused before any row moves.
    if (FirstRow < 0 || FirstRow + static_cast<int>(Source.size()) > RowCount()) return;
    // Where each row of the block stands now, by its place before: each is moved up into its
    // place in turn.
    std::vector<int> standing(Source.size());
    std::iota(standing.begin(), standing.end(), 0);
    for (std::size_t k = 0; k < Source.size(); ++k) {
        // Places before k are settled, so the search starts at k. Rows only move up or stay, which
        // leaves the settled ones alone. For Source 2, 0, 1 at FirstRow 3, row 5 moves to 3 and
        // the other two are then already in place.
        const auto from = std::find(standing.begin() + static_cast<std::ptrdiff_t>(k), standing.end(), Source[k]);
        // A repeated or out-of-range number is not found; the work stops there and the moves made
        // so far remain.
        if (from == standing.end()) return;
        MoveRow(FirstRow + static_cast<int>(from - standing.begin()), FirstRow + static_cast<int>(k));
        // Repeats on the list what MoveRow did to the rows, so later searches give true positions.
        std::rotate(standing.begin() + static_cast<std::ptrdiff_t>(k), from, from + 1);
    }
}

int TBaseGrid::DisplColIndex(int ACol) { return ACol; }

int TBaseGrid::TotalColCount() const { return ColCount(); }

std::string TBaseGrid::GetCellEx(int ACol, int ARow)
{
    int baseCol = ACol, baseRow = ARow;
    // A covered cell reads its base's text, and the events below are given the base's position
    // too.
    ResolveBaseCell(ACol, ARow, baseCol, baseRow);
    std::string text = GetGridCell(baseCol, baseRow);
    if (baseRow < FNormalRowCount) {
        DoGetDisplText(baseCol, baseRow, text);
        // The wide handler runs second and so receives what the narrow one left. Without a wide
        // handler the text skips the decoding and encoding and keeps its stored form.
        if (OnGetDisplWideText) {
            std::u16string wide = DecodeWideCellText(text);
            DoGetDisplWideText(baseCol, baseRow, wide);
            text = EncodeWideCellText(wide);
        }
    }
    return text;
}

void TBaseGrid::SetCellEx(int ACol, int ARow, const std::string& Value)
{
    // Judged by the row asked for, not the base's, so the footer is also refreshed when a merged
    // area starting above it takes the text.
    const bool footer = FHideLastRow && ARow == RowCount() - 1;
    if (const TCellProperties* props = PropsAt(ACol, ARow)) {
        const TPoint base = props->GetBaseCell(ACol, ARow);
        // The text is stored before CellTextChanged, so an override finds the new text in place.
        SetGridCell(base.X, base.Y, Value);
        CellTextChanged(base.X, base.Y);
        // The hidden footer row paints blank (UpdateFooterRow shows its
        // text), unless the cell's merged area reaches it from above.
        if (Parent() && !(footer && base.Y == ARow)) RepaintRealCell(ACol, ARow);
    } else {
        WriteCellText(ACol, ARow, Value);
    }
    if (footer) UpdateFooterRow();
}

void TBaseGrid::RepaintRealCell(int ACol, int ARow)
{
    // Cells are stored by real column but painted by displayed column, hence the conversion.
    if (HandleAllocated()) RepaintCell(DisplColIndex(ACol), ARow);
}

void TBaseGrid::RepaintCell(int ACol, int ARow)
{
    // Cells beyond the counts keep their data but have no place on screen.
    if (!HandleAllocated() || ACol < 0 || ACol >= ColCount() || ARow < 0 || ARow >= RowCount()) return;
    // CellRect covers a whole merged area, so repainting one covered cell repaints all of it.
    const TRect rect = CellRect(ACol, ARow);
    InvalidateRect(&rect, true);
}

void TBaseGrid::SetShowSelection(bool Value)
{
    if (Value == FShowSel) return;
    FShowSel = Value;
    Invalidate();
}

void TBaseGrid::ResetColumn(int ACol)
{
    for (int r = 0; r < RowCount(); ++r) {
        // The slot is emptied first, so SetCellEx finds no properties and clears this cell itself,
        // not the base of an area it was merged into.
        SetGridObject(ACol, r, nullptr);
        SetCellEx(ACol, r, "");
    }
}

void TBaseGrid::ResetRow(int ARow)
{
    for (int c = 0; c < ColCount(); ++c) {
        SetGridObject(c, ARow, nullptr);
        SetCellEx(c, ARow, "");
    }
}

// Unlike ResetRow and ResetColumn, this empties the base's text when the cell is covered, then
// drops only this cell's slot.
void TBaseGrid::ResetCell(int ACol, int ARow)
{
    // The text goes first, while a covered cell still leads to its base.
    SetCellEx(ACol, ARow, "");
    SetGridObject(ACol, ARow, nullptr);
}

int TBaseGrid::FixedColsWidth() const { return static_cast<int>(ColOffset(FixedCols())); }

int TBaseGrid::FixedRowsHeight() const { return static_cast<int>(RowOffset(FixedRows())); }
