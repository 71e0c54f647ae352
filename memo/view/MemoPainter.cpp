// Line start states, the line painter and the word lookups at a text position.
#include "memo/view/MemoView.h"

#include "memo/MemoLineAttributes.h"
#include "memo/MemoText.h"
#include "memo/MemoTokenizer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/TextOutput.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>

void memo::TMemoView::ClearDirtyStyleCache(int UpTo)
{
    // Only the stale states a lookup could reach are dropped, so an edit
    // costs the lines up to the next line looked at, not every line below it.
    if (FMemo.FStyleDirtyFrom < 0) return;
    const int last = std::min(UpTo, FMemo.FLines->Count() - 1);
    if (FMemo.FStyleDirtyFrom <= last) memo::ClearStyleCacheRange(*FMemo.FLines, FMemo.FStyleDirtyFrom, last);
    FMemo.FStyleDirtyFrom = last + 1 < FMemo.FLines->Count() ? std::max(FMemo.FStyleDirtyFrom, last + 1) : -1;
}

// The start state comes from the same tokenizer that paints, so a line is
// coloured alike however it was reached.
void memo::TMemoView::GetLineStartStyle(int LineIndex, TStyle& Style)
{
    Style = memo::ClearedStyle();
    FMemo.FTempdelimiters.clear();
    const TQuillCustomMemoStyler* styler = FMemo.ActiveStyler();
    if (!styler) return;
    const memo::TTokenRules rules = TokenRules(styler);
    FMemo.FTempdelimiters = rules.Delimiters();
    if (FMemo.FLines->Count() == 0) return;
    LineIndex = std::clamp(LineIndex, 0, FMemo.FLines->Count());
    ClearDirtyStyleCache(LineIndex);
    int start = 0;
    for (int i = std::min(LineIndex, FMemo.FLines->Count()) - 1; i >= 0; --i) {
        TStyle cached;
        if (memo::GetCachedStyle(*FMemo.FLines, i, cached)) {
            Style = cached;
            start = i;
            break;
        }
    }
    memo::TLineTokenizer tokenizer(rules);
    for (int i = start; i < LineIndex; ++i) {
        if (i % 20 == 0 && i != start) {
            TStyle cached;
            if (!memo::GetCachedStyle(*FMemo.FLines, i, cached)) memo::SetCachedStyle(*FMemo.FLines, i, Style);
        }
        // A long line goes on from the last place a paint or a pass before left.
        const std::string& line = FMemo.FLines->Strings(i);
        if (line.empty()) continue;
        const memo::TLineMarks::TStart from = FMemo.FLineMarks.Begin(line, Style, std::u32string_view::npos, tokenizer);
        tokenizer.Resume(rtl::Utf8ToUtf32(std::string_view(line).substr(from.Byte)), from.Point, Style, nullptr);
        FMemo.FLineMarks.End(line, tokenizer);
    }
    Style = memo::CarriedStyle(Style);
    if (LineIndex < FMemo.FLines->Count()) memo::SetCachedStyle(*FMemo.FLines, LineIndex, Style);
}

void memo::TMemoView::SwapLineBitmapColors()
{
    TCanvas& canvas = *FMemo.FLineBitmap->Canvas();
    const TColor font = canvas.Font()->Color();
    canvas.Font()->SetColor(canvas.Brush()->Color());
    canvas.Brush()->SetColor(font);
}

void memo::TMemoView::DoLineBkColor(int LineNo, TColor& BkColor)
{
    if (FMemo.OnLineBkColor) FMemo.OnLineBkColor(&FMemo, LineNo, BkColor);
}

memo::TMemoView::RunLook memo::TMemoView::LookOfRun(const TStyle& Q, bool ElementBackgroundAsSet) const
{
    const TQuillCustomMemoStyler* styler = FMemo.ActiveStyler();
    RunLook look{FMemo.FFont->Color(), FMemo.FFont->Style(), FMemo.FBkColor};
    auto charStyle = [&](const TCharStyle& s) {
        look.Font = s.TextColor;
        look.Style = s.Style;
        look.Brush = s.BkColor == clNone ? FMemo.FBkColor : s.BkColor;
    };
    auto element = [&] {
        if (styler && Q.index >= 0 && Q.index < styler->AllStyles().Count()) {
            const TElementStyle& e = *styler->AllStyles().Items(Q.index);
            look.Font = e.Font().Color();
            look.Style = e.Font().Style();
            look.Brush = e.BGColor() == clNone && !ElementBackgroundAsSet ? FMemo.FBkColor : e.BGColor();
        } else {
            look = {FMemo.FFont->Color(), FMemo.FFont->Style(), FMemo.FBkColor};
        }
    };
    if (Q.isComment && !Q.isURL && styler) {
        charStyle(styler->CommentStyle());
    } else if (!Q.isBracket || Q.isURL) {
        if (Q.isnumber && styler) charStyle(styler->NumberStyle());
        if (Q.isdelimiter || Q.iskeyWord) element();
        if (Q.isURL) charStyle(*FMemo.FUrlStyle);
    } else {
        element();
    }
    return look;
}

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

