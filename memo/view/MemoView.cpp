// The memo's view: painting, the visible range, scrolling, scroll bars, geometry, caret and focus.
#include "memo/view/MemoView.h"

#include "memo/MemoFolding.h"
#include "memo/MemoGutter.h"
#include "memo/MemoLineAttributes.h"
#include "memo/document/MemoDocument.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/TextOutput.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Caret.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/ScrollBars.h"

#include <cmath>

// The line bitmap exists from the start because ApplyFont measures characters on its canvas before
// a paint has given the bitmap a size.
memo::TMemoView::TMemoView(TViewOwner& Owner) : FOwner(Owner), FLineBitmap(std::make_unique<TBitmap>()) {}

memo::TMemoView::~TMemoView() = default;

// Tells that folding is switched on, not that the text has folds. The 16-pixel folding column also
// needs at least one folding node, so callers that lay out or paint the column ask for the node
// count as well.
bool memo::TMemoView::FoldingActive() const { return Parts().CodeFolding.Enabled(); }

void memo::TMemoView::FontChanged() { ApplyFont(); }

// Every character takes the cell of "W"; a proportional font is replaced by
// a fixed one. The guard stops the replacement from running the handler
// again without end.
void memo::TMemoView::ApplyFont()
{
    if (FApplyingFont) return;
    FApplyingFont = true;
    auto done = rtl::ScopeExit([&] { FApplyingFont = false; });
    TCanvas& canvas = *FLineBitmap->Canvas();
    canvas.SetFont(&Parts().Font);
    if (canvas.TextWidth("W") != canvas.TextWidth("i")) {
        Parts().Font.SetName("FixedSys");
        canvas.SetFont(&Parts().Font);
    }
    // The control's own font, which its canvas takes at every paint, is the memo font too.
    FOwner.SetControlFont(Parts().Font);
    Parts().Control.Canvas()->SetFont(&Parts().Font);
    // The cell is measured without bold or other styles, whatever style the memo's font carries,
    // so columns keep one width.
    canvas.Font()->SetStyle({});
    FCellSize.W = canvas.TextWidth("W");
    canvas.Font()->SetStyle({fsBold});
    // Remembers that bold characters of this font are not as wide as the cell, so bold text cannot
    // be trusted to fall into the columns by itself.
    FNoRealFixedWidth = canvas.TextWidth("W") != FCellSize.W;
    // One pixel more than the text's height keeps neighbouring rows apart. The underscore is
    // measured along with the W to bring in a character that lies low in the row.
    FCellSize.H = canvas.TextHeight("W_") + 1;
    // Undoes the bold set for measuring: the bitmap's canvas goes back to the memo's own font and
    // style.
    canvas.SetFont(&Parts().Font);
    // Widths and layouts measured in the old font would misplace text in the new one, so they go
    // before anything below asks for positions again. The long lines keep their entries and lose
    // just the pieces laid out.
    FAdvances.clear();
    FClusterAdvances.clear();
    FBidiLayouts.clear();
    for (TLongLine& line : FLongLines) line.Pieces.clear();
    // The system caret has a fixed size once created, so a new cell height needs a new caret.
    // CreateCaret leaves it hidden, hence the ShowCaret after it; the owner's shown flag stays
    // true throughout.
    if (FOwner.CaretShown()) {
        HideCaret(Parts().Control.Handle());
        DestroyCaret();
        CreateCaret(Parts().Control.Handle(), 2, FCellSize.H - 2);
        ShowCaret(Parts().Control.Handle());
    }
    // The rows and columns that fit have changed with the cell, so the bars are placed before the
    // repaint is asked for.
    RefreshScrollBars(false);
    Parts().Control.Invalidate();
}

void memo::TMemoView::SetFont(const TFont& Value)
{
    Parts().Font.Assign(&Value);
    ApplyFont();
}

// Works out the text's rectangle afresh at each call from the gutter, margin, scroll bars, border
// and folds. With a visible gutter 30 wide, margin 4, a 3D border and no folds the text starts at
// 36. Since a visible bar takes room here, showing or hiding one changes what VisibleRange
// reports, which is why RefreshScrollBars may need several passes.
TRect memo::TMemoView::TextAreaRect() const
{
    const TViewSettings settings = FOwner.Settings();
    TRect r;
    r.Left = (Parts().Gutter.Visible() && Parts().Gutter.GutterWidth() > 2 ? Parts().Gutter.GutterWidth() + 2 : 2) + settings.Margin;
    r.Top = 2;
    r.Right = Parts().Control.Width() - 2;
    // A bar takes room when the settings allow it and it is visible at this moment; a bar allowed
    // but hidden leaves the text its full width.
    if ((settings.ScrollBars == ssVertical || settings.ScrollBars == ssBoth) && Parts().VertBar.Visible()) r.Right -= Parts().VertBar.Width();
    r.Bottom = Parts().Control.Height() - 2;
    if ((settings.ScrollBars == ssHorizontal || settings.ScrollBars == ssBoth) && Parts().HorzBar.Visible()) r.Bottom -= Parts().HorzBar.Height();
    // The insets of 2 above are those of the 3D frame. A flat border is one pixel thinner and no
    // border gives both pixels back, so without one the top is 2 - 2 = 0.
    int grow = settings.BorderStyle == bsNone ? 2 : !settings.Ctl3D ? 1 : 0;
    r.Left -= grow;
    r.Top -= grow;
    r.Right += grow;
    r.Bottom += grow;
    // Comes last, so the folding column lies between the margin and the text.
    // TextGeometryAsMeasured takes the column back as the 16 pixels left of this edge; the two
    // numbers must change together.
    if (FoldingActive() && Parts().Document.FoldingNodeCount() > 0) r.Left += 16;
    return r;
}

