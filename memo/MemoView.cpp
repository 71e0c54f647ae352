// The memo's view: painting, the visible range, scrolling, scroll bars, geometry, caret and focus.
#include "memo/QuillMemo.h"

#include "memo/MemoLineAttributes.h"
#include "memo/controller/MemoPointer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/TextOutput.h"
#include "platform/ui/Timer.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Caret.h"
#include "platform/ui/Screen.h"

#include <cmath>

// Paints the memo and keeps its scroll position, scroll bars and caret in step with the text.
// ApplyFont measures the character cell that all row and column arithmetic divides by; a cell
// height of zero means it has not run yet. TextAreaRect is the base of the geometry: gutter,
// border, bars and folding column are taken off there, and the conversions between pixels, cells
// and lines start from it. FTopLine and FLeftCol hold the scroll position, and the bars mirror
// them. Scrolling changes these fields and invalidates; Paint then draws row by row from FTopLine.
void TQuillCustomMemo::FontChanged(TObject*) { ApplyFont(); }

// Every character takes the cell of "W"; a proportional font is replaced by
// a fixed one. The guard stops the replacement from running the handler
// again without end.
void TQuillCustomMemo::ApplyFont()
{
    if (FApplyingFont) return;
    FApplyingFont = true;
    auto done = rtl::ScopeExit([&] { FApplyingFont = false; });
    TCanvas& canvas = *FLineBitmap->Canvas();
    canvas.SetFont(FFont.get());
    if (canvas.TextWidth("W") != canvas.TextWidth("i")) {
        FFont->SetName("FixedSys");
        canvas.SetFont(FFont.get());
    }
    // The control's own font, which its canvas takes at every paint, is the memo font too.
    TControl::SetFont(*FFont);
    // Measuring goes on with the line bitmap's canvas: the plain "W" gives the cell width, and a
    // bold "W" of another width sets FNoRealFixedWidth. Both styles are set on that canvas's font,
    // so the memo font is selected into it again afterwards.
    Canvas()->SetFont(FFont.get());
    canvas.Font()->SetStyle({});
    FCellSize.W = canvas.TextWidth("W");
    canvas.Font()->SetStyle({fsBold});
    FNoRealFixedWidth = canvas.TextWidth("W") != FCellSize.W;
    FCellSize.H = canvas.TextHeight("W_") + 1;
    canvas.SetFont(FFont.get());
    // Whatever was laid out with the old font is dropped here, before the scroll bars are worked
    // out anew from the new cell size.
    FAdvances.clear();
    FClusterAdvances.clear();
    FBidiLayouts.clear();
    for (TLongLine& line : FLongLines) line.Pieces.clear();
    // A Windows caret keeps the size it was created with, so a new cell height needs a new caret.
    // CreateCaret leaves it hidden, hence the ShowCaret, and FCaretVisible stays true throughout.
    if (FCaretVisible) {
        HideCaret(Handle());
        DestroyCaret();
        CreateCaret(Handle(), 2, FCellSize.H - 2);
        ShowCaret(Handle());
    }
    RefreshScrollBars(false);
    Invalidate();
}

void TQuillCustomMemo::SetFont(const TFont& Value)
{
    FFont->Assign(&Value);
    ApplyFont();
}

TRect TQuillCustomMemo::TextAreaRect() const
{
    TRect r;
    // The text starts two pixels right of a visible gutter, or two pixels from the edge without
    // one, and then FMargin further in. A gutter of 30 with a margin of 4 gives 36.
    r.Left = (FGutter->Visible() && FGutter->GutterWidth() > 2 ? FGutter->GutterWidth() + 2 : 2) + FMargin;
    r.Top = 2;
    r.Right = Width() - 2;
    if ((FScrollBars == ssVertical || FScrollBars == ssBoth) && sbVert->Visible()) r.Right -= sbVert->Width();
    r.Bottom = Height() - 2;
    if ((FScrollBars == ssHorizontal || FScrollBars == ssBoth) && sbHorz->Visible()) r.Bottom -= sbHorz->Height();
    // The fixed insets of 2 suit the 3D border. A flat border needs one pixel less on each side
    // and no border needs none, so the rectangle grows back by 1 or 2; the 36 above becomes 34
    // without a border.
    int grow = FBorderStyle == bsNone ? 2 : !FCtl3D ? 1 : 0;
    r.Left -= grow;
    r.Top -= grow;
    r.Right += grow;
    r.Bottom += grow;
    // The folding column takes 16 pixels, and only once the document has a folding node.
    // FoldingColumnRect takes the same 16 off again to find the column, so the two numbers must
    // change together.
    if (FoldingActive() && FDocument->FoldingNodeCount() > 0) r.Left += 16;
    return r;
}

// A click in the gap between gutter and text counts as one at the text's left edge. With a folding
// column the strip reaches up to the text itself, so no X is moved and clicks on the folding boxes
// keep their place.
int TQuillCustomMemo::TextClickX(int X) const
{
    const TRect area = TextAreaRect();
    if (X >= area.Left) return X;
    const int strip = FoldingActive() && FDocument->FoldingNodeCount() > 0 ? area.Left : FGutter->Visible() ? FGutter->FullRect().Right : 0;
    return X >= strip ? area.Left : X;
}