// Draws the runs of one line in their syntax colours, split at the selection.
class TMemoRunPainter : public memo::TRunSink {
public:
    // Offsets, when given, place the line's columns (the view's ColumnOffsets) in place of
    // the cells, every character on Baseline (pixels below the row's top).
    TMemoRunPainter(TQuillCustomMemo& Memo, TCanvas& Canvas, int Line, TRect Pen, int CharWidth, bool Screen,
                    TColor Band, TPrintRows Rows = {}, const std::vector<int>* Offsets = nullptr, int Baseline = 0,
                    int FirstColumn = 0, std::vector<TBidiSpan>* Spans = nullptr)
        : M(Memo), C(Canvas), FLine(Line), FPen(Pen), FClipRight(Pen.Right), FCharWidth(CharWidth), FScreen(Screen),
          FBand(Band), FOrigin(Screen ? 0 : Pen.Left), FTop(Pen.Top), FRows(Rows), FOffsets(Offsets), FLineStart(Pen.Left),
          FBaseline(Baseline), FSpans(Spans), FSpansOnly(Spans != nullptr), FFirstColumn(FirstColumn), FColumn(FirstColumn),
          FCount(FirstColumn)
    {
        if (FRows.Columns > 0) {
            FRowCount = std::max(Pen.Height() / std::max(FRows.Height, 1), 1);
            FPen.Bottom = FPen.Top + FRows.Height;
            // Where the first row's column is known, the fill starts on that row there.
            if (FRows.FirstColumn > 0) FFill.Row = FRows.First;
        }
        M.OrderedSelection(FSX, FSY, FEX, FEY);
        bool visible = !(FSX == FEX && FSY == FEY) && !(M.FHideSelection && !M.Focused());
        if (!visible) FSY = FEY = -1;
        FActive = FScreen && M.FActiveLine == FLine && M.FActiveLineSettings->ShowActiveLine();
        FBreak = FScreen && memo::BreakPoint(M.EffectiveLines(), FLine);
    }

