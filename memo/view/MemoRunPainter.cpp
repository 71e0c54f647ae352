// The line painter's runs: colours by the lexer state, the selection, the active and break-point
// lines, block marks, keywords the styler draws, laid-out right-to-left text and printed rows.
#include "memo/view/MemoRunPainter.h"

#include "memo/MemoStyler.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/TextOutput.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Unicode.h"
#include "platform/rtl/Utf32.h"

#include <algorithm>

namespace {

// A control character (a tab never reaches the lines) would be drawn by the text layout as
// a box of its code, wider than a cell, or end the text at a NUL and lose the rest of the
// line from view: it shows as a framed empty cell in the text's colour instead.
bool IsControl(char32_t Ch) { return Ch < 0x20 || Ch == 0x7F; }

// Draws Text from Box's left edge, one cell of Width pixels a character, with its top at Top.
void DrawCells(TCanvas& C, std::u32string_view Text, const TRect& Box, int Top, int Width)
{
    std::u32string shown(Text);
    std::replace_if(shown.begin(), shown.end(), IsControl, U' ');
    TRect r{Box.Left, Top, Box.Right, Box.Bottom};
    DrawText(C.Handle(), rtl::Utf32ToUtf8(shown), r, DT_EDITCONTROL | DT_NOPREFIX | DT_NOCLIP | DT_SINGLELINE);
    if (std::none_of(Text.begin(), Text.end(), IsControl)) return;
    const TColor brush = C.Brush()->Color();
    const TBrushStyle style = C.Brush()->Style();
    C.Brush()->SetColor(C.Font()->Color());
    C.Brush()->SetStyle(bsSolid);
    for (size_t i = 0; i < Text.size(); ++i) {
        if (!IsControl(Text[i])) continue;
        const int left = Box.Left + static_cast<int>(i) * Width;
        C.FrameRect({left + 1, Box.Top + 2, left + std::max(Width - 1, 2), Box.Bottom - 2});
    }
    C.Brush()->SetColor(brush);
    C.Brush()->SetStyle(style);
}

} // namespace

memo::TMemoRunPainter::TMemoRunPainter(const TPaintSnapshot& Snapshot, TPrintMeasures& Measures, TCanvas& Canvas, int Line,
                                       bool Breakpoint, TRect Pen, int CharWidth, bool Screen, TColor Band, TPrintRows Rows,
                                       const std::vector<int>* Offsets, int Baseline, int FirstColumn,
                                       std::vector<TBidiSpan>* Spans)
    : S(Snapshot), FMeasures(Measures), C(Canvas), FLine(Line), FPen(Pen), FClipRight(Pen.Right), FCharWidth(CharWidth),
      FScreen(Screen), FBand(Band), FOrigin(Screen ? 0 : Pen.Left), FTop(Pen.Top), FRows(Rows), FOffsets(Offsets),
      FLineStart(Pen.Left), FBaseline(Baseline), FSpans(Spans), FSpansOnly(Spans != nullptr), FFirstColumn(FirstColumn),
      FColumn(FirstColumn), FCount(FirstColumn)
{
    if (FRows.Columns > 0) {
        FRowCount = std::max(Pen.Height() / std::max(FRows.Height, 1), 1);
        FPen.Bottom = FPen.Top + FRows.Height;
        // Where the first row's column is known, the fill starts on that row there.
        if (FRows.FirstColumn > 0) FFill.Row = FRows.First;
    }
    FActive = FScreen && S.ActiveLine == FLine;
    FBreak = FScreen && Breakpoint;
}