TRect TQuillCustomMemo::FoldingColumnRect() const
{
    if (!FoldingActive() || FDocument->FoldingNodeCount() == 0) return {};
    TRect area = TextAreaRect();
    return {area.Left - 16, area.Top, area.Left, area.Bottom};
}

// Col and Row count from the corner of the view, not of the text, so a caller takes FLeftCol and
// the top line off first. Cells sit one pixel lower than the rows of LineRowRect: with a top of 2
// and a height of 16, row 3 starts at 51 here and at 50 there.
TRect TQuillCustomMemo::CharCellRect(int Col, int Row) const
{
    TRect area = TextAreaRect();
    return {area.Left + FCellSize.W * Col, area.Top + FCellSize.H * Row + 1, area.Left + FCellSize.W * (Col + 1),
            area.Top + FCellSize.H * (Row + 1) + 1};
}

// VisibleIndex is a display row counted from the start of the document, with folded lines left
// out. The top line's own display row is subtracted to get the row in the view.
TRect TQuillCustomMemo::LineRowRect(int VisibleIndex) const
{
    TRect area = TextAreaRect();
    int row = VisibleIndex - DisplayRowFromLine(FTopLine);
    int top = area.Top + FCellSize.H * row;
    return {area.Left, top, area.Right, top + FCellSize.H};
}

TCellPos TQuillCustomMemo::PointToCell(int X, int Y)
{
    if (FCellSize.H == 0) ApplyFont();
    if (FCellSize.W == 0 || FCellSize.H == 0) return {};
    TRect area = TextAreaRect();
    // Half a cell is added so that X goes to the nearest column boundary, as a caret position
    // needs. With cells 8 wide and the text at 36, X = 45 gives column 1 and X = 48 gives column
    // 2. CharFromPos does not round, so 48 is still column 1 there.
    return {(X + FCellSize.W / 2 - area.Left) / FCellSize.W, (Y - area.Top) / FCellSize.H};
}

void TQuillCustomMemo::MouseToCursor(int X, int Y, int& CursorX, int& CursorY)
{
    TCellPos cell = PointToCell(X, Y);
    CursorX = cell.X;
    CursorY = cell.Y;
}

TFullPos TQuillCustomMemo::CharFromPos(int X, int Y)
{
    if (FCellSize.H == 0) ApplyFont();
    if (FCellSize.W == 0 || FCellSize.H == 0) return {1, 1};
    TRect area = TextAreaRect();
    int row = (Y - area.Top) / FCellSize.H;
    // Screen rows and lines differ by one each while nothing is folded. With folding, the step is
    // made in display rows and then turned back into a line, so hidden lines are passed over.
    int line = FoldingActive() ? LineFromDisplayRow(DisplayRowFromLine(FTopLine) + row) : FTopLine + row;
    return {line, (X - area.Left) / FCellSize.W + FLeftCol};
}

int TQuillCustomMemo::LineAtRow(int Row) const
{
    int line = FoldingActive() ? LineFromDisplayRow(DisplayRowFromLine(FTopLine) + Row) : FTopLine + Row;
    // A row below the last line gives the last line, and an empty memo gives 0, so the result is
    // not always the index of an existing line.
    return std::clamp(line, 0, std::max(FLines->Count() - 1, 0));
}

// Index 0 and 1 give the column and row of the view's last pixel, counted within the view. Index 2
// and 3 give a column and line of the text, one less than those holding that pixel, because the
// last ones may be cut off by the edge.
int TQuillCustomMemo::VisibleRange(int Index)
{
    TRect area = TextAreaRect();
    if (Index <= 1) {
        TCellPos cell = PointToCell(area.Right - 1, area.Bottom - 1);
        return Index == 0 ? cell.X : cell.Y;
    }
    TFullPos pos = CharFromPos(area.Right - 1, area.Bottom - 1);
    return Index == 2 ? pos.Pos - 1 : pos.LineNo - 1;
}

int TQuillCustomMemo::CaretRoom(int LastCol) const
{
    // Whole columns kept right of the caret: none in a memo too narrow to spare them.
    return LastCol - FLeftCol >= 12 ? 2 : 0;
}