    void Run(std::u32string_view Text, const TStyle& Q) override
    {
        const memo::TMemoView::RunLook look = M.LookOfRun(Q, false);
        TColor font = look.Font;
        TFontStyles style = look.Style;
        TColor brush = look.Brush;
        if (FBand != clNone) brush = FBand;
        bool transparent = false;
        if (FActive) {
            if (M.FActiveLineSettings->ActiveLineTextColor() != clNone) font = M.FActiveLineSettings->ActiveLineTextColor();
            if (M.FActiveLineSettings->ActiveLineColor() != clNone) brush = M.FActiveLineSettings->ActiveLineColor();
        } else if ((M.FBandColor == clNone || FBand != M.FBandColor) && brush == M.Color()) {
            transparent = true;
        }
        if (FBreak) {
            font = M.FBreakpointTextColor;
            brush = M.FBreakpointColor;
            transparent = false;
        }
        if (M.FNoRealFixedWidth) style.Exclude(fsBold);

        int n = static_cast<int>(Text.size());
        int a = 0, b = 0; // the selected part is [a, b)
        if (FLine > FSY && FLine < FEY) {
            b = n;
        } else if (FSY >= 0 && FLine == FSY && FLine == FEY) {
            a = std::clamp(FSX - FCount, 0, n);
            b = std::clamp(FEX - FCount, 0, n);
        } else if (FSY >= 0 && FLine == FSY && FSY < FEY) {
            a = std::clamp(FSX - FCount, 0, n);
            b = n;
        } else if (FLine == FEY && FSY < FEY && FSY >= 0) {
            b = std::clamp(FEX - FCount, 0, n);
        }
        // A run starting at a block mark's column is the block word.
        // (On a line laid by its measured widths the pen's x says nothing of the column.)
        int column = FRows.Columns > 0 ? FColumn : FOffsets ? FCount - M.FLeftCol : (FPen.Left - FOrigin) / std::max(FCharWidth, 1);
        if (M.FBlockShow && ((FLine == M.BSSelLine && column == M.BSSelStart) ||
                             (FLine == M.BESelLine && column == M.BESelStart))) {
            brush = M.FBlockColor;
            transparent = false;
        }
        DrawPart(Text.substr(0, a), font, brush, style, transparent);
        if (b > a) {
            TColor selFont = M.FSelColor, selBrush = M.FSelBkColor;
            if (FActive || FBreak) {
                // On the active or a break-point line (always the line
                // bitmap) the selection shows in the line's colours exchanged.
                C.Font()->SetColor(font);
                C.Brush()->SetColor(brush);
                M.FView->SwapLineBitmapColors();
                selFont = C.Font()->Color();
                selBrush = C.Brush()->Color();
            }
            const int x0 = FPen.Left, at = FSpanAt;
            DrawPart(Text.substr(a, b - a), selFont, selBrush, style, false);
            if (!FActive && !FBreak && FScreen) {
                if (FSpans) FUnderlined.emplace_back(at, FSpanAt);
                if (!FSpansOnly) {
                    C.Pen()->SetColor(M.FSelBkColor);
                    C.MoveTo(x0, FPen.Top + M.FCellSize.H - 1);
                    C.LineTo(FPen.Left, FPen.Top + M.FCellSize.H - 1);
                }
            }
        }
        DrawPart(Text.substr(b), font, brush, style, transparent);
        FCount += n;
    }

    // The styler draws the keyword from the pen on; the keyword keeps its
    // cells whatever was drawn, so the text after it stays in its columns.
    void CustomKeyword(std::u32string_view Keyword, const TStyle&) override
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

    // A long line is drawn by its cells and measured widths and records its runs as well, so
    // the pieces of it that are laid out can be drawn over it.
    void AlsoRecord(std::vector<TBidiSpan>* Spans) { FSpans = Spans; }

    // Draws Layout, the piece of the line from column From, with its left edge at X: the runs
    // recorded in their colours, then what the styler draws itself and the selection's line at
    // the row's foot, where the characters stand.
    void DrawLaidOut(const TBidiLine& Layout, int From, int X, int Baseline)
    {
        const int shift = FFirstColumn - From, top = FPen.Top, bottom = FPen.Top + M.FCellSize.H;
        std::vector<TBidiSpan> spans{{0, Layout.Count(), M.Font().Color(), clNone}};
        for (const TBidiSpan& span : *FSpans) spans.push_back({span.From + shift, span.To + shift, span.Text, span.Back});
        Layout.Draw(C.Handle(), X, Baseline, top, bottom, spans);
        for (const TKeyword& keyword : FKeywords) {
            const auto ranges = Layout.Ranges(keyword.From + shift, keyword.To + shift);
            if (ranges.empty()) continue;
            C.Brush()->SetStyle(bsSolid);
            C.Brush()->SetColor(FBand != clNone ? FBand : M.Color());
            for (const auto& [left, right] : ranges) C.FillRect({X + left, top, X + right, bottom});
            TRect rest{X + ranges.front().first, top, FClipRight, bottom};
            if (TQuillCustomMemoStyler* styler = M.EffectiveStyler()) styler->DrawKeyword(C, keyword.Text, rest);
        }
        C.Pen()->SetColor(M.FSelBkColor);
        for (const auto& [from, to] : FUnderlined)
            for (const auto& [left, right] : Layout.Ranges(from + shift, to + shift)) {
                C.MoveTo(X + left, bottom - 1);
                C.LineTo(X + right, bottom - 1);
            }
    }

    int PenX() const noexcept { return FPen.Left; }
    // The top of the row the pen is on.
    int PenY() const noexcept { return FPen.Top; }

private:
    // The room of a keyword from the pen to Right in the line's background, and the styler's
    // drawing of it there.
    void FillAndDrawKeyword(std::u32string_view Keyword, int Right)
    {
        C.Brush()->SetStyle(bsSolid);
        C.Brush()->SetColor(FBand != clNone ? FBand : M.Color());
        C.FillRect({FPen.Left, FPen.Top, std::min(Right, FClipRight), FPen.Bottom});
        TRect rest = FPen;
        rest.Right = FClipRight;
        if (TQuillCustomMemoStyler* styler = M.EffectiveStyler()) styler->DrawKeyword(C, rtl::Utf32ToUtf8(Keyword), rest);
    }