// Measures the font first if that has not happened, which the const variant below cannot do: there
// the cell is still 0 by 0 until ApplyFont has run.
memo::TTextGeometry memo::TMemoView::TextGeometry()
{
    if (FCellSize.H == 0) ApplyFont();
    return TextGeometryAsMeasured();
}

memo::TTextGeometry memo::TMemoView::TextGeometryAsMeasured() const
{
    TTextGeometry geometry;
    geometry.Area = TextAreaRect();
    geometry.Cell = FCellSize;
    const bool folds = FoldingActive() && Parts().Document.FoldingNodeCount() > 0;
    if (folds) geometry.FoldingColumn = {geometry.Area.Left - 16, geometry.Area.Top, geometry.Area.Left, geometry.Area.Bottom};
    // With folds the strip runs up to the text and so takes in the folding column; without them it
    // ends at the gutter's right edge, or is 0 wide with no gutter.
    geometry.ClickStrip = folds ? geometry.Area.Left : Parts().Gutter.Visible() ? Parts().Gutter.FullRect().Right : 0;
    return geometry;
}

int memo::TMemoView::TextClickX(int X) const { return TextGeometryAsMeasured().ClickX(X); }

TRect memo::TMemoView::FoldingColumnRect() const { return TextGeometryAsMeasured().FoldingColumn; }

// Row counts from the top of the view, not from the start of the text. The folding column and
// click strip are left unset, as a cell's place does not depend on them.
TRect memo::TMemoView::CharCellRect(int Col, int Row) const
{
    TTextGeometry geometry;
    geometry.Area = TextAreaRect();
    geometry.Cell = FCellSize;
    return geometry.CellRect(Col, Row);
}

// VisibleIndex counts rows from the start of the text, and the top line's row is taken off. With
// cells 16 high and the area's top at 2, index 12 under top row 10 gives 2 + 2 * 16 = 34. A row
// scrolled off above gets a top above the area; the result is not clipped.
TRect memo::TMemoView::LineRowRect(int VisibleIndex) const
{
    TRect area = TextAreaRect();
    int row = VisibleIndex - Parts().Folds.DisplayRowFromLine(FOwner.TopLine());
    int top = area.Top + FCellSize.H * row;
    return {area.Left, top, area.Right, top + FCellSize.H};
}

// Asks for the repaint of one line's row, with Below more pixels under it for marks that reach
// past the cell. A line outside the text is ignored, and a folded text is addressed by display
// row.
void memo::TMemoView::InvalidateLineRow(int Line, int Below)
{
    if (Line < 0 || Line >= FOwner.Lines().Count()) return;
    TRect row = LineRowRect(FoldingActive() ? Parts().Folds.DisplayRowFromLine(Line) : Line);
    row.Bottom += Below;
    Parts().Control.InvalidateRect(&row, true);
}

TCellPos memo::TMemoView::PointToCell(int X, int Y) { return TextGeometry().CellAt(X, Y); }

void memo::TMemoView::MouseToCursor(int X, int Y, int& CursorX, int& CursorY)
{
    TCellPos cell = PointToCell(X, Y);
    CursorX = cell.X;
    CursorY = cell.Y;
}

TFullPos memo::TMemoView::CharFromPos(int X, int Y)
{
    if (FCellSize.H == 0) ApplyFont();
    // Without a measured cell the divisions below would divide by zero.
    if (FCellSize.W == 0 || FCellSize.H == 0) return {1, 1};
    TRect area = TextAreaRect();
    int row = (Y - area.Top) / FCellSize.H;
    int line = FoldingActive() ? Parts().Folds.LineFromDisplayRow(Parts().Folds.DisplayRowFromLine(FOwner.TopLine()) + row) : FOwner.TopLine() + row;
    return {line, (X - area.Left) / FCellSize.W + FOwner.LeftCol()};
}

// Row counts from the top of the view. A row below the text gives the last line, and an empty text
// gives 0, so callers must still check that the line exists.
int memo::TMemoView::LineAtRow(int Row) const
{
    int line = FoldingActive() ? Parts().Folds.LineFromDisplayRow(Parts().Folds.DisplayRowFromLine(FOwner.TopLine()) + Row) : FOwner.TopLine() + Row;
    return std::clamp(line, 0, std::max(FOwner.Lines().Count() - 1, 0));
}

// Measures at the text area's last pixel. Index 0 and 1 give its cell within the view, used as the
// columns and rows that fit; 2 and 3 give the column and line just before the one under that
// pixel, scrolling included. In an area 80 pixels wide with cells of 8 and left column 20, the
// pixel falls in column 29 and index 2 gives 28.
int memo::TMemoView::VisibleRange(int Index)
{
    TRect area = TextAreaRect();
    if (Index <= 1) {
        TCellPos cell = PointToCell(area.Right - 1, area.Bottom - 1);
        return Index == 0 ? cell.X : cell.Y;
    }
    TFullPos pos = CharFromPos(area.Right - 1, area.Bottom - 1);
    return Index == 2 ? pos.Pos - 1 : pos.LineNo - 1;
}

int memo::TMemoView::CaretRoom(int LastCol) const
{
    // Whole columns kept right of the caret: none in a memo too narrow to spare them.
    return LastCol - FOwner.LeftCol() >= 12 ? 2 : 0;
}

