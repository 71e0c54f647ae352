// Work over areas of the grid's cells: trimming and clearing them, joining
// two columns, finding a text, the rows that repeat a column's text, and
// merging runs of equal texts or splitting the merged areas of a row or
// column. Stored texts are read from the rows here; what the grid shows and
// every write go through the owner.
#include "grid/model/GridModelCellAreas.h"

#include <algorithm>
#include <random>
#include <unordered_set>

#include "grid/model/GridModel.h"
#include "platform/rtl/Strings.h"

namespace grid {

// Stored texts: shown decoration must not become data.

void TGridModel::TrimArea(int ACol1, int ARow1, int ACol2, int ARow2, bool RealColumns, TCellAreaOwner& Owner)
{
    // Both corners are inclusive; a negative start is raised to 0, but the far corner must lie
    // inside the grid.
    for (int r = std::max(ARow1, 0); r <= ARow2; ++r)
        for (int c = std::max(ACol1, 0); c <= ACol2; ++c) {
            // The write takes a real column and a display row, while the stored text is read by
            // real row, so only the read maps the row.
            const int col = RealColumns ? FColumns.DisplToReal(c) : c;
            const std::string& text = FRows.Text(col, FRows.DisplToReal(r));
            // Blanks and control characters at either end go; an unchanged
            // text is not written again.
            const std::string_view trimmed = TrimmedView(text);
            // Trimming only takes characters off the ends, so equal sizes mean equal texts. The
            // view points into the stored text, hence the copy handed to the write.
            if (trimmed.size() != text.size()) Owner.WriteCellText(col, r, std::string(trimmed));
        }
}

void TGridModel::MergeColumns(int ColIndex1, int ColIndex2, std::string_view Separator, TCellAreaOwner& Owner)
{
    const int rows = Owner.Lines.RowCount();
    // Fixed rows keep their own texts, while footer rows are joined like the others.
    for (int r = Owner.Lines.FixedRows(); r < rows; ++r) {
        const int real = FRows.DisplToReal(r);
        std::string joined = FRows.Text(ColIndex1, real);
        joined.append(Separator);
        joined.append(FRows.Text(ColIndex2, real));
        // Trimming the joined text also drops a blank separator left over when one side is empty:
        // "Ann", " " and "" give "Ann".
        Owner.WriteCellText(ColIndex1, r, Trim(joined));
    }
    // The second column goes only after the loop, which still reads its texts.
    Owner.RemoveCols(ColIndex2, 1);
}

void TGridModel::ClearCell(int ACol, int ARow, bool Text, TCellAreaOwner& Owner)
{
    const int real = FRows.DisplToReal(ARow);
    // The object is freed first and its slot emptied right after, so the row doesn't keep a
    // pointer to a freed object. With ClearTextOnly the slot isn't even read.
    if (TObject* object = Owner.ClearTextOnly() ? nullptr : FRows.Object(ACol, real)) {
        Owner.FreeCellObject(object);
        FRows.SetObject(ACol, real, nullptr);
    }
    if (Text && !FRows.Text(ACol, real).empty()) Owner.WriteCellText(ACol, ARow, {});
}

// Compares whole texts, case included, in one real row and returns the lowest matching column, or
// -1.
int TGridModel::ColumnWithText(int AReal, std::string_view AValue, int ACols) const
{
    for (int c = 0; c < ACols; ++c)
        if (FRows.Text(c, AReal) == AValue) return c;
    return -1;
}

// Searches row by row for a cell whose whole text equals SubStr. ARow comes back as a display row;
// both outputs stay untouched when nothing matches.
bool TGridModel::FindCellText(std::string_view SubStr, int ACols, int ARows, int& ACol, int& ARow) const
{
    for (int r = 0; r < ARows; ++r) {
        const int real = FRows.DisplToReal(r);
        for (int c = 0; c < ACols; ++c)
            if (FRows.Text(c, real) == SubStr) {
                ACol = c;
                ARow = r;
                return true;
            }
    }
    return false;
}

// Shown texts.

TCellBlock TGridModel::ShownArea(bool DoFixed, bool HiddenColumns, const TCellAreaOwner& Owner) const
{
    // Bounds are inclusive: 10 columns with one fixed on each side give 1 to 8. If the fixed lines
    // leave nothing between them, the far bound falls below the near one and loops over the area
    // do not run.
    const int columns = Owner.Lines.ColCount() + (HiddenColumns ? FColumns.HiddenCount() : 0);
    if (DoFixed) return {0, 0, columns - 1, Owner.Lines.RowCount() - 1};
    return {Owner.Lines.FixedCols(), Owner.Lines.FixedRows(), columns - Owner.Lines.FixedRightCols() - 1,
            Owner.Lines.RowCount() - Owner.Lines.FixedFooters() - 1};
}

void TGridModel::FillShownCells(bool DoFixed, const std::function<std::string(int, int)>& Text, TCellAreaOwner& Owner)
{
    const TCellBlock area = ShownArea(DoFixed, false, Owner);
    for (int r = area.Top; r <= area.Bottom; ++r)
        for (int c = area.Left; c <= area.Right; ++c) Owner.SetShownText(c, r, Text(c, r));
    // The change is reported once for the whole area, after the last write.
    Owner.CellsChanged({area.Left, area.Top, area.Right, area.Bottom});
}

void TGridModel::RandomFill(bool DoFixed, int Bound, TCellAreaOwner& Owner)
{
    std::mt19937 engine{std::random_device{}()};
    // Bound itself is never drawn: 100 gives 0 to 99. The distribution needs an upper limit not
    // below its lower one, so a Bound of 0 or less gives only zeros.
    std::uniform_int_distribution<int> draw(0, std::max(Bound - 1, 0));
    FillShownCells(DoFixed, [&](int, int) { return std::to_string(draw(engine)); }, Owner);
}

TRect TGridModel::UsedArea(TCellAreaOwner& Owner)
{
    // Starts inside out, so the first cell with a text sets all four sides; Right still at -1
    // means none was found.
    TRect used{Owner.Lines.ColCount(), Owner.Lines.RowCount(), -1, -1};
    for (int r = 0; r < Owner.Lines.RowCount(); ++r)
        for (int c = 0; c < Owner.Lines.ColCount(); ++c)
            if (!Owner.ShownText(FColumns.DisplToReal(c), r).empty()) {
                used.Left = std::min(used.Left, c);
                used.Top = std::min(used.Top, r);
                used.Right = std::max(used.Right, c);
                used.Bottom = std::max(used.Bottom, r);
            }
    return used.Right < 0 ? TRect{0, 0, 0, 0} : used;
}

std::vector<bool> TGridModel::DuplicateRows(int ACol, TCellAreaOwner& Owner)
{
    // The first occurrence of every text stays; case is ignored.
    const int realCol = FColumns.DisplToReal(ACol);
    std::unordered_set<std::string> seen;
    std::vector<bool> drop;
    const int end = Owner.Lines.RowCount() - Owner.Lines.FixedFooters();
    for (int r = Owner.Lines.FixedRows(); r < end; ++r)
        if (!seen.insert(AnsiUpperCase(Owner.ShownText(realCol, r))).second) {
            // Sized at the first duplicate, so an empty result means there are none. Flags go by
            // display row, as RemoveFlaggedRows reads them: "a", "B", "A" in rows 1 to 3 flag row
            // 3.
            drop.resize(static_cast<std::size_t>(Owner.Lines.RowCount()), false);
            drop[static_cast<std::size_t>(r)] = true;
        }
    return drop;
}

void TGridModel::MergeColumnRuns(int ColIndex, bool MainMerge, TCellAreaOwner& Owner)
{
    const int end = Owner.Lines.RowCount() - Owner.Lines.FixedFooters();
    int start = Owner.Lines.FixedRows();
    // Runs one step past the last row so that the final run is closed too. With texts x, x, x, y
    // in rows 1 to 4, row 4 ends a run of three merged from row 1, and the step at 5 finds a run
    // of one, which is left alone.
    for (int r = start + 1; r <= end; ++r) {
        const bool same = r < end && Owner.ShownText(ColIndex, r) == Owner.ShownText(ColIndex, r - 1) &&
                          (MainMerge || Owner.RowSpanIdentical(r - 1, r));
        if (same) continue;
        if (r - start >= 2) Owner.MergeCells(ColIndex, start, 1, r - start);
        start = r;
    }
}

void TGridModel::MergeRowRuns(int RowIndex, bool MainMerge, TCellAreaOwner& Owner)
{
    const int end = Owner.Lines.ColCount() - Owner.Lines.FixedRightCols();
    int start = Owner.Lines.FixedCols();
    for (int c = start + 1; c <= end; ++c) {
        const bool same = c < end && Owner.ShownText(c, RowIndex) == Owner.ShownText(c - 1, RowIndex) &&
                          (MainMerge || Owner.ColSpanIdentical(c - 1, c));
        if (same) continue;
        // The run covers start to c - 1. Unlike in MergeColumnRuns, a run of one cell is passed on
        // as well.
        if (start < end) Owner.MergeCells(start, RowIndex, c - start, 1);
        start = c;
    }
}

void TGridModel::SplitColumnAreas(int ACol, TCellAreaOwner& Owner)
{
    // Stops at the last row but one above the footers, since an area reaching down needs another
    // row below its base.
    for (int r = 0; r <= Owner.Lines.RowCount() - Owner.Lines.FixedFooters() - 2;) {
        // Read before the split, as the step below still needs it. The span counts rows beyond the
        // base: a base at row 2 with span 2 covers rows 2 to 4, and the walk goes on at 5.
        const int span = Owner.CellSpan(ACol, r).Y;
        if (Owner.IsMergedBase(ACol, r) && span > 0) {
            Owner.SplitCells(ACol, r);
            r += span + 1;
        } else {
            ++r;
        }
    }
}

void TGridModel::SplitRowAreas(int ARow, TCellAreaOwner& Owner)
{
    for (int c = 0; c <= Owner.Lines.ColCount() - Owner.Lines.FixedRightCols() - 2;) {
        // Only the span across counts here, so an area one column wide that reaches down stays
        // merged.
        const int span = Owner.CellSpan(c, ARow).X;
        if (Owner.IsMergedBase(c, ARow) && span > 0) {
            Owner.SplitCells(c, ARow);
            c += span + 1;
        } else {
            ++c;
        }
    }
}

} // namespace grid
