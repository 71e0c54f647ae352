// Line start states, the line painter and the word lookups at a text position.
#include "memo/view/MemoView.h"

#include "memo/MemoFolding.h"
#include "memo/MemoGutter.h"
#include "memo/MemoLineAttributes.h"
#include "memo/MemoText.h"
#include "memo/MemoTokenizer.h"
#include "memo/document/MemoDocument.h"
#include "memo/view/MemoRunPainter.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/TextOutput.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/CustomControl.h"

#include <algorithm>

void memo::TMemoView::ClearDirtyStyleCache(int UpTo)
{
    // Only the stale states a lookup could reach are dropped, so an edit
    // costs the lines up to the next line looked at, not every line below it.
    if (FStyleDirtyFrom < 0) return;
    const int last = std::min(UpTo, FOwner.Lines().Count() - 1);
    if (FStyleDirtyFrom <= last) memo::ClearStyleCacheRange(FOwner.Lines(), FStyleDirtyFrom, last);
    FStyleDirtyFrom = last + 1 < FOwner.Lines().Count() ? std::max(FStyleDirtyFrom, last + 1) : -1;
}

void memo::TMemoView::NoteEdit(int Line)
{
    // Cached start states of the lines below an edit may no longer hold;
    // they are dropped before the next lookup.
    if (FStyleDirtyFrom < 0 || Line + 1 < FStyleDirtyFrom) FStyleDirtyFrom = std::max(Line + 1, 0);
    if (Line < FOwner.TopLine()) FbackupTopLine = -1;
    NoteWrapEdit(Line, Line);
}

void memo::TMemoView::ForgetLineStates()
{
    FLogicalFrom = -1;
    FbackupTopLine = -1;
    FStyleDirtyFrom = 0;
    // The styles of long lines' pieces were read from states that may no longer hold.
    for (TLongLine& line : FLongLines) line.Pieces.clear();
}

// The start state comes from the same tokenizer that paints, so a line is
// coloured alike however it was reached.
void memo::TMemoView::GetLineStartStyle(int LineIndex, TStyle& Style)
{
    Style = memo::ClearedStyle();
    const TQuillCustomMemoStyler* styler = FOwner.ActiveStyler();
    if (!styler) return;
    const auto rules = TokenRules(styler);
    if (FOwner.Lines().Count() == 0) return;
    LineIndex = std::clamp(LineIndex, 0, FOwner.Lines().Count());
    ClearDirtyStyleCache(LineIndex);
    int start = 0;
    for (int i = std::min(LineIndex, FOwner.Lines().Count()) - 1; i >= 0; --i) {
        TStyle cached;
        if (memo::GetCachedStyle(FOwner.Lines(), i, cached)) {
            Style = cached;
            start = i;
            break;
        }
    }
    memo::TLineTokenizer tokenizer(*rules);
    for (int i = start; i < LineIndex; ++i) {
        if (i % 20 == 0 && i != start) {
            TStyle cached;
            if (!memo::GetCachedStyle(FOwner.Lines(), i, cached)) memo::SetCachedStyle(FOwner.Lines(), i, Style);
        }
        // A long line goes on from the last place a paint or a pass before left, read from the
        // copy its paints keep.
        const TLongLine* kept = KeptLongLine(i);
        const std::string copy = kept ? std::string() : FOwner.Lines().Strings(i);
        const std::string_view line = kept ? std::string_view(kept->Text) : std::string_view(copy);
        if (line.empty()) continue;
        const memo::TLineMarks::TStart from =
            FLineMarks.Begin(line, Style, std::u32string_view::npos, tokenizer, kept ? kept->Version : 0);
        tokenizer.Resume(rtl::Utf8ToUtf32(line.substr(from.Byte)), from.Point, Style, nullptr);
        FLineMarks.End(line, tokenizer);
    }
    Style = memo::CarriedStyle(Style);
    if (LineIndex < FOwner.Lines().Count()) memo::SetCachedStyle(FOwner.Lines(), LineIndex, Style);
}