// Moves the view, or in strict mode without the matching scroll bar the caret, until the caret is
// in sight. Sideways it compares cells, not character indexes, because wide characters shift the
// caret; vertically it compares lines.
void memo::TMemoView::ScrollCaretIntoView()
{
    const TViewSettings settings = FOwner.Settings();
    if (FCellSize.H == 0) return;
    bool moved = false;
    int lastCol = VisibleRange(2), lastLine = VisibleRange(3);
    // The cell the caret stands in: its column, unless wider characters come before it.
    const int cell = ColumnX(FOwner.CaretY(), FOwner.CaretX()) / std::max(FCellSize.W, 1);
    // Wide characters put the caret's cell beyond the line's length: the scroll range reaches it
    // before the view goes there, or the scroll bar would hold the view back mid-line.
    if (const int reach = cell + CaretRoom(lastCol) + 1; reach > FWidestCells && cell > FOwner.CaretX()) {
        FWidestCells = reach;
        FWidestGrew = true;
    }
    if (WrapFitsView()) {
        // A caret at a row's end keeps no room right of it: the next character goes on the
        // next row, not past the window's edge.
        moved = FOwner.LeftCol() != 0;
        FOwner.StoreLeftCol(0);
    } else if (cell < FOwner.LeftCol()) {
        // Stops two columns left of the caret, so that a little of the text before it shows too.
        FOwner.StoreLeftCol(std::max(cell - 2, 0));
        moved = true;
    } else if (cell > lastCol) {
        // Strict mode without a horizontal bar holds the view and pulls the caret back to the last
        // column in sight. Otherwise the view moves so that two columns remain right of the caret:
        // with left column 0, last column 78 and the caret in cell 85, the new left column is 85 -
        // 78 + 2 = 9.
        if (settings.ScrollMode == smStrict && settings.ScrollBars != ssHorizontal && settings.ScrollBars != ssBoth) FOwner.StoreCaret(std::max(lastCol, 0), FOwner.CaretY());
        else FOwner.StoreLeftCol(std::max(FOwner.LeftCol() + cell - lastCol + 2, 0));
        moved = true;
    } else if (const int room = CaretRoom(lastCol); cell > lastCol - room && settings.ScrollMode != smStrict) {
        // Typing toward the right edge scrolls on before the caret reaches it, so the caret
        // keeps a few columns of room, as it does when it comes from beyond the edge.
        FOwner.StoreLeftCol(std::max(FOwner.LeftCol() + cell - (lastCol - room) + 2, 0));
        moved = true;
    }
    if (FOwner.CaretY() < FOwner.TopLine()) {
        FOwner.StoreTopLine(std::max(FOwner.CaretY(), 0));
        moved = true;
    } else if (FOwner.CaretY() > lastLine) {
        // The vertical counterpart: with no vertical bar in strict mode, the caret is brought up
        // to the last line in sight and the view stays.
        if (settings.ScrollMode == smStrict && settings.ScrollBars != ssVertical && settings.ScrollBars != ssBoth) {
            FOwner.StoreCaret(FOwner.CaretX(), std::max(lastLine, 0));
        } else if (FoldingActive()) {
            // Counted in display rows, because folded lines between the two take no room. With the
            // top on row 10, lastLine on row 39 and the caret on row 42, the top moves three rows
            // to 13. A difference of 0 means both lines share a row, and the top stays.
            int diff = Parts().Folds.DisplayRowFromLine(FOwner.CaretY()) - Parts().Folds.DisplayRowFromLine(lastLine);
            if (diff > 0) FOwner.StoreTopLine(Parts().Folds.LineFromDisplayRow(Parts().Folds.DisplayRowFromLine(FOwner.TopLine()) + diff));
        } else {
            FOwner.StoreTopLine(FOwner.TopLine() + FOwner.CaretY() - lastLine);
        }
        moved = true;
    }
    if (moved) Parts().Control.Invalidate();
}

void memo::TMemoView::RefreshScrollBars(bool Repaint)
{
    // A bar shown or hidden changes the room the other bar measures, so the bars are placed again
    // while that changes one of them; but a few times at most: a room that holds a row or a column
    // only while the other bar is hidden would otherwise show and hide them for ever.
    constexpr int MostPlacings = 4;
    // The pass itself runs in the condition, so the body is empty: it is repeated while a pass has
    // changed a bar's visibility.
    for (int placing = 0; placing < MostPlacings && PlaceScrollBars(); ++placing) {
    }
    if (Repaint && FOwner.Refreshing() && FCellSize.H != 0) Parts().Control.Invalidate();
}