void TQuillCustomMemo::ScrollCaretIntoView()
{
    if (FCellSize.H == 0) return;
    bool moved = false;
    // Both limits are read before anything moves, so the sideways and the vertical correction work
    // from the same view.
    int lastCol = VisibleRange(2), lastLine = VisibleRange(3);
    // The cell the caret stands in: its column, unless wider characters come before it.
    const int cell = ColumnX(FCurY, FCurX) / std::max(FCellSize.W, 1);
    // Wide characters put the caret's cell beyond the line's length: the scroll range reaches it
    // before the view goes there, or the scroll bar would hold the view back mid-line.
    if (const int reach = cell + CaretRoom(lastCol) + 1; reach > FWidestCells && cell > FCurX) {
        FWidestCells = reach;
        // Paint sees this flag and refreshes the scroll bars, which brings the wider range into
        // force.
        FWidestGrew = true;
    }
    if (cell < FLeftCol) {
        // Coming from the left, the view stops two columns short of the caret: for cell 10,
        // FLeftCol becomes 8.
        FLeftCol = std::max(cell - 2, 0);
        moved = true;
    } else if (cell > lastCol) {
        // In strict mode without a horizontal bar the view stays and the caret is pulled back to
        // the last visible column. Otherwise the view moves by the excess plus 2: from FLeftCol 0
        // with last column 79, cell 85 gives 8, so the last column becomes 87 and two columns stay
        // free right of the caret.
        if (FScrollMode == smStrict && FScrollBars != ssHorizontal && FScrollBars != ssBoth) FCurX = std::max(lastCol, 0);
        else FLeftCol = std::max(FLeftCol + cell - lastCol + 2, 0);
        moved = true;
    } else if (const int room = CaretRoom(lastCol); cell > lastCol - room && FScrollMode != smStrict) {
        // Typing toward the right edge scrolls on before the caret reaches it, so the caret
        // keeps a few columns of room, as it does when it comes from beyond the edge.
        FLeftCol = std::max(FLeftCol + cell - (lastCol - room) + 2, 0);
        moved = true;
    }
    if (FCurY < FTopLine) {
        FTopLine = std::max(FCurY, 0);
        moved = true;
    } else if (FCurY > lastLine) {
        if (FScrollMode == smStrict && FScrollBars != ssVertical && FScrollBars != ssBoth) {
            FCurY = std::max(lastLine, 0);
        } else if (FoldingActive()) {
            // The distance is taken in display rows, since lines folded away between the view and
            // the caret take up no height. If no row separates the two, the top line stays.
            int diff = DisplayRowFromLine(FCurY) - DisplayRowFromLine(lastLine);
            if (diff > 0) FTopLine = LineFromDisplayRow(DisplayRowFromLine(FTopLine) + diff);
        } else {
            FTopLine += FCurY - lastLine;
        }
        moved = true;
    }
    if (moved) Invalidate();
}

void TQuillCustomMemo::RefreshScrollBars(bool Repaint)
{
    bool vertAllowed = FScrollBars == ssVertical || FScrollBars == ssBoth;
    bool horzAllowed = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    // Bars that the style rules out are hidden even while refreshing is off; the rest of the work
    // waits until FLetRefresh is on and the cell is known.
    if (!vertAllowed) sbVert->SetVisible(false);
    if (!horzAllowed) sbHorz->SetVisible(false);
    if (!FLetRefresh || FCellSize.H == 0) return;
    bool vertWas = sbVert->Visible(), horzWas = sbHorz->Visible();
    if (vertAllowed) {
        // With folding, the bar counts display rows instead of lines: the row of the last line
        // plus one is the total.
        int total = FoldingActive() ? DisplayRowFromLine(FLines->Count() - 1) + 1 : FLines->Count();
        int visible = VisibleLineCount();
        if (visible > 0 && visible < total) {
            int max = total - 1;
            // The bar runs over 0 to total - 1 with the visible lines as its page. For 100 lines
            // and 40 visible, the range is 0 to 99 and the page 40, so the last useful position is
            // 60.
            if (sbVert->Max() != max) sbVert->SetParams(std::min(sbVert->Position(), max), 0, max);
            sbVert->SetPageSize(visible);
            sbVert->SetPosition(FoldingActive() ? DisplayRowFromLine(FTopLine) : FTopLine);
            sbVert->SetWidth(GetSystemMetrics(SM_CXVSCROLL));
            sbVert->SetVisible(true);
        } else {
            sbVert->SetPageSize(-1);
            // Everything fits, so the view returns to the first line; otherwise lines above it
            // would stay out of reach once the bar is gone.
            FTopLine = 0;
            sbVert->SetVisible(false);
        }
    }
    if (horzAllowed && FWordWrap != wwClientWidth) {
        int visible = VisiblePosCount();
        // The caret's room right of it counts as text, so that room is never scrolled away.
        const int range = std::max(HorizontalRange(), FCurX + CaretRoom(VisibleRange(2)) + 1);
        if (visible > 0 && visible < range) {
            if (sbHorz->Max() != range) {
                // The page shrinks to 1 before the range changes, so a page left from a wider text
                // is not in force when a smaller range is set.
                sbHorz->SetPageSize(1);
                sbHorz->SetParams(std::min(sbHorz->Position(), range), 0, range);
            }
            sbHorz->SetPageSize(visible + 1);
            sbHorz->SetHeight(GetSystemMetrics(SM_CYHSCROLL));
            sbHorz->SetPosition(FLeftCol);
            sbHorz->SetVisible(true);
        } else {
            // The range reaches past the caret, so a text that fits has FCurX below the visible
            // count. The test fails only when the view has no room for a column that far, and then
            // the bar stays as it was.
            if (FCurX < visible) {
                sbHorz->SetVisible(false);
                sbHorz->SetPageSize(-1);
            }
            FLeftCol = 0;
        }
    }
    // A bar that appears or goes changes the text area, which can call for the other bar or make
    // it needless. The work is repeated until neither bar changes.
    if (vertWas != sbVert->Visible() || horzWas != sbHorz->Visible()) RefreshScrollBars(Repaint);
    if (Repaint) Invalidate();
}

void TQuillCustomMemo::UpdateGutterHeight() { FGutter->SetHeight(TextAreaRect().Height()); }