memo::TRunColours memo::TMemoView::RunColours() const
{
    const TViewParts parts = Parts();
    return {parts.Font.Color(), parts.Font.Style(), FOwner.Settings().BkColor, FOwner.ActiveStyler(), &parts.UrlStyle};
}

memo::TPaintSnapshot memo::TMemoView::Snapshot(TPaintLineMode Mode)
{
    const TViewSettings settings = FOwner.Settings();
    TPaintSnapshot s;
    s.Runs = RunColours();
    s.Color = Parts().Control.Color();
    s.SelColor = settings.SelColor;
    s.SelBkColor = settings.SelBkColor;
    s.BandColor = settings.BandColor;
    s.BreakpointColor = settings.BreakpointColor;
    s.BreakpointTextColor = settings.BreakpointTextColor;
    FOwner.OrderedSelection(s.SelStartX, s.SelStartY, s.SelEndX, s.SelEndY);
    const bool selected = !(s.SelStartX == s.SelEndX && s.SelStartY == s.SelEndY);
    // The selection and the caret's line mark where the editing is, not the text: a printed page
    // shows neither, as it shows no caret.
    const bool printing = Mode == plPrint;
    if (printing || !selected || (settings.HideSelection && !Parts().Control.Focused())) s.SelStartY = s.SelEndY = -1;
    const TQuillActiveLineSettings& active = Parts().ActiveLineSettings;
    s.ActiveLine = active.ShowActiveLine() && !printing ? settings.ActiveLine : -1;
    s.ActiveLineColor = active.ActiveLineColor();
    s.ActiveLineTextColor = active.ActiveLineTextColor();
    s.BlockShow = settings.BlockShow;
    s.BlockColor = settings.BlockColor;
    s.BlockLineColor = settings.BlockLineColor;
    const TBlockMarkPlace start = Parts().Marks.BlockStart(), end = Parts().Marks.BlockEnd();
    s.BlockStart = start;
    s.BlockEnd = end;
    s.NoBold = FNoRealFixedWidth;
    s.CellWidth = FCellSize.W;
    s.CellHeight = FCellSize.H;
    s.TopLine = FOwner.TopLine();
    s.LeftCol = FOwner.LeftCol();
    s.FoldingActive = FoldingActive();
    s.FoldLineColor = Parts().CodeFolding.LineColor();
    s.KeywordStyler = FOwner.EffectiveStyler();
    if (Mode == plScreen) s.VisibleColumns = VisibleRange(0);
    return s;
}

memo::TMemoView::RunLook memo::TMemoView::LookOfRun(const TStyle& Q, bool ElementBackgroundAsSet) const
{
    return memo::LookOfRun(RunColours(), Q, ElementBackgroundAsSet);
}

void memo::TMemoView::PaintLine(TCanvas& Canvas, int LineIndex, int DisplayRow, TRect Rect, TPaintLineMode Mode, TStyle& Style, TPrintRows Rows)
{
    PaintLine(Snapshot(Mode), Canvas, LineIndex, DisplayRow, Rect, Mode, Style, Rows);
}