// Does one pass over both bars: range, page, position and visibility, from what fits at present.
// Returns true when a bar appeared or vanished, which tells RefreshScrollBars that the room has
// changed and the figures are stale.
bool memo::TMemoView::PlaceScrollBars()
{
    const TViewSettings settings = FOwner.Settings();
    bool vertAllowed = settings.ScrollBars == ssVertical || settings.ScrollBars == ssBoth;
    bool horzAllowed = settings.ScrollBars == ssHorizontal || settings.ScrollBars == ssBoth;
    // A bar the settings rule out is hidden even while refreshing is off or the font is
    // unmeasured; the rest of the pass waits for both.
    if (!vertAllowed) Parts().VertBar.SetVisible(false);
    if (!horzAllowed) Parts().HorzBar.SetVisible(false);
    if (!FOwner.Refreshing() || FCellSize.H == 0) return false;
    // Noted after the hiding above, so that hiding is not reported as a change of this pass.
    bool vertWas = Parts().VertBar.Visible(), horzWas = Parts().HorzBar.Visible();
    if (vertAllowed) {
        // With folding the bar counts display rows, and the last line's row plus one is their
        // number. VertScrollChanged turns a position back into a line by the same rule.
        int total = FoldingActive() ? Parts().Folds.DisplayRowFromLine(FOwner.Lines().Count() - 1) + 1 : FOwner.Lines().Count();
        int visible = VisibleRange(1);
        if (visible > 0 && visible < total) {
            // Positions run from 0, so 100 rows give a maximum of 99. With a page of 30 the last
            // useful position is 99 - 30 + 1 = 70, the limit VertScrollChanged applies.
            int max = total - 1;
            if (Parts().VertBar.Max() != max) Parts().VertBar.SetParams(std::min(Parts().VertBar.Position(), max), 0, max);
            Parts().VertBar.SetPageSize(visible);
            Parts().VertBar.SetPosition(FoldingActive() ? Parts().Folds.DisplayRowFromLine(FOwner.TopLine()) : FOwner.TopLine());
            Parts().VertBar.SetWidth(GetSystemMetrics(SM_CXVSCROLL));
            Parts().VertBar.SetVisible(true);
        } else {
            Parts().VertBar.SetPageSize(-1);
            // When everything fits, the view returns to the first line; otherwise a top line left
            // from a longer text would hide lines with no bar to bring them back.
            FOwner.StoreTopLine(0);
            Parts().VertBar.SetVisible(false);
        }
    }
    // Text cut at the window's edge has nothing to scroll sideways: a bar shown before the
    // wrap goes with its range.
    if (horzAllowed && settings.WordWrap == wwClientWidth && Parts().HorzBar.Visible()) {
        Parts().HorzBar.SetVisible(false);
        Parts().HorzBar.SetPageSize(-1);
        FOwner.StoreLeftCol(0);
    }
    if (horzAllowed && settings.WordWrap != wwClientWidth) {
        int visible = VisibleRange(0);
        // The caret's room right of it counts as text, so that room is never scrolled away.
        const int range = std::max(std::max(settings.MaxLength, FWidestCells), FOwner.CaretX() + CaretRoom(VisibleRange(2)) + 1);
        if (visible > 0 && visible < range) {
            if (Parts().HorzBar.Max() != range) {
                // The page shrinks to 1 before the range changes, so the page of the old range
                // does not stand against a smaller new one; the real page follows below.
                Parts().HorzBar.SetPageSize(1);
                Parts().HorzBar.SetParams(std::min(Parts().HorzBar.Position(), range), 0, range);
            }
            // One more than the columns that fit, since the maximum here is the range itself and
            // not the range less one. With range 100 and 80 columns fitting, the page is 81 and a
            // scroll bar's last position 100 - 81 + 1 = 20.
            Parts().HorzBar.SetPageSize(visible + 1);
            Parts().HorzBar.SetHeight(GetSystemMetrics(SM_CYHSCROLL));
            Parts().HorzBar.SetPosition(FOwner.LeftCol());
            Parts().HorzBar.SetVisible(true);
        } else {
            // A caret standing beyond the columns that fit keeps the bar as it is; the view goes
            // back to column 0 in both cases.
            if (FOwner.CaretX() < visible) {
                Parts().HorzBar.SetVisible(false);
                Parts().HorzBar.SetPageSize(-1);
            }
            FOwner.StoreLeftCol(0);
        }
    }
    return vertWas != Parts().VertBar.Visible() || horzWas != Parts().HorzBar.Visible();
}

void memo::TMemoView::UpdateGutterHeight() { Parts().Gutter.SetHeight(TextAreaRect().Height()); }

void memo::TMemoView::UpdateLayout()
{
    const TViewSettings settings = FOwner.Settings();
    // Nothing while the control is being created or loaded.
    if (Parts().Control.ComponentState().Contains(csLoading)) return;
    // Taken before the wrap runs, since it changes line numbers and with them what the top line
    // and caret refer to. The selection is kept as text offsets and put back below.
    int selStart = FOwner.SelStart(), selLength = FOwner.SelLength(), top = FOwner.TopLine();
    // A re-wrap moves the rows: the view keeps the line it shows at its top, from its first row.
    const int topLogical = LogicalLineIndex(top);
    // Text offsets hold across a re-wrap: no line break lies between a line and its continuation.
    UpdateWrap();
    // Comes before the caret is scrolled into view, because a bar that appears changes the last
    // column and line in sight. Text wrapped to the window has its bars placed once the top line
    // is set.
    if (settings.WordWrap != wwClientWidth) RefreshScrollBars(false);
    UpdateGutterHeight();
    // The start goes first, as the length is counted from it.
    FOwner.SetSelStart(selStart);
    FOwner.SetSelLength(selLength);
    ScrollCaretIntoView();
    if (settings.WordWrap != wwNone) {
        // Replaces the top line ScrollCaretIntoView may have chosen, so a new layout does not move
        // the view up or down to the caret. The line index is held to the text, which may have
        // fewer rows than before, and is 0 when it is empty.
        FOwner.StoreTopLine(std::min(LogicalLineStart(topLogical), std::max(FOwner.Lines().Count() - 1, 0)));
        RefreshScrollBars(false);
    } else {
        FOwner.StoreTopLine(top);
    }
    // The text may start elsewhere now (a gutter that grew or shrank with the line count).
    if (FOwner.CaretShown()) UpdateCaret(true);
    Parts().Control.Invalidate();
}

// Sizes the bitmap to one text row, as wide as the text area. Paint calls it before the lines are
// drawn; the lower limits keep a window too small for text from giving a negative width or a
// height of 0.
void memo::TMemoView::PrepareLineBitmap()
{
    FLineBitmap->SetSize(std::max(TextAreaRect().Width(), 0), std::max(FCellSize.H, 1));
    FLineBitmap->Canvas()->SetFont(&Parts().Font);
    FLineBitmap->SetHandleType(bmDDB);
}

void memo::TMemoView::PaintGutter()
{
    if (Parts().Gutter.GutterWidth() <= 1 || !Parts().Gutter.Visible()) return;
    Parts().Gutter.SetHeight(TextAreaRect().Height());
    const TGutterSnapshot snapshot = GutterSnapshot();
    // The snapshot lives on this call's stack, and the member points to it just while the gutter
    // paints. The scope guard clears the pointer however the painting ends, so it cannot outlast
    // the snapshot.
    FGutterPainting = &snapshot;
    auto done = rtl::ScopeExit([&] { FGutterPainting = nullptr; });
    Parts().Gutter.PaintTo(*Parts().Control.Canvas(), snapshot);
}

