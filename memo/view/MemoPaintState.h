// What painting a line reads of the memo: gathered once as a paint starts and handed down, so
// the line painter works from plain values.
#pragma once

#include "memo/MemoLineProp.h"
#include "memo/document/MemoMarks.h"
#include "memo/view/MemoRunLook.h"
#include "platform/graphics/GraphicsObjects.h"

#include <vector>

class TQuillCustomMemoStyler;

namespace memo {

struct TPaintSnapshot {
    TRunColours Runs;
    // The control's own colour: a run on it is drawn without filling its background.
    TColor Color = clWhite;
    TColor SelColor = clWhite, SelBkColor = clNavy;
    // Every other line's background; clNone for none.
    TColor BandColor = clNone;
    TColor BreakpointColor = clRed, BreakpointTextColor = clWhite;
    // The selection, its start before its end; StartY and EndY -1 while none shows.
    int SelStartX = 0, SelStartY = -1, SelEndX = 0, SelEndY = -1;
    // The active line where it is shown (-1: none), and its colours (clNone: the run's own).
    int ActiveLine = -1;
    TColor ActiveLineColor = clNone, ActiveLineTextColor = clNone;
    bool BlockShow = false;
    TColor BlockColor = clAqua, BlockLineColor = clNone;
    // Block-mark columns count from the first visible column.
    TBlockMarkPlace BlockStart, BlockEnd;
    // The memo font draws bold wider than a cell: bold is left out.
    bool NoBold = false;
    int CellWidth = 0, CellHeight = 0;
    int TopLine = 0, LeftCol = 0;
    // The columns the text area shows.
    int VisibleColumns = 0;
    bool FoldingActive = false;
    TColor FoldLineColor = clGray;
    // The styler that draws its custom keywords.
    TQuillCustomMemoStyler* KeywordStyler = nullptr;
};

// What the gutter shows beside a line: its marker and the marker's image, its bookmark flag, modified
// bar, executable dot and break point, and the active-line arrow. A line the wrap cut into rows
// shows the marks of all its rows.
struct TGutterMarks {
    // The line as the gutter numbers it: soft-wrap continuations are not counted.
    int Line = -1;
    // The line lies within the text: the marks after the bookmark are drawn.
    bool InText = false;
    bool Marker = false;
    int MarkerImage = -1;
    bool Bookmark = false, Executable = false, BreakPoint = false, ActiveArrow = false;
    TLineModifiedState Modified = lmUnmodified;
};

// What painting the gutter reads of the memo, gathered once as a paint starts: the rows the
// gutter's painter is called for (a line's first row), each with the number it is given and where
// it stands, and the marks of the line the row starts.
struct TGutterSnapshot {
    struct TRow {
        int Number = 0, Y = 0;
        TGutterMarks Marks;
    };
    // The memo's background, right of the gutter's border lines.
    TColor BkColor = clWhite;
    int RowHeight = 1;
    std::vector<TRow> Rows;
    // The row given Number, if the snapshot holds it.
    const TRow* RowOf(int Number) const noexcept
    {
        if (Rows.empty() || Number < Rows.front().Number) return nullptr;
        const size_t index = static_cast<size_t>(Number - Rows.front().Number);
        return index < Rows.size() && Rows[index].Number == Number ? &Rows[index] : nullptr;
    }
};

} // namespace memo