void memo::TMemoView::PaintLine(const TPaintSnapshot& Snapshot, TCanvas& Canvas, int LineIndex, int DisplayRow, TRect Rect,
                                TPaintLineMode Mode, TStyle& Style, TPrintRows Rows)
{
    const TPaintSnapshot& S = Snapshot;
    bool screen = Mode == plScreen;
    TRect area = TextAreaRect();
    // With folding the caller names the row: the top line plus the screen row the line takes.
    int row = (S.FoldingActive && DisplayRow >= 0 ? DisplayRow : LineIndex) - S.TopLine;
    TRect cell = CharCellRect(0, row);
    TRect rowRect{area.Left, cell.Top, area.Right, cell.Bottom};
    TCanvas& target = screen ? *FLineBitmap->Canvas() : Canvas;
    TColor band = S.BandColor != clNone && LineIndex % 2 == 1 ? S.BandColor : clNone;
    FOwner.LineBkColor(LineIndex, band);
    if (screen) {
        target.Brush()->SetStyle(bsSolid);
        target.Brush()->SetColor(S.Runs.BkColor);
        target.FillRect({0, 0, area.Width(), S.CellHeight});
    }
    if (LineIndex >= FOwner.Lines().Count()) {
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(S.Runs.BkColor);
        Canvas.FillRect(screen ? rowRect : Rect);
        return;
    }
    TRect pen = screen ? TRect{-S.LeftCol * S.CellWidth, 0, area.Width(), S.CellHeight} : Rect;
    int charWidth = screen ? S.CellWidth : Canvas.TextWidth("w");
    if (const TPrintedNumber printed = screen ? TPrintedNumber{} : FOwner.PrintedNumber(LineIndex, charWidth); printed.Shown) {
        // Right-aligned in a field as wide as the number of the line count, on the line's first row.
        const std::string& number = printed.Text;
        const int field = printed.Field;
        target.Font()->SetStyle({});
        target.Font()->SetColor(clBlack);
        target.Brush()->SetStyle(bsClear);
        if (Rows.First == 0) target.TextOut(pen.Left + std::max(field - memo::Length(number) * charWidth, 0), Rect.Top, number);
        pen.Left += std::max(field, memo::Length(number) * charWidth);
    }
    // A long line is read once while it is unchanged: its paints and pages use the copy kept.
    TLongLine* longLine = KeptLongLine(LineIndex);
    std::string copy = longLine ? std::string() : FOwner.Lines().Strings(LineIndex);
    if (!longLine && copy.size() > LongestBidiLine) longLine = LongLine(LineIndex, std::move(copy));
    const std::string& lineText = longLine ? longLine->Text : copy;
    std::string summaryText;
    int definition = -1;
    const bool collapsed = S.FoldingActive && Parts().Folds.IsNode(LineIndex) && !Parts().Folds.GetExpandNode(LineIndex);
    const bool summary = collapsed && Parts().Folds.GetFoldedSummary(LineIndex, definition, summaryText);
    const auto rules = TokenRules(S.Runs.Styler);
    memo::TLineTokenizer tokenizer(*rules);
    // A line holding right-to-left script is read whole and drawn as one layout in its runs' colours.
    // A long line is never laid out whole.
    const TBidiLine* bidi = screen && !summary && !longLine ? LineLayout(LineIndex) : nullptr;
    std::vector<TBidiSpan> spans;
    // On screen only the columns up to the row's right edge are read, and some beyond so the
    // last word shown is whole, from the last place before the first column shown where
    // tokenizing can go on: a line of megabytes costs what its visible part costs.
    // In print, a wrapped line whose rows' columns are known reads the same way those rows.
    const bool printedSpan = !screen && Rows.Columns > 0 && Rows.EndColumn >= 0;
    size_t shown = screen && !bidi ? static_cast<size_t>(S.LeftCol + S.VisibleColumns + 2)
                   : printedSpan   ? static_cast<size_t>(Rows.EndColumn)
                                   : std::u32string_view::npos;
    size_t firstShown = screen ? static_cast<size_t>(S.LeftCol) : static_cast<size_t>(std::max(Rows.FirstColumn, 0));
    // The pieces a long line is laid out by, up to the row's right edge, are laid out before the
    // painter reads the line (they read its marks too); where all the text up to there is Latin
    // (a cell a column), none is. Where they are, the columns shown are those of the pieces under
    // the row: columns narrower or wider than cells put them elsewhere than the cells' count.
    const bool piecewise = screen && !summary && !bidi && longLine &&
                           !longLine->AsciiPrefix(shown + LookAheadColumns);
    if (piecewise) {
        const int w = std::max(S.CellWidth, 1), left = S.LeftCol * w, right = static_cast<int>(shown) * w;
        ExtendPieces(*longLine, right, true);
        const TLongPiece& first = longLine->Pieces[PieceAtX(*longLine, left)];
        const TLongPiece& last = longLine->Pieces[PieceAtX(*longLine, right)];
        firstShown = static_cast<size_t>(first.From);
        // Past the line's end the cells beyond it are shown too.
        shown = static_cast<size_t>(last.From + last.Count) + (last.End >= lineText.size() ? static_cast<size_t>(S.VisibleColumns + 2) : 0);
    }
    const memo::TLineMarks::TStart from = (screen || printedSpan) && !summary && !bidi
                                              ? FLineMarks.Begin(lineText, Style, firstShown, tokenizer, longLine ? longLine->Version : 0)
                                              : memo::TLineMarks::TStart{{0, Style, false}, 0};
    const std::string_view rest = std::string_view(lineText).substr(from.Byte);
    const size_t readBytes = shown == std::u32string_view::npos
                                 ? rest.size()
                                 : rtl::Utf8ByteOffset(rest, shown - from.Point.Column + LookAheadColumns);
    const std::u32string readText = rtl::Utf8ToUtf32(rest.substr(0, readBytes));
    const int firstRead = static_cast<int>(from.Point.Column), endRead = firstRead + static_cast<int>(readText.size());
    if (screen && from.Byte > 0)
        pen.Left += piecewise ? LongColumnX(*longLine, firstRead, true) : firstRead * S.CellWidth;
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
                for (size_t c = 0; c < offsets.size(); ++c) offsets[c] = static_cast<int>(c) * S.CellWidth;
            }
            for (size_t c = static_cast<size_t>(after); c < offsets.size(); ++c) offsets[c] += piece.Width - piece.Advance;
        }
    if (bidi) {
        const int w = std::max(S.CellWidth, 1);
        const int cells = (pen.Left + S.LeftCol * S.CellWidth + bidi->Width() + w - 1) / w;
        if (cells > FWidestCells) {
            FWidestCells = cells;
            FWidestGrew = true;
        }
    } else if (!offsets.empty()) {
        // The cells the line takes: those measured, and a cell for each character not read.
        const int w = std::max(S.CellWidth, 1);
        const int read = static_cast<int>(from.Point.Column + readText.size());
        const int cells = (pen.Left + S.LeftCol * S.CellWidth + offsets.back() + w - 1) / w + std::max(Parts().Document.LineLength(LineIndex) - read, 0);
        if (cells > FWidestCells) {
            FWidestCells = cells;
            FWidestGrew = true;
        }
    }
    // Such a line keeps the baseline of a line in the memo font alone, whichever fonts draw its
    // characters, so its letters stand level with those of the lines around it.
    const int baseline = offsets.empty() && !bidi ? 0 : TextBaseline(target.Handle(), "W");
    const bool breakpoint = memo::BreakPoint(FOwner.Lines(), LineIndex);
    // A collapsed region's summary is drawn in the folding lines' colour.
    TPaintSnapshot summaryLook;
    if (summary) {
        summaryLook = S;
        summaryLook.Runs.FontColor = S.FoldLineColor;
    }
    TMemoRunPainter painter(summary ? summaryLook : S, *this, target, LineIndex, breakpoint, pen, charWidth, screen, band,
                            screen ? TPrintRows{} : Rows, offsets.empty() ? nullptr : &offsets, baseline,
                            static_cast<int>(from.Point.Column), bidi ? &spans : nullptr);
    if (!pieces.empty()) painter.AlsoRecord(&spans);
    if (summary) {
        TStyle state = Style;
        std::u32string text = rtl::Utf8ToUtf32(summaryText);
        painter.Run(text, memo::CarriedStyle(state));
        // The hidden lines still carry the state to the line after the region.
        const int end = Parts().Folds.RowEndLine(LineIndex);
        for (int i = LineIndex; i <= end && i < FOwner.Lines().Count(); ++i)
            if (!FOwner.Lines().Strings(i).empty()) tokenizer.Tokenize(rtl::Utf8ToUtf32(FOwner.Lines().Strings(i)), Style, nullptr);
    } else if (!lineText.empty()) {
        const TStyle start = Style;
        const size_t stop = shown == std::u32string_view::npos ? shown : shown - from.Point.Column;
        tokenizer.Resume(readText, from.Point, Style, &painter, stop);
        FLineMarks.End(lineText, tokenizer);
        // The next line starts from this line's end state: read once without
        // painting, and kept in the next line's object for the paints after.
        if ((tokenizer.Stopped() || from.Byte + readBytes < lineText.size()) && LineIndex + 1 < FOwner.Lines().Count()) {
            Style = start;
            GetLineStartStyle(LineIndex + 1, Style);
        }
    }
    TColor fill = breakpoint ? S.BreakpointColor : S.ActiveLine == LineIndex ? S.ActiveLineColor : band != clNone ? band : S.Runs.BkColor;
    if (bidi) painter.DrawLaidOut(*bidi, 0, pen.Left, baseline);
    const int lineStart = -S.LeftCol * S.CellWidth;
    for (const TBidiPiece& piece : pieces) {
        if (!piece.Layout) continue;
        // What the cells drew of the piece gives way to the piece laid out.
        target.Brush()->SetStyle(bsSolid);
        target.Brush()->SetColor(fill);
        target.FillRect({lineStart + piece.X, 0, lineStart + piece.X + std::max(piece.Advance, piece.Layout->Width()), S.CellHeight});
        painter.DrawLaidOut(*piece.Layout, piece.From, lineStart + piece.X, TextBaseline(target.Handle(), "W"));
    }
    const bool laidOut = bidi || std::any_of(pieces.begin(), pieces.end(), [](const TBidiPiece& P) { return P.Layout; });
    int x = bidi ? pen.Left + bidi->Width() : painter.PenX();
    const int lastRowTop = Rows.Columns > 0 && !screen ? painter.PenY() : Rect.Top;
    TRect restRect = screen ? TRect{x, 0, area.Width(), S.CellHeight - 1}
                            : TRect{x, lastRowTop, Rect.Right, (Rows.Columns > 0 ? lastRowTop + Rows.Height : Rect.Bottom) - 1};
    target.Brush()->SetStyle(bsSolid);
    target.Brush()->SetColor(fill);
    if (restRect.Right > restRect.Left) target.FillRect(restRect);
    if (collapsed && !summary) {
        int top = screen ? 0 : Rect.Top, bottom = top + S.CellHeight;
        target.Brush()->SetColor(S.Runs.BkColor);
        target.Pen()->SetColor(S.FoldLineColor);
        target.Rectangle(x + 5, top, x + 30, bottom - 1);
        target.Brush()->SetColor(S.FoldLineColor);
        for (int dx : {9, 17, 25}) target.FillRect({x + dx, bottom - 6, x + dx + 2, bottom - 4});
    }
    if (screen) {
        // Marks lie under the columns they name, where the line's characters put them.
        const int scrolled = S.LeftCol * S.CellWidth;
        auto columnX = [&](int Column) {
            return (offsets.empty() && !laidOut) || Column < 0 ? Column * S.CellWidth - scrolled
                                                            : ColumnX(LineIndex, Column) - scrolled;
        };
        if (TLineProp* prop = FOwner.Lines().GetLineProp(LineIndex))
            for (int i = 0; i < prop->FErrStart.Count() && i < prop->FErrLen.Count(); ++i) {
                // (On a line read right to left the mark's end may lie left of its start.)
                const auto [from, to] = std::minmax({std::max(columnX(prop->FErrStart.Items(i)), 0),
                                                     std::max(columnX(prop->FErrStart.Items(i) + prop->FErrLen.Items(i)), 0)});
                if (from != to) DrawErrorWave(target, {from, 0, to, S.CellHeight - 2});
            }
        if (S.BlockShow && S.BlockLineColor != clNone)
            for (const TBlockMarkPlace& mark : {S.BlockStart, S.BlockEnd})
                if (mark.Line == LineIndex && mark.Start >= 0) {
                    // Block-mark columns count from the first visible column.
                    target.Pen()->SetColor(S.BlockLineColor);
                    target.MoveTo(columnX(S.LeftCol + mark.Start), S.CellHeight - 2);
                    target.LineTo(columnX(S.LeftCol + mark.Start + mark.Len), S.CellHeight - 2);
                }
        Canvas.CopyRect(rowRect, target, {0, 0, rowRect.Width(), rowRect.Height()});
    }
}