// Runs after the lines, so the margin strip covers whatever a line drew to the left of its area.
// The scroll bars get a border one pixel wide in the bar colour.
void memo::TMemoView::PaintMarginAndCorners()
{
    const TViewSettings settings = FOwner.Settings();
    TRect area = TextAreaRect();
    TCanvas& c = *Parts().Control.Canvas();
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(settings.BkColor);
    c.FillRect({area.Left - settings.Margin, area.Top, area.Left, area.Bottom});
    c.Brush()->SetColor(clScrollBar);
    if ((settings.ScrollBars == ssHorizontal || settings.ScrollBars == ssBoth) && settings.WordWrap == wwNone && Parts().HorzBar.Visible()) {
        TRect r = Parts().HorzBar.BoundsRect();
        c.FillRect({r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1});
    }
    if ((settings.ScrollBars == ssVertical || settings.ScrollBars == ssBoth) && Parts().VertBar.Visible()) {
        TRect r = Parts().VertBar.BoundsRect();
        c.FillRect({r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1});
    }
}

// Paints one row of the folding column and the line's text beside it. Line comes in as the row's
// line and, for a collapsed node, goes out as the last line the row stands for. OpenRegions
// carries from row to row how many expanded nodes are still open, and Style the state in which the
// next line starts, so rows must be painted from the top down.
void memo::TMemoView::PaintFoldingCell(const TPaintSnapshot& Snapshot, int Row, int& Line, int& OpenRegions, TStyle& Style)
{
    const TViewSettings settings = FOwner.Settings();
    TCanvas& c = *Parts().Control.Canvas();
    TRect column = FoldingColumnRect();
    TRect cell = CharCellRect(0, Row);
    int left = column.Left, top = cell.Top, bottom = cell.Bottom;
    // Centres the 9-pixel box in the row: a cell 17 high leaves 4 pixels above it.
    int off = (FCellSize.H - 9) / 2;
    c.Pen()->SetColor(Parts().CodeFolding.LineColor());
    c.Pen()->SetWidth(1);
    // The connecting line runs at left + 6, the middle of the box, which covers left + 2 to left +
    // 10.
    auto vline = [&](int y0, int y1) {
        c.MoveTo(left + 6, y0);
        c.LineTo(left + 6, y1);
    };
    auto box = [&](bool plus) {
        c.Brush()->SetColor(settings.BkColor);
        TBitmap& glyph = plus ? Parts().CodeFolding.ExpandGlyph() : Parts().CodeFolding.CollapsedGlyph();
        if (!glyph.Empty()) {
            // A glyph wider than the folding column is squeezed into the column at the box's
            // height; a smaller one is drawn at its own size.
            if (glyph.Width() > column.Width()) c.StretchDraw({left, top + off, column.Right, top + off + 9}, &glyph);
            else c.Draw(left + 2, top + off, &glyph);
            return;
        }
        // Rectangle and LineTo leave out the end coordinate, so this box is 9 pixels wide and the
        // bar in it runs from left + 4 to left + 8, with the same gap on both sides.
        c.Rectangle(left + 2, top + off, left + 11, top + off + 9);
        c.MoveTo(left + 4, top + off + 4);
        c.LineTo(left + 9, top + off + 4);
        if (plus) {
            c.MoveTo(left + 6, top + off + 2);
            c.LineTo(left + 6, top + off + 7);
        }
    };
    TLineProp* prop = FOwner.Lines().GetLineProp(Line);
    int displayRow = FOwner.TopLine() + Row;
    if (!prop) {
        // A line without folding properties can still lie inside an expanded node, and the open
        // count is what says so.
        if (OpenRegions > 0) vline(top, bottom);
        PaintLine(Snapshot, c, Line, displayRow, {}, plScreen, Style, {});
        return;
    }
    bool collapsed = prop->HasChildren() && !prop->Expanded();
    // A collapsed node whose hidden lines reach the end of the text has nothing below to connect
    // to, so the line stops at its box; otherwise it runs through the row.
    if (prop->HasParent()) vline(top, collapsed && Parts().Folds.RowEndLine(Line) == FOwner.Lines().Count() - 1 ? top + off : bottom);
    if (prop->LastChild()) {
        c.MoveTo(left + 6, bottom);
        c.LineTo(left + 10, bottom);
        // One line can close several nested nodes at once, so the count drops by as many as end
        // here.
        OpenRegions -= prop->LastChildOfParents();
    }
    if (prop->HasChildren() && !collapsed) {
        // The line down to the children starts at the box, or at the row's top when this node is
        // itself a child. It is drawn before the box, which then covers the crossing.
        vline(prop->HasParent() ? top : top + off, bottom);
        box(false);
        ++OpenRegions;
        PaintLine(Snapshot, c, Line, displayRow, {}, plScreen, Style, {});
    } else if (collapsed) {
        box(true);
        PaintLine(Snapshot, c, Line, displayRow, {}, plScreen, Style, {});
        // Done after PaintLine, which still needs the node's own line. The loop in Paint adds one,
        // and so goes on with the first line after the hidden ones.
        Line = Parts().Folds.RowEndLine(Line);
    } else {
        PaintLine(Snapshot, c, Line, displayRow, {}, plScreen, Style, {});
    }
}

