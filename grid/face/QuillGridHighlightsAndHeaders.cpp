// Highlighting and marking text in cells, and the column and row headers.
#include "grid/QuillGrid.h"

#include "grid/util/QuillUtilLineBreaks.h"
#include "platform/classes/StringList.h"
#include "render/HTMLUtils.h"

namespace {

// Wraps matches of a text in tags, or takes those tags out again, and copies the header lists into
// the cells of row 0 and column 0. Highlighting and marking share one path and differ only in the
// tag they pass, so each removal must name the tag its insertion used. The string methods hand
// back a new string, while the cell, column, row and grid methods turn their target into a range
// of cells and pass it to a shared range or grid helper. The headers are ordinary cell texts,
// written again when their list changes.
constexpr std::string_view HilightTag = "hi";
constexpr std::string_view MarkTag = "e";

} // namespace

std::string TQuillStringGrid::HilightText(bool DoCase, std::string_view S, std::string_view Text)
{
    // S is the text searched and Text is what is looked for. The parameters come in the other
    // order in the signature, after DoCase, so take care when adding a call.
    return InsertMatchTags(S, Text, HilightTag, DoCase);
}

std::string TQuillStringGrid::UnHilightText(std::string_view S) { return RemoveMatchTags(S, HilightTag); }

std::string TQuillStringGrid::MarkText(bool DoCase, std::string_view S, std::string_view Text)
{
    return InsertMatchTags(S, Text, MarkTag, DoCase);
}

std::string TQuillStringGrid::UnMarkText(std::string_view S) { return RemoveMatchTags(S, MarkTag); }

void TQuillStringGrid::HilightInCell(bool DoCase, int Col, int Row, std::string_view HiText)
{
    // A single cell is a range whose two corners are the same cell.
    TagMatchesInRange(Col, Row, Col, Row, HilightTag, HiText, DoCase);
}

void TQuillStringGrid::MarkInCell(bool DoCase, int Col, int Row, std::string_view HiText)
{
    TagMatchesInRange(Col, Row, Col, Row, MarkTag, HiText, DoCase);
}

void TQuillStringGrid::UnHilightInCell(int Col, int Row) { UntagMatchesInRange(Col, Row, Col, Row, HilightTag); }

void TQuillStringGrid::UnMarkInCell(int Col, int Row) { UntagMatchesInRange(Col, Row, Col, Row, MarkTag); }

void TQuillStringGrid::HilightInCol(bool DoFixed, bool DoCase, int Col, std::string_view HiText)
{
    // With 10 rows of which 1 is fixed, DoFixed covers rows 0 to 9. Without it the range starts at
    // row 1 and ends at LastNormalRow().
    TagMatchesInRange(Col, DoFixed ? 0 : FixedRows(), Col, DoFixed ? RowCount() - 1 : LastNormalRow(), HilightTag,
                      HiText, DoCase);
}

void TQuillStringGrid::MarkInCol(bool DoFixed, bool DoCase, int Col, std::string_view HiText)
{
    TagMatchesInRange(Col, DoFixed ? 0 : FixedRows(), Col, DoFixed ? RowCount() - 1 : LastNormalRow(), MarkTag, HiText,
                      DoCase);
}

void TQuillStringGrid::UnHilightInCol(bool DoFixed, int Col)
{
    // The row limits must match those of HilightInCol, or a call with the same DoFixed would leave
    // tags behind.
    UntagMatchesInRange(Col, DoFixed ? 0 : FixedRows(), Col, DoFixed ? RowCount() - 1 : LastNormalRow(), HilightTag);
}

void TQuillStringGrid::UnMarkInCol(bool DoFixed, int Col)
{
    UntagMatchesInRange(Col, DoFixed ? 0 : FixedRows(), Col, DoFixed ? RowCount() - 1 : LastNormalRow(), MarkTag);
}