std::string memo::TMemoView::Lookup(int X, int Y, const std::function<bool(char32_t)>& IsDelimiter) const
{
    if (Y < 0 || Y >= FOwner.Lines().Count()) return {};
    std::u32string line = rtl::Utf8ToUtf32(FOwner.Lines().Strings(Y));
    if (X < 0 || static_cast<int>(line.size()) < X) return {};
    int right = X, left = X;
    while (right < static_cast<int>(line.size()) && !IsDelimiter(line[right])) ++right;
    while (left > 0 && !IsDelimiter(line[left - 1])) --left;
    return rtl::Utf32ToUtf8(std::u32string_view(line).substr(left, right - left));
}

bool memo::TMemoView::WordIsURL(const std::string& S) const
{
    return memo::WordIsURL(rtl::Utf8ToUtf32(std::string_view(S).substr(0, rtl::Utf8ByteOffset(S, memo::UrlPrefixLength))));
}

std::shared_ptr<const memo::TTokenRules> memo::TMemoView::TokenRules(const TQuillCustomMemoStyler* Styler) const
{
    const TViewSettings settings = FOwner.Settings();
    if (FTokenRules && FTokenRules->ReadFrom(Styler, settings.CaseSensitive, settings.UrlAware)) return FTokenRules;
    auto rules = std::make_shared<memo::TTokenRules>(Styler, settings.CaseSensitive, settings.UrlAware);
    rules->SetUrlTest([this](std::u32string_view Part) { return FOwner.WordIsURL(rtl::Utf32ToUtf8(Part)); });
    FTokenRules = std::move(rules);
    return FTokenRules;
}

