// Draws the runs of one line in their syntax colours, split at the selection, from a paint's
// snapshot of the memo: on a screen row (a cell a character, or the columns measured), or on a
// page's rows.
#pragma once

#include "memo/MemoPrintLayout.h"
#include "memo/MemoTokenizer.h"
#include "memo/view/MemoPaintState.h"
#include "memo/view/MemoPrintedRowFill.h"
#include "platform/graphics/BidiLine.h"
#include "platform/graphics/Types.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TCanvas;

namespace memo {

class TMemoRunPainter : public TRunSink {
public:
    // Line is painted from Pen on, CharWidth a cell, on a screen row (the line bitmap) or a page;
    // Breakpoint says it carries a break point, Band is its band colour (clNone: none), Rows the
    // printed rows it wraps on. Offsets, when given, place the line's columns (the view's
    // ColumnOffsets) in place of the cells, every character on Baseline (pixels below the row's
    // top). Spans, when given, collects the runs' colours from column FirstColumn on in place of
    // drawing them, for a line laid out whole. Snapshot and Measures outlive the painter.
    TMemoRunPainter(const TPaintSnapshot& Snapshot, TPrintMeasures& Measures, TCanvas& Canvas, int Line, bool Breakpoint,
                    TRect Pen, int CharWidth, bool Screen, TColor Band, TPrintRows Rows, const std::vector<int>* Offsets,
                    int Baseline, int FirstColumn, std::vector<TBidiSpan>* Spans);

    void Run(std::u32string_view Text, const TStyle& Q) override;

    // The styler draws the keyword from the pen on; the keyword keeps its
    // cells whatever was drawn, so the text after it stays in its columns.
    void CustomKeyword(std::u32string_view Keyword, const TStyle&) override;

    // A long line is drawn by its cells and measured widths and records its runs as well, so
    // the pieces of it that are laid out can be drawn over it.
    void AlsoRecord(std::vector<TBidiSpan>* Spans) { FSpans = Spans; }

    // Draws Layout, the piece of the line from column From, with its left edge at X: the runs
    // recorded in their colours, then what the styler draws itself and the selection's line at
    // the row's foot, where the characters stand.
    void DrawLaidOut(const TBidiLine& Layout, int From, int X, int Baseline);

    int PenX() const noexcept { return FPen.Left; }
    // The top of the row the pen is on.
    int PenY() const noexcept { return FPen.Top; }

private:
    // The line bitmap's brush and font colours exchanged, as the selection on the active or a
    // break-point line shows.
    static void SwapLineBitmapColors(TColor& Font, TColor& Brush) { std::swap(Font, Brush); }
    // The room of a keyword from the pen to Right in the line's background, and the styler's
    // drawing of it there.
    void FillAndDrawKeyword(std::u32string_view Keyword, int Right);

    void DrawPart(std::u32string_view Part, TColor Font, TColor Brush, TFontStyles Style, bool Transparent);

    // A printed line that wraps goes on at the left of the next row; the rows before the first
    // one asked for are only counted. Draw(Piece, Width) draws each piece of Part that lies on
    // a row shown from the pen on, Width being the room it takes on its row.
    template <class F>
    void PlaceOnRows(std::u32string_view Part, F&& Draw);

    // The width Text takes on the printer's canvas, upright as rows are measured, each control
    // character in the one cell it is drawn in.
    int PrintedWidth(std::u32string_view Text);

    // Width: the width the part takes on a printed row, measured in the printer's font; a part
    // on screen takes a cell for each character.
    void DrawRowPart(std::u32string_view Part, TColor Font, TColor Brush, TFontStyles Style, bool Transparent, int Width = -1);

    int ColumnLeft(size_t Column) const { return FLineStart + (*FOffsets)[std::min(Column, FOffsets->size() - 1)]; }

    // How far Text is drawn above its own top so it stands on the baseline of the memo's font: a
    // fallback font with a taller ascent (Chinese, Japanese) would lower a printed row's text and
    // crowd the next row. (On screen such text is placed by its measured columns, on the same
    // baseline.) ASCII is the memo font's own and needs no measuring.
    int BaselineShift(std::u32string_view Text);

    // Each character at its own place, so a character drawn wider than a cell by a fallback
    // font takes the room the memo measured for it.
    void DrawMeasuredPart(std::u32string_view Part, bool Transparent);

    const TPaintSnapshot& S;
    TPrintMeasures& FMeasures;
    TCanvas& C;
    int FLine;
    TRect FPen;
    int FClipRight;
    int FCharWidth;
    bool FScreen;
    TColor FBand;
    // Pen x of the first visible column.
    int FOrigin;
    // Wrapping in print: the top of the first row, the rows, and the column reached in the line.
    int FTop;
    TPrintRows FRows;
    const std::vector<int>* FOffsets;
    // Pen x of column 0, and the columns drawn so far (with offsets).
    int FLineStart;
    int FBaseline;
    // A line laid out whole collects its runs' colours here in place of drawing them; a long line
    // draws them and collects them too. Columns counted from FirstColumn.
    std::vector<TBidiSpan>* FSpans;
    bool FSpansOnly;
    int FFirstColumn;
    int FSpanAt = 0;
    // The keywords the styler draws itself, and the selected columns.
    struct TKeyword {
        int From, To;
        std::string Text;
    };
    std::vector<TKeyword> FKeywords;
    std::vector<std::pair<int, int>> FUnderlined;
    size_t FAt = 0;
    int FRowCount = 1;
    int FColumn;
    TPrintedRowFill FFill;
    // The text of the printed row FRowTextRow drawn so far.
    std::u32string FRowText;
    int FRowTextRow = -1;
    bool FActive = false, FBreak = false;
    int FCount = 0;
};

} // namespace memo