void memo::TMemoRunPainter::Run(std::u32string_view Text, const TStyle& Q)
{
    const TRunLook look = LookOfRun(S.Runs, Q, false);
    TColor font = look.Font;
    TFontStyles style = look.Style;
    TColor brush = look.Brush;
    if (FBand != clNone) brush = FBand;
    bool transparent = false;
    if (FActive) {
        if (S.ActiveLineTextColor != clNone) font = S.ActiveLineTextColor;
        if (S.ActiveLineColor != clNone) brush = S.ActiveLineColor;
    } else if ((S.BandColor == clNone || FBand != S.BandColor) && brush == S.Color) {
        transparent = true;
    }
    if (FBreak) {
        font = S.BreakpointTextColor;
        brush = S.BreakpointColor;
        transparent = false;
    }
    if (S.NoBold) style.Exclude(fsBold);

    int n = static_cast<int>(Text.size());
    int a = 0, b = 0; // the selected part is [a, b)
    if (FLine > S.SelStartY && FLine < S.SelEndY) {
        b = n;
    } else if (S.SelStartY >= 0 && FLine == S.SelStartY && FLine == S.SelEndY) {
        a = std::clamp(S.SelStartX - FCount, 0, n);
        b = std::clamp(S.SelEndX - FCount, 0, n);
    } else if (S.SelStartY >= 0 && FLine == S.SelStartY && S.SelStartY < S.SelEndY) {
        a = std::clamp(S.SelStartX - FCount, 0, n);
        b = n;
    } else if (FLine == S.SelEndY && S.SelStartY < S.SelEndY && S.SelStartY >= 0) {
        b = std::clamp(S.SelEndX - FCount, 0, n);
    }
    // A run starting at a block mark's column is the block word.
    // (On a line laid by its measured widths the pen's x says nothing of the column.)
    int column = FRows.Columns > 0 ? FColumn : FOffsets ? FCount - S.LeftCol : (FPen.Left - FOrigin) / std::max(FCharWidth, 1);
    if (S.BlockShow && ((FLine == S.BlockStart.Line && column == S.BlockStart.Start) ||
                        (FLine == S.BlockEnd.Line && column == S.BlockEnd.Start))) {
        brush = S.BlockColor;
        transparent = false;
    }
    DrawPart(Text.substr(0, a), font, brush, style, transparent);
    if (b > a) {
        TColor selFont = S.SelColor, selBrush = S.SelBkColor;
        if (FActive || FBreak) {
            // On the active or a break-point line (always the line
            // bitmap) the selection shows in the line's colours exchanged.
            selFont = font;
            selBrush = brush;
            SwapLineBitmapColors(selFont, selBrush);
        }
        const int x0 = FPen.Left, at = FSpanAt;
        DrawPart(Text.substr(a, b - a), selFont, selBrush, style, false);
        if (!FActive && !FBreak && FScreen) {
            if (FSpans) FUnderlined.emplace_back(at, FSpanAt);
            if (!FSpansOnly) {
                C.Pen()->SetColor(S.SelBkColor);
                C.MoveTo(x0, FPen.Top + S.CellHeight - 1);
                C.LineTo(FPen.Left, FPen.Top + S.CellHeight - 1);
            }
        }
    }
    DrawPart(Text.substr(b), font, brush, style, transparent);
    FCount += n;
}

// The styler draws the keyword from the pen on; the keyword keeps its
// cells whatever was drawn, so the text after it stays in its columns.
void memo::TMemoRunPainter::CustomKeyword(std::u32string_view Keyword, const TStyle&)
{
    const int n = static_cast<int>(Keyword.size());
    if (FRows.Columns > 0) {
        // On paper it takes the room its text takes in the printer's font, as the rows are
        // measured, and the text after it goes on from there.
        PlaceOnRows(Keyword, [&](std::u32string_view Piece, int Width) {
            FillAndDrawKeyword(Piece, FPen.Left + Width);
            FPen.Left += Width;
        });
        FCount += n;
        return;
    }
    // Where the line is laid out the styler draws the keyword once the layout stands.
    if (FSpans) {
        FKeywords.push_back({FSpanAt, FSpanAt + n, std::string(rtl::Utf32ToUtf8(Keyword))});
        FSpanAt += n;
        if (FSpansOnly) {
            FColumn += n;
            FCount += n;
            return;
        }
    }
    const int right = FOffsets ? ColumnLeft(FAt + n) : FPen.Left + n * FCharWidth;
    FillAndDrawKeyword(Keyword, right);
    FPen.Left = right;
    FAt += n;
    FColumn += n;
    FCount += n;
}

// Draws Layout, the piece of the line from column From, with its left edge at X: the runs
// recorded in their colours, then what the styler draws itself and the selection's line at
// the row's foot, where the characters stand.
void memo::TMemoRunPainter::DrawLaidOut(const TBidiLine& Layout, int From, int X, int Baseline)
{
    const int shift = FFirstColumn - From, top = FPen.Top, bottom = FPen.Top + S.CellHeight;
    std::vector<TBidiSpan> spans{{0, Layout.Count(), S.Runs.FontColor, clNone}};
    for (const TBidiSpan& span : *FSpans) spans.push_back({span.From + shift, span.To + shift, span.Text, span.Back});
    Layout.Draw(C.Handle(), X, Baseline, top, bottom, spans);
    for (const TKeyword& keyword : FKeywords) {
        const auto ranges = Layout.Ranges(keyword.From + shift, keyword.To + shift);
        if (ranges.empty()) continue;
        C.Brush()->SetStyle(bsSolid);
        C.Brush()->SetColor(FBand != clNone ? FBand : S.Color);
        for (const auto& [left, right] : ranges) C.FillRect({X + left, top, X + right, bottom});
        TRect rest{X + ranges.front().first, top, FClipRight, bottom};
        if (S.KeywordStyler) S.KeywordStyler->DrawKeyword(C, keyword.Text, rest);
    }
    C.Pen()->SetColor(S.SelBkColor);
    for (const auto& [from, to] : FUnderlined)
        for (const auto& [left, right] : Layout.Ranges(from + shift, to + shift)) {
            C.MoveTo(X + left, bottom - 1);
            C.LineTo(X + right, bottom - 1);
        }
}