// Paints the control in layers: background, gutter, lines, margin and corners, right margin line,
// border, drop mark and caret. What may change the text area's size, the bars and the gutter's
// width, is settled first, since the area is read once and used to the end.
void memo::TMemoView::Paint()
{
    const TViewSettings settings = FOwner.Settings();
    // Between the start and end of an update the lines may be half changed, so nothing is drawn
    // from them.
    if (FOwner.Lines().UpdateCount() > 0) return;
    if (FCellSize.H == 0) ApplyFont();
    // The longest line was measured for a certain number of lines; when the count differs, it is
    // measured again and the horizontal range follows.
    if (settings.MaxLengthCount != FOwner.Lines().Count()) {
        FOwner.UpdateMaxLength();
        RefreshScrollBars(false);
    }
    // More digits in the line numbers can widen the gutter and push the text right, so this comes
    // before the bitmap and the area are sized.
    FitGutterToLineNumbers();
    TCanvas& c = *Parts().Control.Canvas();
    c.SetFont(&Parts().Font);
    PrepareLineBitmap();
    TRect area = TextAreaRect();
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(settings.BkColor);
    c.Pen()->SetColor(settings.BkColor);
    // The whole client first: the control draws every pixel it owns.
    c.FillRect(Parts().Control.ClientRect());
    PaintGutter();
    // The gutter has painted on the same canvas, so the memo's font is selected again for the
    // text.
    c.SetFont(&Parts().Font);
    TStyle style;
    int visible = VisibleRange(1);
    bool ranOut = false;
    int row = 0;
    int openRegions = 0;
    {
        const TPaintSnapshot snapshot = Snapshot(plScreen);
        // The lines' start states the painting notes are no change of the text: refreshing is
        // off meanwhile, or each paint would ask for the next one.
        const bool saved = FOwner.Refreshing();
        FOwner.StoreRefreshing(false);
        auto restore = rtl::ScopeExit([&] { FOwner.StoreRefreshing(saved); });
        // Edits below the top line leave its start state as it was.
        if (FOwner.TopLine() == FbackupTopLine && (FStyleDirtyFrom < 0 || FStyleDirtyFrom > FOwner.TopLine())) {
            style = FBackupTopStyle;
        } else {
            // The top line's start state is worked out and kept, so that later paints with the
            // same top line and no edit at or above it can skip this.
            GetLineStartStyle(FOwner.TopLine(), style);
            FBackupTopStyle = style;
            FbackupTopLine = FOwner.TopLine();
        }
        for (int i = FOwner.TopLine(), j = FOwner.TopLine(); i <= FOwner.TopLine() + visible; ++i, ++j, ++row) {
            if (i >= FOwner.Lines().Count() || (FoldingActive() && j >= FOwner.Lines().Count())) {
                ranOut = true;
                break;
            }
            if (snapshot.FoldingActive && Parts().Document.FoldingNodeCount() > 0) PaintFoldingCell(snapshot, row, j, openRegions, style);
            else PaintLine(snapshot, c, i, -1, area, plScreen, style, {});
        }
    }
    // A line turned out wider than the known range while it was painted. The bars wait until here
    // because PlaceScrollBars does nothing while refreshing is off, as it is inside the block
    // above.
    if (FWidestGrew) {
        FWidestGrew = false;
        RefreshScrollBars(false);
    }
    if (ranOut) {
        c.Brush()->SetColor(settings.BkColor);
        // After the loop, row is the first one without a line, so the fill starts right under the
        // text; an empty memo is filled from the area's top.
        int top = FOwner.Lines().Count() == 0 ? area.Top : CharCellRect(0, row).Top;
        c.FillRect({area.Left, top, area.Right, area.Bottom});
    }
    PaintMarginAndCorners();
    if (settings.RightMargin > 0 && settings.ShowRightMargin) {
        // The column's distance from the view's left column, in character widths: a margin of 80
        // with left column 10 and characters 8 wide stands 560 pixels right of the area's left
        // edge. Scrolled out of the area, it is not drawn.
        int x = area.Left + c.TextWidth("w") * (settings.RightMargin - FOwner.LeftCol());
        if (x >= area.Left && x < area.Right) {
            c.Pen()->SetColor(settings.RightMarginColor);
            c.Pen()->SetWidth(2);
            c.MoveTo(x, area.Top);
            c.LineTo(x, area.Bottom);
            // The border below uses the same pen and needs its width of 1.
            c.Pen()->SetWidth(1);
        }
        c.Pen()->SetColor(clGray);
    }
    if (settings.BorderStyle != bsNone) {
        if (settings.Ctl3D) {
            // The rectangle starts at -10, so the frame's left and top strokes fall outside the
            // window and the right and bottom ones show.
            DrawMemoFrame(c, {-10, -10, Parts().Control.Width(), Parts().Control.Height()}, 1);
        } else {
            c.Pen()->SetColor(settings.BorderColor);
            // LineTo leaves out its end point, so the path goes once round and the last stroke
            // ends beside the left edge already drawn.
            c.MoveTo(0, Parts().Control.Height());
            c.LineTo(0, 0);
            c.LineTo(Parts().Control.Width() - 1, 0);
            c.LineTo(Parts().Control.Width() - 1, Parts().Control.Height() - 1);
            c.LineTo(0, Parts().Control.Height() - 1);
        }
    }
    // Comes after the text and border, so the mark lies on top of them.
    FOwner.PaintDropMark(c);
    // The window layer blinks the caret by asking for its cell again; it shows only over the text.
    if (auto caret = ui::CaretState(); caret && caret->Bounds.Left >= area.Left && caret->Bounds.Right <= area.Right)
        ui::PaintCaret(Parts().Control.Handle(), c);
}

// Hides the caret, or moves it to the caret's cell and shows it. The owner's shown flag mirrors
// the system's state.
void memo::TMemoView::UpdateCaret(bool Show)
{
    const TViewSettings settings = FOwner.Settings();
    if (!Show) {
        if (FOwner.CaretShown()) HideCaret(Parts().Control.Handle());
        FOwner.StoreCaretShown(false);
        return;
    }
    if (!Parts().Control.Focused() || settings.HiddenCaret) return;
    int row = FoldingActive() ? Parts().Folds.DisplayRowFromLine(FOwner.CaretY()) - Parts().Folds.DisplayRowFromLine(FOwner.TopLine()) : FOwner.CaretY() - FOwner.TopLine();
    TRect cell = CharCellRect(0, row);
    // ColumnX is measured in pixels from the line's start, so wide characters before the caret
    // count in full; the columns scrolled away are taken off in plain cells.
    cell.Left += ColumnX(FOwner.CaretY(), FOwner.CaretX()) - FOwner.LeftCol() * FCellSize.W;
    unsigned x = static_cast<unsigned>(cell.Left), y = static_cast<unsigned>(cell.Top + 1);
    // The caret is moved when its place has changed. FocusGained sets the remembered place to
    // 0xFFFF, so a newly created caret gets positioned even if its cell is the old one.
    if (x != FCaretX || y != FCaretY) SetCaretPos(cell.Left, cell.Top + 1);
    FCaretX = x;
    FCaretY = y;
    // The system counts HideCaret calls, so showing and hiding go by the flag to keep the calls
    // paired.
    if (!FOwner.CaretShown()) ShowCaret(Parts().Control.Handle());
    FOwner.StoreCaretShown(true);
}