    void DrawPart(std::u32string_view Part, TColor Font, TColor Brush, TFontStyles Style, bool Transparent)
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
    void PlaceOnRows(std::u32string_view Part, F&& Draw)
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
            const size_t n = FFill.Fit(M, C, Part, FRows.Columns * FCharWidth, FCharWidth, width);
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
    int PrintedWidth(std::u32string_view Text)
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
    void DrawRowPart(std::u32string_view Part, TColor Font, TColor Brush, TFontStyles Style, bool Transparent, int Width = -1)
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

    int ColumnLeft(size_t Column) const { return FLineStart + (*FOffsets)[std::min(Column, FOffsets->size() - 1)]; }

    // How far Text is drawn above its own top so it stands on the baseline of the memo's font: a
    // fallback font with a taller ascent (Chinese, Japanese) would lower a printed row's text and
    // crowd the next row. (On screen such text is placed by its measured columns, on the same
    // baseline.) ASCII is the memo font's own and needs no measuring.
    int BaselineShift(std::u32string_view Text)
    {
        if (std::all_of(Text.begin(), Text.end(), [](char32_t Ch) { return Ch < 0x80; })) return 0;
        std::u32string shown(Text);
        std::replace_if(shown.begin(), shown.end(), IsControl, U' ');
        return TextBaseline(C.Handle(), "W") - TextBaseline(C.Handle(), rtl::Utf32ToUtf8(shown));
    }