void TQuillCustomMemo::UpdateLayout()
{
    // Nothing while the control is being created or loaded.
    if (!FGutter || ComponentState().Contains(csLoading)) return;
    // Selection, top line and line count are noted before the re-wrap, which can renumber the
    // lines.
    int selStart = SelStart(), selLength = SelLength(), top = FTopLine, count = FLines->Count();
    // Text offsets hold across a re-wrap: no line break lies between a line and its continuation.
    UpdateWrap();
    if (FWordWrap != wwClientWidth) RefreshScrollBars(false);
    UpdateGutterHeight();
    SetSelStart(selStart);
    SetSelLength(selLength);
    ScrollCaretIntoView();
    // Scrolling to the caret may have moved the top line. The old one is put back if the line
    // count is the same or nothing wraps, since it still names the same place; after a re-wrap
    // that changed the count, the scrolled position stands.
    if (count == FLines->Count() || FWordWrap == wwNone) FTopLine = top;
    // The text may start elsewhere now (a gutter that grew or shrank with the line count).
    if (FCaretVisible) UpdateCaret(true);
    Invalidate();
}

void TQuillCustomMemo::SetScrollBars(TScrollStyle Value)
{
    if (FScrollBars == Value) return;
    FScrollBars = Value;
    UpdateLayout();
}

void TQuillCustomMemo::Resize()
{
    TCustomControl::Resize();
    UpdateLayout();
}

void TQuillCustomMemo::PrepareLineBitmap()
{
    // The bitmap holds a single row across the text area. A memo too narrow for text gives a width
    // of 0, not a negative one, and the height is at least 1 before the cell is measured.
    FLineBitmap->SetSize(std::max(TextAreaRect().Width(), 0), std::max(FCellSize.H, 1));
    FLineBitmap->Canvas()->SetFont(FFont.get());
    FLineBitmap->SetHandleType(bmDDB);
}

void TQuillCustomMemo::PaintGutter()
{
    if (FGutter->GutterWidth() <= 1 || !FGutter->Visible()) return;
    FGutter->SetHeight(TextAreaRect().Height());
    FGutter->PaintTo(*Canvas());
}

void TQuillCustomMemo::PaintMarginAndCorners()
{
    TRect area = TextAreaRect();
    TCanvas& c = *Canvas();
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(FBkColor);
    c.FillRect({area.Left - FMargin, area.Top, area.Left, area.Bottom});
    c.Brush()->SetColor(clScrollBar);
    if ((FScrollBars == ssHorizontal || FScrollBars == ssBoth) && FWordWrap == wwNone && sbHorz->Visible()) {
        TRect r = sbHorz->BoundsRect();
        c.FillRect({r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1});
    }
    if ((FScrollBars == ssVertical || FScrollBars == ssBoth) && sbVert->Visible()) {
        TRect r = sbVert->BoundsRect();
        c.FillRect({r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1});
    }
}

// Paints one screen row with its folding marks. Line goes in and out: after a collapsed region it
// names the region's last line, so the caller's next step lands on the first line below.
// OpenRegions counts the expanded regions around the row, and Style passes from line to line.
void TQuillCustomMemo::PaintFoldingCell(int Row, int& Line, int& OpenRegions, TStyle& Style)
{
    TCanvas& c = *Canvas();
    TRect column = FoldingColumnRect();
    TRect cell = CharCellRect(0, Row);
    int left = column.Left, top = cell.Top, bottom = cell.Bottom;
    // Centres the nine-pixel box in the row: a cell height of 17 leaves 4 pixels above it.
    int off = (FCellSize.H - 9) / 2;
    c.Pen()->SetColor(FCodeFolding->LineColor());
    c.Pen()->SetWidth(1);
    auto vline = [&](int y0, int y1) {
        c.MoveTo(left + 6, y0);
        c.LineTo(left + 6, y1);
    };
    auto box = [&](bool plus) {
        c.Brush()->SetColor(FBkColor);
        TBitmap& glyph = plus ? FCodeFolding->ExpandGlyph() : FCodeFolding->CollapsedGlyph();
        if (!glyph.Empty()) {
            // A glyph wider than the column is squeezed into the column's width and the box's nine
            // pixels; any other is drawn at its own size.
            if (glyph.Width() > column.Width()) c.StretchDraw({left, top + off, column.Right, top + off + 9}, &glyph);
            else c.Draw(left + 2, top + off, &glyph);
            return;
        }
        c.Rectangle(left + 2, top + off, left + 11, top + off + 9);
        c.MoveTo(left + 4, top + off + 4);
        c.LineTo(left + 9, top + off + 4);
        if (plus) {
            c.MoveTo(left + 6, top + off + 2);
            c.LineTo(left + 6, top + off + 7);
        }
    };
    TLineProp* prop = FLines->GetLineProp(Line);
    int displayRow = FTopLine + Row;
    if (!prop) {
        // A line without properties knows nothing of its parents, so the count of open regions
        // decides whether the connecting line passes through.
        if (OpenRegions > 0) vline(top, bottom);
        PaintLine(c, Line, displayRow, {}, plScreen, Style);
        return;
    }
    bool collapsed = prop->HasChildren() && !prop->Expanded();
    // The connecting line stops at the box when the collapsed region runs to the end of the text,
    // as nothing follows below to connect to.
    if (prop->HasParent()) vline(top, collapsed && RegionEndLine(Line) == FLines->Count() - 1 ? top + off : bottom);
    if (prop->LastChild()) {
        c.MoveTo(left + 6, bottom);
        c.LineTo(left + 10, bottom);
        // One line can close several nested regions at once, so the count drops by the number that
        // end here, not by one.
        OpenRegions -= prop->LastChildOfParents();
    }
    if (prop->HasChildren() && !collapsed) {
        // A region without a parent has nothing above it, so its line starts at the box instead of
        // the row's top.
        vline(prop->HasParent() ? top : top + off, bottom);
        box(false);
        ++OpenRegions;
        PaintLine(c, Line, displayRow, {}, plScreen, Style);
    } else if (collapsed) {
        box(true);
        PaintLine(c, Line, displayRow, {}, plScreen, Style);
        int end = RegionEndLine(Line);
        // Line moves on only after the region's first line is painted. A region with no end below
        // it hides everything down to the last line.
        Line = end > Line ? end : FLines->Count() - 1;
    } else {
        PaintLine(c, Line, displayRow, {}, plScreen, Style);
    }
}