// Creates the caret anew, as FocusLost destroys it: the system has one caret, which belongs to the
// window with the focus. It starts hidden, which is why the shown flag is cleared before
// UpdateCaret runs.
void memo::TMemoView::FocusGained()
{
    const TViewSettings settings = FOwner.Settings();
    if (FCellSize.H == 0) ApplyFont();
    CreateCaret(Parts().Control.Handle(), 2, FCellSize.H - 2);
    FCaretX = FCaretY = 0xFFFF;
    FOwner.StoreCaretShown(false);
    UpdateCaret(true);
    RestartCaretBlink();
    if (!settings.HiddenCaret) UpdateCaret(true);
    Parts().Control.Invalidate();
}

// Writing the blink time back restarts the blink, so the caret shows at once;
// the time read is kept to be written back after the key and at leaving.
void memo::TMemoView::RestartCaretBlink()
{
    FCaretTime = GetCaretBlinkTime();
    SetCaretBlinkTime(FCaretTime);
    FletgetCaretTime = true;
}

void memo::TMemoView::KeyReleased()
{
    const TViewSettings settings = FOwner.Settings();
    // The blink restarts from the saved time, so the caret shows at once after a key.
    if (FletgetCaretTime) SetCaretBlinkTime(FCaretTime);
    if (Parts().Control.Focused() && !settings.HiddenCaret) UpdateCaret(true);
}

void memo::TMemoView::FocusLost()
{
    if (FletgetCaretTime) SetCaretBlinkTime(FCaretTime);
    DestroyCaret();
    FOwner.StoreCaretShown(false);
}

// Sets the top line by request, held to the text, and tells the owner when it really changed. A
// negative value changes nothing.
void memo::TMemoView::SetTopLine(int Value)
{
    if (Value == FOwner.TopLine()) return;
    int count = FOwner.Lines().Count(), visible = VisibleRange(1);
    // A text shorter than the view has nowhere to scroll, so the caret goes to the start instead.
    if (count < visible) {
        FOwner.SetCurY(0);
        FOwner.SetCurX(0);
        return;
    }
    if (Value < 0) return;
    int old = FOwner.TopLine();
    if (Value + visible < count) {
        FOwner.StoreTopLine(Value);
    } else if (FoldingActive()) {
        // Leaves the last display row at the foot of the view: with the last line on row 99 and 30
        // rows fitting, the top goes to row 70.
        FOwner.StoreTopLine(std::max(Parts().Folds.LineFromDisplayRow(Parts().Folds.DisplayRowFromLine(count - 1) - visible + 1), 0));
    } else {
        FOwner.StoreTopLine(std::max(count - visible / 2, 0));
    }
    Parts().VertBar.SetPosition(FoldingActive() ? Parts().Folds.DisplayRowFromLine(FOwner.TopLine()) : FOwner.TopLine());
    Parts().Control.Invalidate();
    if (FOwner.CaretShown()) UpdateCaret(true);
    if (FOwner.TopLine() != old) FOwner.TopLeftChanged();
}

// Moves the view sideways without touching the caret. There is no upper limit here; a caller that
// needs one applies it first, as ScrollByDelta does with the bar's maximum.
void memo::TMemoView::SetLeftCol(int Value)
{
    if (Value == FOwner.LeftCol() || Value < 0) return;
    FOwner.StoreLeftCol(Value);
    Parts().HorzBar.SetPosition(Value);
    Parts().Control.Invalidate();
    FOwner.TopLeftChanged();
}

void memo::TMemoView::ScrollByDelta(TScrollBar* Bar, int Delta)
{
    auto placeCaret = [this] {
        // A caret scrolled off to the left would be drawn over the gutter, so it is hidden until
        // it is in view again.
        if (FOwner.CaretX() >= FOwner.LeftCol()) UpdateCaret(true);
        else UpdateCaret(false);
    };
    if (Bar == &Parts().HorzBar) {
        int value = std::clamp(FOwner.LeftCol() + Delta, 0, std::max(Parts().HorzBar.Max(), 0));
        if (value != FOwner.LeftCol()) {
            FOwner.StoreLeftCol(value);
            Parts().Control.Invalidate();
            placeCaret();
        }
        return;
    }
    int old = FOwner.TopLine();
    int value;
    if (FoldingActive()) {
        int row = Parts().Folds.DisplayRowFromLine(FOwner.TopLine()) + Delta;
        // Delta counts display rows, so a step of one passes a collapsed node whole instead of
        // stopping at its hidden lines.
        value = Parts().Folds.LineFromDisplayRow(std::min(row, std::max(Parts().VertBar.Max(), 0)));
    } else {
        value = std::min(FOwner.TopLine() + Delta, Parts().VertBar.Max());
    }
    value = std::max(value, 0);
    if (value != old) {
        FOwner.StoreTopLine(value);
        // Drops the cached styles from the old top line through the new one, in either direction,
        // with the end held to the last line.
        memo::ClearStyleCacheRange(FOwner.Lines(), std::min(old, value), std::min(std::max(old, value), FOwner.Lines().Count() - 1));
        Parts().Control.Invalidate();
        placeCaret();
    }
}