    // Each character at its own place, so a character drawn wider than a cell by a fallback
    // font takes the room the memo measured for it.
    void DrawMeasuredPart(std::u32string_view Part, bool Transparent)
    {
        const size_t first = FAt;
        FAt += Part.size();
        const TRect r{ColumnLeft(first), FPen.Top, ColumnLeft(FAt), FPen.Bottom};
        FPen.Left = r.Right;
        if (r.Right <= 0 || r.Left >= FClipRight) return;
        if (!Transparent) C.FillRect({std::max(r.Left, 0), r.Top, std::min(r.Right, FClipRight), r.Bottom});
        C.Brush()->SetStyle(bsClear);
        const int w = M.FCellSize.W;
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

    TQuillCustomMemo& M;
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
    memo::TMemoView::TPrintedRowFill FFill;
    // The text of the printed row FRowTextRow drawn so far.
    std::u32string FRowText;
    int FRowTextRow = -1;
    bool FActive = false, FBreak = false;
    int FSX = 0, FSY = -1, FEX = 0, FEY = -1;
    int FCount = 0;
};

void memo::TMemoView::PaintLine(TCanvas& Canvas, int LineIndex, int DisplayRow, TRect Rect, TPaintLineMode Mode, TStyle& Style, TPrintRows Rows)
{
    bool screen = Mode == plScreen;
    TRect area = TextAreaRect();
    int row = FMemo.FoldingActive() && DisplayRow >= 0 ? DisplayRow - FMemo.DisplayRowFromLine(FMemo.FTopLine) : LineIndex - FMemo.FTopLine;
    TRect cell = CharCellRect(0, row);
    TRect rowRect{area.Left, cell.Top, area.Right, cell.Bottom};
    TCanvas& target = screen ? *FMemo.FLineBitmap->Canvas() : Canvas;
    TColor band = FMemo.FBandColor != clNone && LineIndex % 2 == 1 ? FMemo.FBandColor : clNone;
    FMemo.DoLineBkColor(LineIndex, band);
    if (screen) {
        target.Brush()->SetStyle(bsSolid);
        target.Brush()->SetColor(FMemo.FBkColor);
        target.FillRect({0, 0, area.Width(), FMemo.FCellSize.H});
    }
    if (LineIndex >= FMemo.FLines->Count()) {
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(FMemo.FBkColor);
        Canvas.FillRect(screen ? rowRect : Rect);
        return;
    }
    TRect pen = screen ? TRect{-FMemo.FLeftCol * FMemo.FCellSize.W, 0, area.Width(), FMemo.FCellSize.H} : Rect;
    int charWidth = screen ? FMemo.FCellSize.W : Canvas.TextWidth("w");
    if (!screen && FMemo.FPrintOptions->PrintLineNumbers) {
        // Right-aligned in a field as wide as the number of the line count, on the line's first row.
        std::string number = FMemo.PrintedLineNumber(LineIndex);
        int field = FMemo.PrintedNumberField(charWidth);
        target.Font()->SetStyle({});
        target.Font()->SetColor(clBlack);
        target.Brush()->SetStyle(bsClear);
        if (Rows.First == 0) target.TextOut(pen.Left + std::max(field - memo::Length(number) * charWidth, 0), Rect.Top, number);
        pen.Left += std::max(field, memo::Length(number) * charWidth);
    }
    // A long line is read once while it is unchanged: its paints and pages use the copy kept.
    TLongLine* longLine = KeptLongLine(LineIndex);
    std::string copy = longLine ? std::string() : FMemo.FLines->Strings(LineIndex);
    if (!longLine && copy.size() > FMemo.LongestBidiLine) longLine = LongLine(LineIndex, std::move(copy));
    const std::string& lineText = longLine ? longLine->Text : copy;
    std::string summaryText;
    int definition = -1;
    const bool collapsed = FMemo.FoldingActive() && FMemo.IsNode(LineIndex) && !FMemo.GetExpandNode(LineIndex);
    const bool summary = collapsed && FMemo.GetFoldedSummary(LineIndex, definition, summaryText);
    const memo::TTokenRules rules = TokenRules(FMemo.ActiveStyler());
    memo::TLineTokenizer tokenizer(rules);
    // A line holding right-to-left script is read whole and drawn as one layout in its runs' colours.
    const TBidiLine* bidi = screen && !summary ? LineLayout(LineIndex) : nullptr;
    std::vector<TBidiSpan> spans;
    // On screen only the columns up to the row's right edge are read, and some beyond so the
    // last word shown is whole, from the last place before the first column shown where
    // tokenizing can go on: a line of megabytes costs what its visible part costs.
    // In print, a wrapped line whose rows' columns are known reads the same way those rows.
    const bool printedSpan = !screen && Rows.Columns > 0 && Rows.EndColumn >= 0;
    size_t shown = screen && !bidi ? static_cast<size_t>(FMemo.FLeftCol + FMemo.VisiblePosCount() + 2)
                   : printedSpan   ? static_cast<size_t>(Rows.EndColumn)
                                   : std::u32string_view::npos;
    size_t firstShown = screen ? static_cast<size_t>(FMemo.FLeftCol) : static_cast<size_t>(std::max(Rows.FirstColumn, 0));
    // The pieces a long line is laid out by, up to the row's right edge, are laid out before the
    // painter reads the line (they read its marks too); where all the text up to there is Latin
    // (a cell a column), none is. Where they are, the columns shown are those of the pieces under
    // the row: columns narrower or wider than cells put them elsewhere than the cells' count.
    const bool piecewise = screen && !summary && !bidi && longLine &&
                           !memo::AsciiPrefix(lineText, static_cast<int>(std::min(shown + FMemo.LookAheadColumns, lineText.size())));
    if (piecewise) {
        const int w = std::max(FMemo.FCellSize.W, 1), left = FMemo.FLeftCol * w, right = static_cast<int>(shown) * w;
        ExtendPieces(*longLine, right, true);
        const TLongPiece& first = longLine->Pieces[PieceAtX(*longLine, left)];
        const TLongPiece& last = longLine->Pieces[PieceAtX(*longLine, right)];
        firstShown = static_cast<size_t>(first.From);
        // Past the line's end the cells beyond it are shown too.
        shown = static_cast<size_t>(last.From + last.Count) + (last.End >= lineText.size() ? static_cast<size_t>(FMemo.VisiblePosCount() + 2) : 0);
    }
    const memo::TLineMarks::TStart from = (screen || printedSpan) && !summary && !bidi
                                              ? FMemo.FLineMarks.Begin(lineText, Style, firstShown, tokenizer)
                                              : memo::TLineMarks::TStart{{0, Style, false}, 0};
    const std::string_view rest = std::string_view(lineText).substr(from.Byte);
    const size_t readBytes = shown == std::u32string_view::npos
                                 ? rest.size()
                                 : rtl::Utf8ByteOffset(rest, shown - from.Point.Column + FMemo.LookAheadColumns);
    const std::u32string readText = rtl::Utf8ToUtf32(rest.substr(0, readBytes));
    const int firstRead = static_cast<int>(from.Point.Column), endRead = firstRead + static_cast<int>(readText.size());
    if (screen && from.Byte > 0)
        pen.Left += piecewise ? LongColumnX(*longLine, firstRead, true) : firstRead * FMemo.FCellSize.W;
    // A folded summary is drawn in cells; the line's own text in the places its characters take.
    std::vector<int> offsets = screen && !summary && !bidi ? ColumnOffsets(readText) : std::vector<int>{};
    // The pieces of a long line read here whose text holds right-to-left script are laid out and
    // drawn over it in the runs' colours; the text after each stands where its layout ends.
    std::vector<TBidiPiece> pieces;
    if (piecewise)
        for (size_t i = PieceOfColumn(*longLine, firstRead); i < longLine->Pieces.size(); ++i) {
            const TLongPiece& piece = longLine->Pieces[i];
            if (piece.From >= endRead) break;
            if (!piece.Laid) continue;
            pieces.push_back(PieceOf(*longLine, i));
            const int after = piece.From + piece.Count - firstRead;
            if (piece.Width == piece.Advance || after >= static_cast<int>(readText.size())) continue;
            if (offsets.empty()) {
                offsets.resize(readText.size() + 1);
                for (size_t c = 0; c < offsets.size(); ++c) offsets[c] = static_cast<int>(c) * FMemo.FCellSize.W;
            }
            for (size_t c = static_cast<size_t>(after); c < offsets.size(); ++c) offsets[c] += piece.Width - piece.Advance;
        }
    if (bidi) {
        const int w = std::max(FMemo.FCellSize.W, 1);
        const int cells = (pen.Left + FMemo.FLeftCol * FMemo.FCellSize.W + bidi->Width() + w - 1) / w;
        if (cells > FMemo.FWidestCells) {
            FMemo.FWidestCells = cells;
            FMemo.FWidestGrew = true;
        }
    } else if (!offsets.empty()) {
        // The cells the line takes: those measured, and a cell for each character not read.
        const int w = std::max(FMemo.FCellSize.W, 1);
        const int read = static_cast<int>(from.Point.Column + readText.size());
        const int cells = (pen.Left + FMemo.FLeftCol * FMemo.FCellSize.W + offsets.back() + w - 1) / w + std::max(FMemo.LineLength(LineIndex) - read, 0);
        if (cells > FMemo.FWidestCells) {
            FMemo.FWidestCells = cells;
            FMemo.FWidestGrew = true;
        }
    }
    // Such a line keeps the baseline of a line in the memo font alone, whichever fonts draw its
    // characters, so its letters stand level with those of the lines around it.
    const int baseline = offsets.empty() && !bidi ? 0 : TextBaseline(target.Handle(), "W");
    TMemoRunPainter painter(*&FMemo, target, LineIndex, pen, charWidth, screen, band, screen ? TPrintRows{} : Rows,
                            offsets.empty() ? nullptr : &offsets, baseline, static_cast<int>(from.Point.Column),
                            bidi ? &spans : nullptr);
    if (!pieces.empty()) painter.AlsoRecord(&spans);
    if (summary) {
        TStyle state = Style;
        std::u32string text = rtl::Utf8ToUtf32(summaryText);
        TColor saved = FMemo.FFont->Color();
        FMemo.FFont->OnChange = nullptr;
        FMemo.FFont->SetColor(FMemo.FCodeFolding->LineColor());
        painter.Run(text, memo::CarriedStyle(state));
        FMemo.FFont->SetColor(saved);
        FMemo.FFont->OnChange = [this](TObject*) { FontChanged(); };
        // The hidden lines still carry the state to the line after the region.
        int end = FMemo.RegionEndLine(LineIndex);
        for (int i = LineIndex; i <= end && i < FMemo.FLines->Count(); ++i)
            if (!FMemo.FLines->Strings(i).empty()) tokenizer.Tokenize(rtl::Utf8ToUtf32(FMemo.FLines->Strings(i)), Style, nullptr);
    } else if (!lineText.empty()) {
        const TStyle start = Style;
        const size_t stop = shown == std::u32string_view::npos ? shown : shown - from.Point.Column;
        tokenizer.Resume(readText, from.Point, Style, &painter, stop);
        FMemo.FLineMarks.End(lineText, tokenizer);
        // The next line starts from this line's end state: read once without
        // painting, and kept in the next line's object for the paints after.
        if ((tokenizer.Stopped() || from.Byte + readBytes < lineText.size()) && LineIndex + 1 < FMemo.FLines->Count()) {
            Style = start;
            GetLineStartStyle(LineIndex + 1, Style);
        }
    }
    TColor fill = memo::BreakPoint(*FMemo.FLines, LineIndex) ? FMemo.FBreakpointColor
                  : (FMemo.FActiveLine == LineIndex && FMemo.FActiveLineSettings->ShowActiveLine()) ? FMemo.FActiveLineSettings->ActiveLineColor()
                  : band != clNone ? band : FMemo.FBkColor;
    if (bidi) painter.DrawLaidOut(*bidi, 0, pen.Left, baseline);
    const int lineStart = -FMemo.FLeftCol * FMemo.FCellSize.W;
    for (const TBidiPiece& piece : pieces) {
        if (!piece.Layout) continue;
        // What the cells drew of the piece gives way to the piece laid out.
        target.Brush()->SetStyle(bsSolid);
        target.Brush()->SetColor(fill);
        target.FillRect({lineStart + piece.X, 0, lineStart + piece.X + std::max(piece.Advance, piece.Layout->Width()), FMemo.FCellSize.H});
        painter.DrawLaidOut(*piece.Layout, piece.From, lineStart + piece.X, TextBaseline(target.Handle(), "W"));
    }
    const bool laidOut = bidi || std::any_of(pieces.begin(), pieces.end(), [](const TBidiPiece& P) { return P.Layout; });
    int x = bidi ? pen.Left + bidi->Width() : painter.PenX();
    const int lastRowTop = Rows.Columns > 0 && !screen ? painter.PenY() : Rect.Top;
    TRect restRect = screen ? TRect{x, 0, area.Width(), FMemo.FCellSize.H - 1}
                            : TRect{x, lastRowTop, Rect.Right, (Rows.Columns > 0 ? lastRowTop + Rows.Height : Rect.Bottom) - 1};
    target.Brush()->SetStyle(bsSolid);
    target.Brush()->SetColor(fill);
    if (restRect.Right > restRect.Left) target.FillRect(restRect);
    if (collapsed && !summary) {
        int top = screen ? 0 : Rect.Top, bottom = top + FMemo.FCellSize.H;
        target.Brush()->SetColor(FMemo.FBkColor);
        target.Pen()->SetColor(FMemo.FCodeFolding->LineColor());
        target.Rectangle(x + 5, top, x + 30, bottom - 1);
        target.Brush()->SetColor(FMemo.FCodeFolding->LineColor());
        for (int dx : {9, 17, 25}) target.FillRect({x + dx, bottom - 6, x + dx + 2, bottom - 4});
    }
    if (screen) {
        // Marks lie under the columns they name, where the line's characters put them.
        const int scrolled = FMemo.FLeftCol * FMemo.FCellSize.W;
        auto columnX = [&](int Column) {
            return (offsets.empty() && !laidOut) || Column < 0 ? Column * FMemo.FCellSize.W - scrolled
                                                            : ColumnX(LineIndex, Column) - scrolled;
        };
        if (TLineProp* prop = FMemo.FLines->GetLineProp(LineIndex))
            for (int i = 0; i < prop->FErrStart.Count() && i < prop->FErrLen.Count(); ++i) {
                // (On a line read right to left the mark's end may lie left of its start.)
                const auto [from, to] = std::minmax({std::max(columnX(prop->FErrStart.Items(i)), 0),
                                                     std::max(columnX(prop->FErrStart.Items(i) + prop->FErrLen.Items(i)), 0)});
                if (from != to) DrawErrorWave(target, {from, 0, to, FMemo.FCellSize.H - 2});
            }
        if (FMemo.FBlockShow && FMemo.FBlockLineColor != clNone)
            for (const auto& mark : {FMemo.BlockStartMark(), FMemo.BlockEndMark()})
                if (mark.Line == LineIndex && mark.Start >= 0) {
                    // Block-mark columns count from the first visible column.
                    target.Pen()->SetColor(FMemo.FBlockLineColor);
                    target.MoveTo(columnX(FMemo.FLeftCol + mark.Start), FMemo.FCellSize.H - 2);
                    target.LineTo(columnX(FMemo.FLeftCol + mark.Start + mark.Len), FMemo.FCellSize.H - 2);
                }
        Canvas.CopyRect(rowRect, target, {0, 0, rowRect.Width(), rowRect.Height()});
    }
}

std::string memo::TMemoView::Lookup(int X, int Y, const std::function<bool(char32_t)>& IsDelimiter) const
{
    if (Y < 0 || Y >= FMemo.FLines->Count()) return {};
    std::u32string line = rtl::Utf8ToUtf32(FMemo.FLines->Strings(Y));
    if (X < 0 || static_cast<int>(line.size()) < X) return {};
    int right = X, left = X;
    while (right < static_cast<int>(line.size()) && !IsDelimiter(line[right])) ++right;
    while (left > 0 && !IsDelimiter(line[left - 1])) --left;
    return rtl::Utf32ToUtf8(std::u32string_view(line).substr(left, right - left));
}

bool memo::TMemoView::WordIsURL(const std::string& S) const { return memo::WordIsURL(rtl::Utf8ToUtf32(S)); }

memo::TTokenRules memo::TMemoView::TokenRules(const TQuillCustomMemoStyler* Styler) const
{
    memo::TTokenRules rules(Styler, FMemo.FCaseSensitive, FMemo.FUrlAware);
    rules.SetUrlTest([this](std::u32string_view Part) { return FMemo.WordIsURL(rtl::Utf32ToUtf8(Part)); });
    return rules;
}

bool memo::TMemoView::IsWordDelimiter(char32_t Ch) const { return Ch == U' ' || Ch == U'"' || Ch == U'\''; }

bool memo::TMemoView::IsTokenDelimiter(char32_t Ch) const
{
    return std::u32string_view(U" \"'(),.:;=[]").find(Ch) != std::u32string_view::npos;
}

std::string memo::TMemoView::WordAtXY(int X, int Y) const
{
    return Lookup(X, Y, [this](char32_t ch) { return FMemo.IsWordDelimiter(ch); });
}

std::string memo::TMemoView::TokenAtXY(int X, int Y) const
{
    return Lookup(X, Y, [this](char32_t ch) { return FMemo.IsTokenDelimiter(ch); });
}

std::string memo::TMemoView::FullWordAtXY(int X, int Y) const
{
    return Lookup(X, Y, [](char32_t ch) { return ch == U' '; });
}

std::string memo::TMemoView::WordAtCursorPos(int& Pos)
{
    if (FMemo.FCurY >= FMemo.FLines->Count()) FMemo.SetCurY(FMemo.FLines->Count() - 1);
    std::string word = WordAtXY(FMemo.FCurX, FMemo.FCurY);
    int left = FMemo.FCurX;
    std::u32string line = rtl::Utf8ToUtf32(FMemo.LineText(FMemo.FCurY));
    while (left > 0 && left <= static_cast<int>(line.size()) && !FMemo.IsWordDelimiter(line[left - 1])) --left;
    Pos = left + 1;
    return word;
}

std::string memo::TMemoView::WordAtCursor()
{
    int pos = 0;
    return WordAtCursorPos(pos);
}

std::string memo::TMemoView::FullWordAtCursor()
{
    if (FMemo.FCurY >= FMemo.FLines->Count()) FMemo.SetCurY(FMemo.FLines->Count() - 1);
    return Lookup(FMemo.FCurX, FMemo.FCurY, [](char32_t ch) { return std::u32string_view(U" \"'()").find(ch) != std::u32string_view::npos; });
}

std::string memo::TMemoView::WordTillCursor()
{
    if (FMemo.FCurY >= FMemo.FLines->Count()) FMemo.SetCurY(FMemo.FLines->Count() - 1);
    if (FMemo.FCurY < 0 || FMemo.FCurY >= FMemo.FLines->Count()) return {};
    std::u32string line = rtl::Utf8ToUtf32(FMemo.LineText(FMemo.FCurY));
    if (static_cast<int>(line.size()) < FMemo.FCurX) return {};
    int left = FMemo.FCurX;
    while (left > 0 && !FMemo.IsTokenDelimiter(line[left - 1])) --left;
    return rtl::Utf32ToUtf8(std::u32string_view(line).substr(left, FMemo.FCurX - left));
}