void TQuillCustomMemo::Paint()
{
    if (FLines->UpdateCount() > 0) return;
    if (FCellSize.H == 0) ApplyFont();
    // A changed line count means the widest line may have changed too, so it is measured again
    // before the bars and the text area are used.
    if (FMaxLengthCount != FLines->Count()) {
        UpdateMaxLength();
        RefreshScrollBars(false);
    }
    // This comes before TextAreaRect is read, because a wider or narrower gutter moves the text's
    // left edge.
    FitGutterToLineNumbers();
    TCanvas& c = *Canvas();
    c.SetFont(FFont.get());
    PrepareLineBitmap();
    TRect area = TextAreaRect();
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(FBkColor);
    c.Pen()->SetColor(FBkColor);
    // The whole client first: the control draws every pixel it owns.
    c.FillRect(ClientRect());
    PaintGutter();
    c.SetFont(FFont.get());
    TStyle style;
    int visible = VisibleLineCount();
    bool ranOut = false;
    int row = 0;
    int openRegions = 0;
    {
        // The lines' start states the painting notes are no change of the text: refreshing is
        // off meanwhile, or each paint would ask for the next one.
        const bool saved = FLetRefresh;
        FLetRefresh = false;
        auto restore = rtl::ScopeExit([&] { FLetRefresh = saved; });
        // Edits below the top line leave its start state as it was.
        if (FTopLine == FbackupTopLine && (FStyleDirtyFrom < 0 || FStyleDirtyFrom > FTopLine)) {
            style = FBackupTopStyle;
        } else {
            GetLineStartStyle(FTopLine, style);
            // The copy is kept before the loop, which uses the same style object for line after
            // line.
            FBackupTopStyle = style;
            FbackupTopLine = FTopLine;
        }
        // The loop takes one row more than the visible count, so a row cut off by the lower edge
        // is painted too. i counts rows and j lines; the two part when PaintFoldingCell skips a
        // collapsed region.
        for (int i = FTopLine, j = FTopLine; i <= FTopLine + visible; ++i, ++j, ++row) {
            if (i >= FLines->Count() || (FoldingActive() && j >= FLines->Count())) {
                ranOut = true;
                break;
            }
            if (FoldingActive() && FDocument->FoldingNodeCount() > 0) PaintFoldingCell(row, j, openRegions, style);
            else PaintLine(c, i, -1, area, plScreen, style);
        }
    }
    // This has to wait until FLetRefresh is restored, as RefreshScrollBars returns early while it
    // is off.
    if (FWidestGrew) {
        FWidestGrew = false;
        RefreshScrollBars(false);
    }
    if (ranOut) {
        c.Brush()->SetColor(FBkColor);
        int top = FLines->Count() == 0 ? area.Top : CharCellRect(0, row).Top;
        c.FillRect({area.Left, top, area.Right, area.Bottom});
    }
    PaintMarginAndCorners();
    if (FRightMargin > 0 && FShowRightMargin) {
        // The line moves with the sideways scroll: a margin of 80 with FLeftCol 10 and cells 8
        // wide lies 560 pixels right of the text's edge. It is left out once it falls outside the
        // text area.
        int x = area.Left + c.TextWidth("w") * (FRightMargin - FLeftCol);
        if (x >= area.Left && x < area.Right) {
            c.Pen()->SetColor(FRightMarginColor);
            c.Pen()->SetWidth(2);
            c.MoveTo(x, area.Top);
            c.LineTo(x, area.Bottom);
            c.Pen()->SetWidth(1);
        }
        c.Pen()->SetColor(clGray);
    }
    if (FBorderStyle != bsNone) {
        if (FCtl3D) {
            // The frame starts at -10, outside the control, so its left and top edges are clipped
            // and only the right and bottom ones show.
            DrawMemoFrame(c, {-10, -10, Width(), Height()}, 1);
        } else {
            c.Pen()->SetColor(FBorderColor);
            c.MoveTo(0, Height());
            c.LineTo(0, 0);
            c.LineTo(Width() - 1, 0);
            c.LineTo(Width() - 1, Height() - 1);
            c.LineTo(0, Height() - 1);
        }
    }
    FPointer->PaintDropMark(c);
    // The window layer blinks the caret by asking for its cell again; it shows only over the text.
    if (auto caret = ui::CaretState(); caret && caret->Bounds.Left >= area.Left && caret->Bounds.Right <= area.Right)
        ui::PaintCaret(Handle(), c);
}