bool memo::TMemoView::IsWordDelimiter(char32_t Ch) const { return Ch == U' ' || Ch == U'"' || Ch == U'\''; }

bool memo::TMemoView::IsTokenDelimiter(char32_t Ch) const
{
    return std::u32string_view(U" \"'(),.:;=[]").find(Ch) != std::u32string_view::npos;
}

std::string memo::TMemoView::WordAtXY(int X, int Y) const
{
    return Lookup(X, Y, [this](char32_t ch) { return FOwner.IsWordDelimiter(ch); });
}

std::string memo::TMemoView::TokenAtXY(int X, int Y) const
{
    return Lookup(X, Y, [this](char32_t ch) { return FOwner.IsTokenDelimiter(ch); });
}

std::string memo::TMemoView::FullWordAtXY(int X, int Y) const
{
    return Lookup(X, Y, [](char32_t ch) { return ch == U' '; });
}

std::string memo::TMemoView::WordAtCursorPos(int& Pos)
{
    if (FOwner.CaretY() >= FOwner.Lines().Count()) FOwner.SetCurY(FOwner.Lines().Count() - 1);
    std::string word = WordAtXY(FOwner.CaretX(), FOwner.CaretY());
    int left = FOwner.CaretX();
    std::u32string line = rtl::Utf8ToUtf32(Parts().Document.LineText(FOwner.CaretY()));
    while (left > 0 && left <= static_cast<int>(line.size()) && !FOwner.IsWordDelimiter(line[left - 1])) --left;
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
    if (FOwner.CaretY() >= FOwner.Lines().Count()) FOwner.SetCurY(FOwner.Lines().Count() - 1);
    return Lookup(FOwner.CaretX(), FOwner.CaretY(), [](char32_t ch) { return std::u32string_view(U" \"'()").find(ch) != std::u32string_view::npos; });
}

std::string memo::TMemoView::WordTillCursor()
{
    if (FOwner.CaretY() >= FOwner.Lines().Count()) FOwner.SetCurY(FOwner.Lines().Count() - 1);
    if (FOwner.CaretY() < 0 || FOwner.CaretY() >= FOwner.Lines().Count()) return {};
    std::u32string line = rtl::Utf8ToUtf32(Parts().Document.LineText(FOwner.CaretY()));
    if (static_cast<int>(line.size()) < FOwner.CaretX()) return {};
    int left = FOwner.CaretX();
    while (left > 0 && !FOwner.IsTokenDelimiter(line[left - 1])) --left;
    return rtl::Utf32ToUtf8(std::u32string_view(line).substr(left, FOwner.CaretX() - left));
}