// The room of a keyword from the pen to Right in the line's background, and the styler's
// drawing of it there.
void memo::TMemoRunPainter::FillAndDrawKeyword(std::u32string_view Keyword, int Right)
{
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(FBand != clNone ? FBand : S.Color);
    C.FillRect({FPen.Left, FPen.Top, std::min(Right, FClipRight), FPen.Bottom});
    TRect rest = FPen;
    rest.Right = FClipRight;
    if (S.KeywordStyler) S.KeywordStyler->DrawKeyword(C, rtl::Utf32ToUtf8(Keyword), rest);
}

void memo::TMemoRunPainter::DrawPart(std::u32string_view Part, TColor Font, TColor Brush, TFontStyles Style, bool Transparent)
{
    if (FRows.Columns <= 0) {
        DrawRowPart(Part, Font, Brush, Style, Transparent);
        return;
    }
    PlaceOnRows(Part, [&](std::u32string_view Piece, int Width) { DrawRowPart(Piece, Font, Brush, Style, Transparent, Width); });
}

// A printed line that wraps goes on at the left of the next row; the rows before the first
// one asked for are only counted. Draw(Piece, Width) draws each piece of Part that lies on
// a row shown from the pen on, Width being the room it takes on its row.
template <class F>
void memo::TMemoRunPainter::PlaceOnRows(std::u32string_view Part, F&& Draw)
{
    while (!Part.empty()) {
        if (FColumn < FRows.FirstColumn) {
            // Before the first row's known column: passed over, not measured.
            const size_t before = std::min(Part.size(), static_cast<size_t>(FRows.FirstColumn - FColumn));
            FColumn += static_cast<int>(before);
            Part.remove_prefix(before);
            continue;
        }
        if (FFill.Row >= FRows.First + FRowCount) {
            // Past the last row asked for nothing is drawn or measured.
            FColumn += static_cast<int>(Part.size());
            return;
        }
        int width = 0;
        const size_t n = FFill.Fit(FMeasures, C, Part, FRows.Columns * FCharWidth, FCharWidth, width);
        if (n == 0) continue;
        if (FFill.Row != FRowTextRow) {
            FRowText.clear();
            FRowTextRow = FFill.Row;
        }
        if (FFill.Row >= FRows.First && FFill.Row < FRows.First + FRowCount) {
            // Each part starts where the row's text before it ends as the printer draws it:
            // placed by cells, a run drawn narrower than its cells would leave a gap that
            // reads as a space in the page's text.
            const int left = PrintedWidth(FRowText);
            FRowText += Part.substr(0, n);
            FPen.Left = FOrigin + left;
            FPen.Top = FTop + (FFill.Row - FRows.First) * FRows.Height;
            FPen.Bottom = FPen.Top + FRows.Height;
            Draw(Part.substr(0, n), PrintedWidth(FRowText) - left);
        }
        FFill.Cell += width;
        FColumn += static_cast<int>(n);
        Part.remove_prefix(n);
    }
}

// The width Text takes on the printer's canvas, upright as rows are measured, each control
// character in the one cell it is drawn in.
int memo::TMemoRunPainter::PrintedWidth(std::u32string_view Text)
{
    std::u32string shown(Text);
    std::replace_if(shown.begin(), shown.end(), IsControl, U' ');
    const TFontStyles style = C.Font()->Style();
    C.Font()->SetStyle({});
    const int width = C.TextWidth(rtl::Utf32ToUtf8(shown));
    C.Font()->SetStyle(style);
    return width;
}