void TQuillCustomMemo::UpdateCaret(bool Show)
{
    if (!Show) {
        // Windows counts HideCaret calls, and each needs a ShowCaret to undo it. FCaretVisible
        // keeps the two in balance, so neither is called twice in a row.
        if (FCaretVisible) HideCaret(Handle());
        FCaretVisible = false;
        return;
    }
    if (!Focused() || FHiddenCaret) return;
    int row = FoldingActive() ? DisplayRowFromLine(FCurY) - DisplayRowFromLine(FTopLine) : FCurY - FTopLine;
    TRect cell = CharCellRect(0, row);
    // ColumnX gives pixels from the start of the line, which keeps the caret right behind wide
    // characters; the columns scrolled away are then taken off.
    cell.Left += ColumnX(FCurY, FCurX) - FLeftCol * FCellSize.W;
    unsigned x = static_cast<unsigned>(cell.Left), y = static_cast<unsigned>(cell.Top + 1);
    if (x != FCaretX || y != FCaretY) SetCaretPos(cell.Left, cell.Top + 1);
    FCaretX = x;
    FCaretY = y;
    if (!FCaretVisible) ShowCaret(Handle());
    FCaretVisible = true;
}

void TQuillCustomMemo::HandleSetFocus(TMessage& Message)
{
    TCustomControl::HandleSetFocus(Message);
    if (FCellSize.H == 0) ApplyFont();
    CreateCaret(Handle(), 2, FCellSize.H - 2);
    // A stored position that no real caret place should match makes UpdateCaret place the new
    // caret. FCaretVisible goes to false because CreateCaret leaves the caret hidden.
    FCaretX = FCaretY = 0xFFFF;
    FCaretVisible = false;
    UpdateCaret(true);
    RestartCaretBlink();
    if (!FHiddenCaret) UpdateCaret(true);
    Invalidate();
}

// Writing the blink time back restarts the blink, so the caret shows at once;
// the time read is kept to be written back after the key and at leaving.
void TQuillCustomMemo::RestartCaretBlink()
{
    FCaretTime = GetCaretBlinkTime();
    SetCaretBlinkTime(FCaretTime);
    FletgetCaretTime = true;
}

void TQuillCustomMemo::HandleKeyUp(unsigned short& Key, TShiftState Shift)
{
    // The blink restarts from the saved time, so the caret shows at once after a key.
    if (FletgetCaretTime) SetCaretBlinkTime(FCaretTime);
    if (Focused() && !FHiddenCaret) UpdateCaret(true);
    TCustomControl::HandleKeyUp(Key, Shift);
}

void TQuillCustomMemo::HandleKillFocus(TMessage& Message)
{
    // The hint goes after a while, or at once unless it is what took the focus.
    FHintTimer->SetEnabled(true);
    if (!FHintShowing) HideHint();
    CancelAutoCompletion();
    HWND next = static_cast<HWND>(Message.WParam);
    // Focus that goes to one of the memo's own scroll bars is not treated as leaving: the caret
    // and the running undo step are kept. A bar is asked for its handle only if it has one.
    bool toOwnBar = (sbVert->HandleAllocated() && next == sbVert->Handle()) ||
                    (sbHorz->HandleAllocated() && next == sbHorz->Handle());
    if (!toOwnBar) {
        // Keys typed once the focus is back make a step of their own.
        FUndoList->EndMerge();
        if (FletgetCaretTime) SetCaretBlinkTime(FCaretTime);
        DestroyCaret();
        FCaretVisible = false;
        TCustomControl::HandleKillFocus(Message);
        Invalidate();
        return;
    }
    TCustomControl::HandleKillFocus(Message);
}

// A result of 1 tells Windows the background is done. Paint fills the whole client area itself, so
// erasing first would only add flicker.
void TQuillCustomMemo::HandleEraseBkgnd(TMessage& Message) { Message.Result = 1; }

void TQuillCustomMemo::HandleGetDlgCode(TMessage& Message)
{
    Message.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | (FWantTab ? DLGC_WANTTAB : 0);
}

void TQuillCustomMemo::CMWantSpecialKey(TMessage& Message)
{
    // Enter is claimed for the memo, so that it does not press the form's default button; other
    // special keys keep their usual meaning.
    Message.Result = Message.WParam == VK_RETURN ? 1 : 0;
}

void TQuillCustomMemo::SetHiddenCaret(bool Value)
{
    if (FHiddenCaret == Value) return;
    FHiddenCaret = Value;
    // The caret changes only if it is now in the state to be left: shown when it is to be hidden,
    // or hidden when it is to be shown.
    if (Focused() && FCaretVisible == Value) UpdateCaret(!Value);
}

void TQuillCustomMemo::SetTopLine(int Value)
{
    if (Value == FTopLine) return;
    int count = FLines->Count(), visible = VisibleLineCount();
    // A text shorter than the view has no other top line to go to; the caret goes to the start
    // instead.
    if (count < visible) {
        SetCurY(0);
        SetCurX(0);
        return;
    }
    if (Value < 0) return;
    int old = FTopLine;
    if (Value + visible < count) {
        FTopLine = Value;
    } else if (FoldingActive()) {
        // The last rows fill the view exactly: with 100 display rows and 40 visible, the top is
        // row 60.
        FTopLine = std::max(LineFromDisplayRow(DisplayRowFromLine(count - 1) - visible + 1), 0);
    } else {
        FTopLine = std::max(count - visible / 2, 0);
    }
    sbVert->SetPosition(FoldingActive() ? DisplayRowFromLine(FTopLine) : FTopLine);
    Invalidate();
    if (FCaretVisible) UpdateCaret(true);
    if (FTopLine != old && OnTopLeftChanged) OnTopLeftChanged(this);
}