// Follows the bar after it was moved, by dragging for instance. A hidden bar is ignored, since its
// position says nothing about the view.
void memo::TMemoView::VertScrollChanged()
{
    if (!Parts().VertBar.Visible()) return;
    int pos = Parts().VertBar.Position();
    // Stops where the last page begins: with maximum 99 and page 30 at position 70. A page of 0 or
    // less means that no page was set, and the position is taken as it is.
    if (Parts().VertBar.PageSize() > 0) pos = std::min(pos, Parts().VertBar.Max() - Parts().VertBar.PageSize() + 1);
    int line = FoldingActive() ? Parts().Folds.LineFromDisplayRow(pos) : pos;
    if (line == FOwner.TopLine()) return;
    FOwner.StoreTopLine(std::max(line, 0));
    Parts().Control.Invalidate();
    FOwner.TopLeftChanged();
}

void memo::TMemoView::HorzScrollChanged()
{
    if (!Parts().HorzBar.Visible()) return;
    int pos = Parts().HorzBar.Position();
    // The page here is the columns that fit plus one, so with range 100 and page 81 the limit is
    // 21, one column past the bar's own last position.
    if (Parts().HorzBar.PageSize() > 0) pos = std::min(pos, Parts().HorzBar.Max() - Parts().HorzBar.PageSize() + 2);
    if (pos == FOwner.LeftCol()) return;
    FOwner.StoreLeftCol(std::max(pos, 0));
    Parts().Control.Invalidate();
    FOwner.TopLeftChanged();
}

// Sets the gutter inside the border: 2 pixels in for a 3D frame, 1 for a flat one, 0 without a
// border. These are the insets TextAreaRect leaves at the top, so gutter and text start at the
// same height.
void memo::TMemoView::ApplyBorderToGutter()
{
    const TViewSettings settings = FOwner.Settings();
    if (settings.BorderStyle == bsSingle) {
        Parts().Gutter.SetLeft(settings.Ctl3D ? 2 : 1);
        Parts().Gutter.SetTop(settings.Ctl3D ? 2 : 1);
        Parts().Gutter.SetWidth(Parts().Gutter.GutterWidth());
    } else {
        Parts().Gutter.SetLeft(0);
        Parts().Gutter.SetTop(0);
        Parts().Gutter.SetWidth(Parts().Gutter.GutterWidth() + 2);
    }
}

// Draws a frame two pixels deep for schemes 0 and 1 and one pixel deep for 2 and 3. The four
// colours of a row are outer left and top, inner left and top, inner right and bottom, outer right
// and bottom; the clNone entries belong to strokes the one-pixel schemes skip.
void memo::TMemoView::DrawMemoFrame(TCanvas& Canvas, TRect R, int Scheme)
{
    static constexpr TColor pens[4][4] = {{RGB(208, 208, 208), RGB(255, 255, 255), RGB(128, 128, 128), RGB(0, 0, 0)},
                                          {RGB(128, 128, 128), RGB(0, 0, 0), RGB(208, 208, 208), RGB(255, 255, 255)},
                                          {RGB(255, 255, 255), clNone, clNone, RGB(128, 128, 128)},
                                          {RGB(128, 128, 128), clNone, clNone, RGB(255, 255, 255)}};
    // A scheme outside the table takes the nearest row, and the test below agrees: a negative one
    // draws two strokes a side, one above 3 a single stroke.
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

// Fills R with Steps bands of even colour going from Color1 toward Color2, from left to right or
// from top to bottom.
void memo::TMemoView::DrawGutterGradient(TCanvas& Canvas, TColor Color1, TColor Color2, bool Horizontal, TRect R, int Steps)
{
    Steps = std::max(Steps, 1);
    // System colours are turned into real RGB values first, as the channels are cut out of the
    // number below.
    TColor c1 = ColorToRGB(Color1), c2 = ColorToRGB(Color2);
    auto part = [](TColor c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    double size = static_cast<double>(Horizontal ? R.Right - R.Left : R.Bottom - R.Top) / Steps;
    for (int i = 0; i < Steps; ++i) {
        int rgb[3];
        // Each channel goes up in equal parts: from 0 to 200 in 10 steps, band 9 has 180. The last
        // band thus stays one step short of Color2.
        for (int k = 0; k < 3; ++k)
            rgb[k] = part(c1, 8 * k) + static_cast<int>(std::lround(i * (part(c2, 8 * k) - part(c1, 8 * k)) / double(Steps)));
        TColor color = RGB(rgb[0], rgb[1], rgb[2]);
        Canvas.Pen()->SetColor(color);
        Canvas.Brush()->SetColor(color);
        // Starts are rounded from the exact width so that errors do not add up. With 100 pixels in
        // 7 bands of 14.29, bands start at 0, 14 and 29; each is drawn 15 wide, so no gap opens
        // between them, and the overlap is painted over by the next.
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

// Draws a zigzag at the foot of R, two pixels across for each stroke, swinging between one pixel
// above and one below R.Bottom.
void memo::TMemoView::DrawErrorWave(TCanvas& Canvas, TRect R)
{
    Canvas.Pen()->SetColor(clRed);
    Canvas.Pen()->SetWidth(1);
    int x = R.Left - R.Left % 2;
    // The phase comes from the position and not from where the piece begins, so waves drawn for
    // neighbouring pieces join. From 5 with bottom 20 the wave starts at (4, 21) and goes to (6,
    // 19) and (8, 21); a piece starting at 6 also begins at height 19.
    int phase = x % 4 == 0 ? 2 : 0;
    Canvas.MoveTo(x, R.Bottom + phase - 1);
    while (x < R.Right) {
        phase = 2 - phase;
        Canvas.LineTo(x + 2, R.Bottom + phase - 1);
        x += 2;
    }
}