// Width: the width the part takes on a printed row, measured in the printer's font; a part
// on screen takes a cell for each character.
void memo::TMemoRunPainter::DrawRowPart(std::u32string_view Part, TColor Font, TColor Brush, TFontStyles Style, bool Transparent, int Width)
{
    if (Part.empty()) return;
    if (FSpans) {
        const int n = static_cast<int>(Part.size());
        FSpans->push_back({FSpanAt, FSpanAt + n, Font, Transparent ? clNone : Brush});
        FSpanAt += n;
        if (FSpansOnly) return;
    }
    C.Font()->SetColor(Font);
    C.Font()->SetStyle(Style);
    C.Brush()->SetColor(Brush);
    C.Brush()->SetStyle(Transparent ? bsClear : bsSolid);
    if (FOffsets) {
        DrawMeasuredPart(Part, Transparent);
        return;
    }
    TRect r = FPen;
    r.Right = r.Left + (Width >= 0 ? Width : static_cast<int>(Part.size()) * FCharWidth);
    // Runs outside the row are only counted: a very long line costs no drawing.
    if (r.Right <= 0 || r.Left >= FClipRight) {
        FPen.Left = r.Right;
        return;
    }
    // Only the characters inside the row are laid out, so a run of
    // megabytes costs what one screen of it shows.
    const int w = std::max(FCharWidth, 1);
    const int skip = r.Left < 0 ? -r.Left / w : 0;
    // (A printed row's part lies within the row by its measure.)
    const int shown = Width >= 0 ? static_cast<int>(Part.size())
                                 : std::min(static_cast<int>(Part.size()) - skip, (FClipRight - r.Left) / w - skip + 1);
    TRect visible{r.Left + skip * w, r.Top, std::min(r.Right, FClipRight + w), r.Bottom};
    if (!Transparent) C.FillRect(visible);
    C.Brush()->SetStyle(bsClear);
    const std::u32string_view drawn = Part.substr(static_cast<size_t>(skip), static_cast<size_t>(shown));
    DrawCells(C, drawn, visible, visible.Top + (FScreen ? 0 : BaselineShift(drawn)), w);
    FPen.Left = r.Right;
}

// How far Text is drawn above its own top so it stands on the baseline of the memo's font: a
// fallback font with a taller ascent (Chinese, Japanese) would lower a printed row's text and
// crowd the next row. (On screen such text is placed by its measured columns, on the same
// baseline.) ASCII is the memo font's own and needs no measuring.
int memo::TMemoRunPainter::BaselineShift(std::u32string_view Text)
{
    if (std::all_of(Text.begin(), Text.end(), [](char32_t Ch) { return Ch < 0x80; })) return 0;
    std::u32string shown(Text);
    std::replace_if(shown.begin(), shown.end(), IsControl, U' ');
    return TextBaseline(C.Handle(), "W") - TextBaseline(C.Handle(), rtl::Utf32ToUtf8(shown));
}

// Each character at its own place, so a character drawn wider than a cell by a fallback
// font takes the room the memo measured for it.
void memo::TMemoRunPainter::DrawMeasuredPart(std::u32string_view Part, bool Transparent)
{
    const size_t first = FAt;
    FAt += Part.size();
    const TRect r{ColumnLeft(first), FPen.Top, ColumnLeft(FAt), FPen.Bottom};
    FPen.Left = r.Right;
    if (r.Right <= 0 || r.Left >= FClipRight) return;
    if (!Transparent) C.FillRect({std::max(r.Left, 0), r.Top, std::min(r.Right, FClipRight), r.Bottom});
    C.Brush()->SetStyle(bsClear);
    const int w = S.CellWidth;
    for (size_t i = 0; i < Part.size();) {
        // A stretch of characters of one cell each is drawn in one piece; any other alone.
        size_t end = i + 1;
        if (ColumnLeft(first + i + 1) - ColumnLeft(first + i) == w && Part[i] < 0x80)
            while (end < Part.size() && Part[end] < 0x80 && ColumnLeft(first + end + 1) - ColumnLeft(first + end) == w) ++end;
        // What reads as one character (a letter and its marks, an emoji sequence, a flag)
        // is drawn in one piece.
        end = std::max(end, rtl::ClusterEnd(Part, end - 1));
        const int left = ColumnLeft(first + i), right = ColumnLeft(first + end);
        const std::u32string_view piece = Part.substr(i, end - i);
        i = end;
        if (right <= 0) continue;
        if (left >= FClipRight) break;
        // On the baseline the whole line would have, whichever font draws this piece.
        DrawCells(C, piece, {left, r.Top, right, r.Bottom},
                  r.Top + FBaseline - TextBaseline(C.Handle(), rtl::Utf32ToUtf8(piece)), w);
    }
}