void TQuillCustomMemo::SetLeftCol(int Value)
{
    if (Value == FLeftCol || Value < 0) return;
    FLeftCol = Value;
    sbHorz->SetPosition(Value);
    Invalidate();
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TQuillCustomMemo::ScrollByDelta(TScrollBar* Bar, int Delta)
{
    auto placeCaret = [this] {
        // A caret column scrolled off to the left would be drawn over the gutter, so the caret is
        // hidden until the column is back.
        if (FCurX >= FLeftCol) UpdateCaret(true);
        else UpdateCaret(false);
    };
    if (Bar == sbHorz) {
        int value = std::clamp(FLeftCol + Delta, 0, std::max(sbHorz->Max(), 0));
        if (value != FLeftCol) {
            FLeftCol = value;
            Invalidate();
            placeCaret();
        }
        return;
    }
    int old = FTopLine;
    int value;
    if (FoldingActive()) {
        int row = DisplayRowFromLine(FTopLine) + Delta;
        // With folding, the bar's limit and the step are both in display rows, so the sum is
        // capped before it becomes a line. The lower limit of 0 is applied below for both cases.
        value = LineFromDisplayRow(std::min(row, std::max(sbVert->Max(), 0)));
    } else {
        value = std::min(FTopLine + Delta, sbVert->Max());
    }
    value = std::max(value, 0);
    if (value != old) {
        FTopLine = value;
        // Cached styles are dropped for the lines between the old and the new top, with the upper
        // end held to the last line.
        memo::ClearStyleCacheRange(*FLines, std::min(old, value), std::min(std::max(old, value), FLines->Count() - 1));
        Invalidate();
        placeCaret();
    }
}

void TQuillCustomMemo::VertScrollChanged(TObject*)
{
    if (!sbVert->Visible()) return;
    int pos = sbVert->Position();
    // The position is held to the last full page: with a maximum of 99 and a page of 40, that is
    // 60.
    if (sbVert->PageSize() > 0) pos = std::min(pos, sbVert->Max() - sbVert->PageSize() + 1);
    int line = FoldingActive() ? LineFromDisplayRow(pos) : pos;
    if (line == FTopLine) return;
    FTopLine = std::max(line, 0);
    Invalidate();
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TQuillCustomMemo::HorzScrollChanged(TObject*)
{
    if (!sbHorz->Visible()) return;
    int pos = sbHorz->Position();
    // RefreshScrollBars sets the page one larger than the visible columns, hence the 2 here: a
    // range of 120 with 80 visible has a page of 81 and allows positions up to 41.
    if (sbHorz->PageSize() > 0) pos = std::min(pos, sbHorz->Max() - sbHorz->PageSize() + 2);
    if (pos == FLeftCol) return;
    FLeftCol = std::max(pos, 0);
    Invalidate();
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TQuillCustomMemo::HandleScrollBarScroll(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)
{
    if (!Focused() && CanFocus()) SetFocus();
    auto* bar = static_cast<TScrollBar*>(Sender);
    if (bar == sbVert) {
        // ScrollPos is a reference, so the view's worth of lines added or taken off here also
        // reaches the caller.
        if (ScrollCode == scPageUp) ScrollPos -= VisibleLineCount();
        if (ScrollCode == scPageDown) ScrollPos += VisibleLineCount();
        if (FScrollHint && ScrollCode == scEndScroll) FScrollHintWindow->ReleaseHandle();
        if (FScrollHint && ScrollCode == scTrack) {
            std::string text = "Row : " + std::to_string(ScrollPos + 1);
            // The handler may replace the text, so it runs before the hint's size is measured.
            if (OnScrollHint) OnScrollHint(this, ScrollPos + 1, text);
            TRect r = FScrollHintWindow->CalcHintRect(100, text);
            TPoint at = Mouse->CursorPos();
            r = {r.Left + at.X + 10, r.Top + at.Y, r.Right + at.X + 10, r.Bottom + at.Y};
            FScrollHintWindow->SetCaption(text);
            FScrollHintWindow->SetColor(clInfoBk);
            FScrollHintWindow->ActivateHint(r, text);
        }
    }
    // ScrollByDelta wants a step, not a place, so the bar's present position is subtracted.
    ScrollByDelta(bar, ScrollPos - bar->Position());
    Invalidate();
}

// This is a flag, not a count: after nested calls the first EndUpdate already turns refreshing on
// again.
void TQuillCustomMemo::BeginUpdate() { FLetRefresh = false; }

void TQuillCustomMemo::EndUpdate()
{
    // The flag must be on before the bars are refreshed, or RefreshScrollBars would return without
    // doing it.
    FLetRefresh = true;
    UpdateMaxLength();
    RefreshScrollBars(false);
}

void TQuillCustomMemo::ApplyBorderToGutter()
{
    if (FBorderStyle == bsSingle) {
        // The gutter moves in by the border's thickness, 2 pixels for 3D and 1 for flat. Its right
        // edge then meets the start of the margin in TextAreaRect: a 3D gutter of 30 ends at 32.
        FGutter->SetLeft(FCtl3D ? 2 : 1);
        FGutter->SetTop(FCtl3D ? 2 : 1);
        FGutter->SetWidth(FGutter->GutterWidth());
    } else {
        FGutter->SetLeft(0);
        FGutter->SetTop(0);
        FGutter->SetWidth(FGutter->GutterWidth() + 2);
    }
}

void TQuillCustomMemo::SetBorderStyle(TBorderStyle Value)
{
    FBorderStyle = Value;
    ApplyBorderToGutter();
    Invalidate();
}

void TQuillCustomMemo::SetCtl3D(bool Value)
{
    FCtl3D = Value;
    ApplyBorderToGutter();
    Invalidate();
}

void TQuillCustomMemo::SetBorderColor(TColor Value)
{
    FBorderColor = Value;
    Invalidate();
}

void TQuillCustomMemo::SetColorIndex(int Index, TColor Value)
{
    // Any index other than 0 and 1 means FSelBkColor.
    TColor& field = Index == 0 ? FBkColor : Index == 1 ? FSelColor : FSelBkColor;
    if (field == Value) return;
    field = Value;
    Invalidate();
}

void TQuillCustomMemo::SetBandColor(TColor Value)
{
    if (FBandColor == Value) return;
    FBandColor = Value;
    Invalidate();
}

void TQuillCustomMemo::DrawMemoFrame(TCanvas& Canvas, TRect R, int Scheme)
{
    // Each row is a scheme, with its colours in drawing order: outer left and top, inner left and
    // top, inner right and bottom, outer right and bottom. Schemes 2 and 3 are single lines, so
    // their inner entries are clNone and never drawn.
    static constexpr TColor pens[4][4] = {{RGB(208, 208, 208), RGB(255, 255, 255), RGB(128, 128, 128), RGB(0, 0, 0)},
                                          {RGB(128, 128, 128), RGB(0, 0, 0), RGB(208, 208, 208), RGB(255, 255, 255)},
                                          {RGB(255, 255, 255), clNone, clNone, RGB(128, 128, 128)},
                                          {RGB(128, 128, 128), clNone, clNone, RGB(255, 255, 255)}};
    const TColor* p = pens[std::clamp(Scheme, 0, 3)];
    auto path = [&](TColor color, std::initializer_list<TPoint> points) {
        Canvas.Pen()->SetColor(color);
        auto it = points.begin();
        Canvas.MoveTo(it->X, it->Y);
        for (++it; it != points.end(); ++it) Canvas.LineTo(it->X, it->Y);
    };
    path(p[0], {{R.Left, R.Bottom - 1}, {R.Left, R.Top}, {R.Right, R.Top}});
    if (Scheme <= 1) {
        path(p[1], {{R.Left + 1, R.Bottom}, {R.Left + 1, R.Top + 1}, {R.Right, R.Top + 1}});
        path(p[2], {{R.Left + 1, R.Bottom - 2}, {R.Right - 2, R.Bottom - 2}, {R.Right - 2, R.Top + 1}});
    }
    path(p[3], {{R.Left, R.Bottom - 1}, {R.Right - 1, R.Bottom - 1}, {R.Right - 1, R.Top}});
}

void TQuillCustomMemo::DrawGutterGradient(TCanvas& Canvas, TColor Color1, TColor Color2, bool Horizontal, TRect R,
                                          int Steps)
{
    Steps = std::max(Steps, 1);
    TColor c1 = ColorToRGB(Color1), c2 = ColorToRGB(Color2);
    auto part = [](TColor c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    // The band size stays a fraction, so rounding errors do not add up. Ten pixels in 4 steps give
    // 2.5, with starts at 0, 3, 5 and 8. Each band is 3 wide, so no gap appears, and the next band
    // covers the overlap. Colours stop one step short of Color2: a channel from 0 to 100 takes 0,
    // 25, 50 and 75.
    double size = static_cast<double>(Horizontal ? R.Right - R.Left : R.Bottom - R.Top) / Steps;
    for (int i = 0; i < Steps; ++i) {
        int rgb[3];
        for (int k = 0; k < 3; ++k)
            rgb[k] = part(c1, 8 * k) + static_cast<int>(std::lround(i * (part(c2, 8 * k) - part(c1, 8 * k)) / double(Steps)));
        TColor color = RGB(rgb[0], rgb[1], rgb[2]);
        Canvas.Pen()->SetColor(color);
        Canvas.Brush()->SetColor(color);
        int from = static_cast<int>(std::lround(i * size));
        if (Horizontal) {
            int x = R.Left + from;
            Canvas.FillRect({x, R.Top, std::min(R.Right, x + static_cast<int>(size) + 1), R.Bottom});
        } else {
            int y = R.Top + from;
            Canvas.FillRect({R.Left, y, R.Right, std::min(R.Bottom, y + static_cast<int>(size) + 1)});
        }
    }
}

void TQuillCustomMemo::DrawErrorWave(TCanvas& Canvas, TRect R)
{
    Canvas.Pen()->SetColor(clRed);
    Canvas.Pen()->SetWidth(1);
    // The start is moved to an even x and the phase follows from x itself, not from R.Left, so
    // waves of neighbouring stretches join. At x = 4 the line is at its low point, Bottom + 1, and
    // at x = 6 at its high point, Bottom - 1, wherever it began.
    int x = R.Left - R.Left % 2;
    int phase = x % 4 == 0 ? 2 : 0;
    Canvas.MoveTo(x, R.Bottom + phase - 1);
    while (x < R.Right) {
        phase = 2 - phase;
        Canvas.LineTo(x + 2, R.Bottom + phase - 1);
        x += 2;
    }
}