// Over the whole grid, highlighting the normal cells reaches the hidden
// columns too and marking does not; taking either out always reaches them.
void TQuillStringGrid::HilightInGrid(bool DoFixed, bool DoCase, std::string_view HiText)
{
    // With DoFixed set the second argument is false, just as MarkInGrid passes it.
    TagMatchesInGrid(DoFixed, !DoFixed, HilightTag, HiText, DoCase);
}

void TQuillStringGrid::MarkInGrid(bool DoFixed, bool DoCase, std::string_view HiText)
{
    TagMatchesInGrid(DoFixed, false, MarkTag, HiText, DoCase);
}

void TQuillStringGrid::UnHilightInGrid(bool DoFixed) { UntagMatchesInGrid(DoFixed, HilightTag); }

void TQuillStringGrid::UnMarkInGrid(bool DoFixed) { UntagMatchesInGrid(DoFixed, MarkTag); }

// Headers.

void TQuillStringGrid::ShowColumnHeaders()
{
    // Without a fixed row, row 0 holds normal data, which the headers would overwrite.
    if (FixedRows() <= 0) return;
    // The shorter of the two counts ends the loop: 3 headers over 5 columns fill columns 0 to 2
    // and leave 3 and 4 as they were. The limit is TotalColCount(), not ColCount().
    for (int i = 0; i < ColumnHeaders().Count() && i < TotalColCount(); ++i)
        SetCells(i, 0, BackslashNToCR(ColumnHeaders().Strings(i)));
}

void TQuillStringGrid::ClearColumnHeaders()
{
    for (int c = 0; c < ColCount(); ++c) SetCells(c, 0, "");
}

void TQuillStringGrid::HandleColumnHeadersChange()
{
    // Runs before the new texts are written, so it still finds row 0 as it was.
    ColumnHeadersChanging();
    ShowColumnHeaders();
}

void TQuillStringGrid::HandleRowHeadersChange() { ShowRowHeaders(); }

void TQuillStringGrid::ShowRowHeaders()
{
    if (FixedCols() <= 0) return;
    // The list index is the grid row, so entry 0 lands in the corner cell (0, 0), which the first
    // column header also uses. Loaded() shows the row headers last, so there the row header wins.
    for (int i = 0; i < RowHeaders().Count() && i < RowCount(); ++i)
        SetCells(0, i, BackslashNToCR(RowHeaders().Strings(i)));
}

void TQuillStringGrid::ClearRowHeaders()
{
    for (int r = 0; r < RowCount(); ++r) SetCells(0, r, "");
}

void TQuillStringGrid::HilightInRow(bool DoFixed, bool DoCase, int Row, std::string_view HiText)
{
    // With 8 columns, 1 fixed on the left and 2 on the right, the normal cells are columns 1 to 5
    // (8 - 2 - 1). DoFixed takes 0 to 7.
    TagMatchesInRange(DoFixed ? 0 : FixedCols(), Row, DoFixed ? ColCount() - 1 : ColCount() - FixedRightCols() - 1, Row,
                      HilightTag, HiText, DoCase);
}

void TQuillStringGrid::MarkInRow(bool DoFixed, bool DoCase, int Row, std::string_view HiText)
{
    TagMatchesInRange(DoFixed ? 0 : FixedCols(), Row, DoFixed ? ColCount() - 1 : ColCount() - FixedRightCols() - 1, Row,
                      MarkTag, HiText, DoCase);
}

// Untagging reaches the hidden columns too, so nothing tagged stays behind.
void TQuillStringGrid::UnHilightInRow(bool DoFixed, int Row)
{
    // The end is counted from TotalColCount(): with 10 in total, 1 fixed on the left and 2 on the
    // right, it is column 7.
    UntagMatchesInRange(DoFixed ? 0 : FixedCols(), Row,
                        DoFixed ? TotalColCount() - 1 : TotalColCount() - FixedRightCols() - 1, Row, HilightTag);
}

void TQuillStringGrid::UnMarkInRow(bool DoFixed, int Row)
{
    UntagMatchesInRange(DoFixed ? 0 : FixedCols(), Row,
                        DoFixed ? TotalColCount() - 1 : TotalColCount() - FixedRightCols() - 1, Row, MarkTag);
}
