// The memo's view: painting, the visible range, scrolling, scroll bars, geometry, caret and focus.
#include "memo/view/MemoView.h"

#include "memo/MemoLineAttributes.h"
#include "memo/controller/MemoPointer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/TextOutput.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Caret.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Timer.h"

#include <cmath>

memo::TMemoView::TMemoView(TQuillCustomMemo& Memo) : FMemo(Memo), FLineBitmap(std::make_unique<TBitmap>()) {}

memo::TMemoView::~TMemoView() = default;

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
    canvas.SetFont(FMemo.FFont.get());
    if (canvas.TextWidth("W") != canvas.TextWidth("i")) {
        FMemo.FFont->SetName("FixedSys");
        canvas.SetFont(FMemo.FFont.get());
    }
    // The control's own font, which its canvas takes at every paint, is the memo font too.
    FMemo.TControl::SetFont(*FMemo.FFont);
    FMemo.Canvas()->SetFont(FMemo.FFont.get());
    canvas.Font()->SetStyle({});
    FMemo.FCellSize.W = canvas.TextWidth("W");
    canvas.Font()->SetStyle({fsBold});
    FNoRealFixedWidth = canvas.TextWidth("W") != FMemo.FCellSize.W;
    FMemo.FCellSize.H = canvas.TextHeight("W_") + 1;
    canvas.SetFont(FMemo.FFont.get());
    FAdvances.clear();
    FClusterAdvances.clear();
    FBidiLayouts.clear();
    for (TLongLine& line : FLongLines) line.Pieces.clear();
    if (FMemo.FCaretVisible) {
        HideCaret(FMemo.Handle());
        DestroyCaret();
        CreateCaret(FMemo.Handle(), 2, FMemo.FCellSize.H - 2);
        ShowCaret(FMemo.Handle());
    }
    FMemo.RefreshScrollBars(false);
    FMemo.Invalidate();
}

void memo::TMemoView::SetFont(const TFont& Value)
{
    FMemo.FFont->Assign(&Value);
    ApplyFont();
}

TRect memo::TMemoView::TextAreaRect() const
{
    TRect r;
    r.Left = (FMemo.FGutter->Visible() && FMemo.FGutter->GutterWidth() > 2 ? FMemo.FGutter->GutterWidth() + 2 : 2) + FMemo.FMargin;
    r.Top = 2;
    r.Right = FMemo.Width() - 2;
    if ((FMemo.FScrollBars == ssVertical || FMemo.FScrollBars == ssBoth) && FMemo.sbVert->Visible()) r.Right -= FMemo.sbVert->Width();
    r.Bottom = FMemo.Height() - 2;
    if ((FMemo.FScrollBars == ssHorizontal || FMemo.FScrollBars == ssBoth) && FMemo.sbHorz->Visible()) r.Bottom -= FMemo.sbHorz->Height();
    int grow = FMemo.FBorderStyle == bsNone ? 2 : !FMemo.FCtl3D ? 1 : 0;
    r.Left -= grow;
    r.Top -= grow;
    r.Right += grow;
    r.Bottom += grow;
    if (FMemo.FoldingActive() && FMemo.FDocument->FoldingNodeCount() > 0) r.Left += 16;
    return r;
}

int memo::TMemoView::TextClickX(int X) const
{
    const TRect area = TextAreaRect();
    if (X >= area.Left) return X;
    const int strip = FMemo.FoldingActive() && FMemo.FDocument->FoldingNodeCount() > 0 ? area.Left : FMemo.FGutter->Visible() ? FMemo.FGutter->FullRect().Right : 0;
    return X >= strip ? area.Left : X;
}

TRect memo::TMemoView::FoldingColumnRect() const
{
    if (!FMemo.FoldingActive() || FMemo.FDocument->FoldingNodeCount() == 0) return {};
    TRect area = TextAreaRect();
    return {area.Left - 16, area.Top, area.Left, area.Bottom};
}

TRect memo::TMemoView::CharCellRect(int Col, int Row) const
{
    TRect area = TextAreaRect();
    return {area.Left + FMemo.FCellSize.W * Col, area.Top + FMemo.FCellSize.H * Row + 1, area.Left + FMemo.FCellSize.W * (Col + 1),
            area.Top + FMemo.FCellSize.H * (Row + 1) + 1};
}

TRect memo::TMemoView::LineRowRect(int VisibleIndex) const
{
    TRect area = TextAreaRect();
    int row = VisibleIndex - FMemo.DisplayRowFromLine(FMemo.FTopLine);
    int top = area.Top + FMemo.FCellSize.H * row;
    return {area.Left, top, area.Right, top + FMemo.FCellSize.H};
}

void memo::TMemoView::InvalidateLineRow(int Line, int Below)
{
    if (Line < 0 || Line >= FMemo.FLines->Count()) return;
    TRect row = LineRowRect(FMemo.FoldingActive() ? FMemo.DisplayRowFromLine(Line) : Line);
    row.Bottom += Below;
    FMemo.InvalidateRect(&row, true);
}

TCellPos memo::TMemoView::PointToCell(int X, int Y)
{
    if (FMemo.FCellSize.H == 0) ApplyFont();
    if (FMemo.FCellSize.W == 0 || FMemo.FCellSize.H == 0) return {};
    TRect area = TextAreaRect();
    return {(X + FMemo.FCellSize.W / 2 - area.Left) / FMemo.FCellSize.W, (Y - area.Top) / FMemo.FCellSize.H};
}

void memo::TMemoView::MouseToCursor(int X, int Y, int& CursorX, int& CursorY)
{
    TCellPos cell = PointToCell(X, Y);
    CursorX = cell.X;
    CursorY = cell.Y;
}

TFullPos memo::TMemoView::CharFromPos(int X, int Y)
{
    if (FMemo.FCellSize.H == 0) ApplyFont();
    if (FMemo.FCellSize.W == 0 || FMemo.FCellSize.H == 0) return {1, 1};
    TRect area = TextAreaRect();
    int row = (Y - area.Top) / FMemo.FCellSize.H;
    int line = FMemo.FoldingActive() ? FMemo.LineFromDisplayRow(FMemo.DisplayRowFromLine(FMemo.FTopLine) + row) : FMemo.FTopLine + row;
    return {line, (X - area.Left) / FMemo.FCellSize.W + FMemo.FLeftCol};
}

int memo::TMemoView::LineAtRow(int Row) const
{
    int line = FMemo.FoldingActive() ? FMemo.LineFromDisplayRow(FMemo.DisplayRowFromLine(FMemo.FTopLine) + Row) : FMemo.FTopLine + Row;
    return std::clamp(line, 0, std::max(FMemo.FLines->Count() - 1, 0));
}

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
    return LastCol - FMemo.FLeftCol >= 12 ? 2 : 0;
}

void memo::TMemoView::ScrollCaretIntoView()
{
    if (FMemo.FCellSize.H == 0) return;
    bool moved = false;
    int lastCol = VisibleRange(2), lastLine = VisibleRange(3);
    // The cell the caret stands in: its column, unless wider characters come before it.
    const int cell = ColumnX(FMemo.FCurY, FMemo.FCurX) / std::max(FMemo.FCellSize.W, 1);
    // Wide characters put the caret's cell beyond the line's length: the scroll range reaches it
    // before the view goes there, or the scroll bar would hold the view back mid-line.
    if (const int reach = cell + CaretRoom(lastCol) + 1; reach > FWidestCells && cell > FMemo.FCurX) {
        FWidestCells = reach;
        FWidestGrew = true;
    }
    if (cell < FMemo.FLeftCol) {
        FMemo.FLeftCol = std::max(cell - 2, 0);
        moved = true;
    } else if (cell > lastCol) {
        if (FMemo.FScrollMode == smStrict && FMemo.FScrollBars != ssHorizontal && FMemo.FScrollBars != ssBoth) FMemo.FCurX = std::max(lastCol, 0);
        else FMemo.FLeftCol = std::max(FMemo.FLeftCol + cell - lastCol + 2, 0);
        moved = true;
    } else if (const int room = CaretRoom(lastCol); cell > lastCol - room && FMemo.FScrollMode != smStrict) {
        // Typing toward the right edge scrolls on before the caret reaches it, so the caret
        // keeps a few columns of room, as it does when it comes from beyond the edge.
        FMemo.FLeftCol = std::max(FMemo.FLeftCol + cell - (lastCol - room) + 2, 0);
        moved = true;
    }
    if (FMemo.FCurY < FMemo.FTopLine) {
        FMemo.FTopLine = std::max(FMemo.FCurY, 0);
        moved = true;
    } else if (FMemo.FCurY > lastLine) {
        if (FMemo.FScrollMode == smStrict && FMemo.FScrollBars != ssVertical && FMemo.FScrollBars != ssBoth) {
            FMemo.FCurY = std::max(lastLine, 0);
        } else if (FMemo.FoldingActive()) {
            int diff = FMemo.DisplayRowFromLine(FMemo.FCurY) - FMemo.DisplayRowFromLine(lastLine);
            if (diff > 0) FMemo.FTopLine = FMemo.LineFromDisplayRow(FMemo.DisplayRowFromLine(FMemo.FTopLine) + diff);
        } else {
            FMemo.FTopLine += FMemo.FCurY - lastLine;
        }
        moved = true;
    }
    if (moved) FMemo.Invalidate();
}

void memo::TMemoView::RefreshScrollBars(bool Repaint)
{
    bool vertAllowed = FMemo.FScrollBars == ssVertical || FMemo.FScrollBars == ssBoth;
    bool horzAllowed = FMemo.FScrollBars == ssHorizontal || FMemo.FScrollBars == ssBoth;
    if (!vertAllowed) FMemo.sbVert->SetVisible(false);
    if (!horzAllowed) FMemo.sbHorz->SetVisible(false);
    if (!FMemo.FLetRefresh || FMemo.FCellSize.H == 0) return;
    bool vertWas = FMemo.sbVert->Visible(), horzWas = FMemo.sbHorz->Visible();
    if (vertAllowed) {
        int total = FMemo.FoldingActive() ? FMemo.DisplayRowFromLine(FMemo.FLines->Count() - 1) + 1 : FMemo.FLines->Count();
        int visible = FMemo.VisibleLineCount();
        if (visible > 0 && visible < total) {
            int max = total - 1;
            if (FMemo.sbVert->Max() != max) FMemo.sbVert->SetParams(std::min(FMemo.sbVert->Position(), max), 0, max);
            FMemo.sbVert->SetPageSize(visible);
            FMemo.sbVert->SetPosition(FMemo.FoldingActive() ? FMemo.DisplayRowFromLine(FMemo.FTopLine) : FMemo.FTopLine);
            FMemo.sbVert->SetWidth(GetSystemMetrics(SM_CXVSCROLL));
            FMemo.sbVert->SetVisible(true);
        } else {
            FMemo.sbVert->SetPageSize(-1);
            FMemo.FTopLine = 0;
            FMemo.sbVert->SetVisible(false);
        }
    }
    if (horzAllowed && FMemo.FWordWrap != wwClientWidth) {
        int visible = FMemo.VisiblePosCount();
        // The caret's room right of it counts as text, so that room is never scrolled away.
        const int range = std::max(std::max(FMemo.FMaxLength, FWidestCells), FMemo.FCurX + CaretRoom(VisibleRange(2)) + 1);
        if (visible > 0 && visible < range) {
            if (FMemo.sbHorz->Max() != range) {
                FMemo.sbHorz->SetPageSize(1);
                FMemo.sbHorz->SetParams(std::min(FMemo.sbHorz->Position(), range), 0, range);
            }
            FMemo.sbHorz->SetPageSize(visible + 1);
            FMemo.sbHorz->SetHeight(GetSystemMetrics(SM_CYHSCROLL));
            FMemo.sbHorz->SetPosition(FMemo.FLeftCol);
            FMemo.sbHorz->SetVisible(true);
        } else {
            if (FMemo.FCurX < visible) {
                FMemo.sbHorz->SetVisible(false);
                FMemo.sbHorz->SetPageSize(-1);
            }
            FMemo.FLeftCol = 0;
        }
    }
    if (vertWas != FMemo.sbVert->Visible() || horzWas != FMemo.sbHorz->Visible()) FMemo.RefreshScrollBars(Repaint);
    if (Repaint) FMemo.Invalidate();
}

void memo::TMemoView::UpdateGutterHeight() { FMemo.FGutter->SetHeight(TextAreaRect().Height()); }

void memo::TMemoView::UpdateLayout()
{
    // Nothing while the control is being created or loaded.
    if (!FMemo.FGutter || FMemo.ComponentState().Contains(csLoading)) return;
    int selStart = FMemo.SelStart(), selLength = FMemo.SelLength(), top = FMemo.FTopLine, count = FMemo.FLines->Count();
    // Text offsets hold across a re-wrap: no line break lies between a line and its continuation.
    FMemo.UpdateWrap();
    if (FMemo.FWordWrap != wwClientWidth) FMemo.RefreshScrollBars(false);
    UpdateGutterHeight();
    FMemo.SetSelStart(selStart);
    FMemo.SetSelLength(selLength);
    ScrollCaretIntoView();
    if (count == FMemo.FLines->Count() || FMemo.FWordWrap == wwNone) FMemo.FTopLine = top;
    // The text may start elsewhere now (a gutter that grew or shrank with the line count).
    if (FMemo.FCaretVisible) UpdateCaret(true);
    FMemo.Invalidate();
}

void memo::TMemoView::SetScrollBars(TScrollStyle Value)
{
    if (FMemo.FScrollBars == Value) return;
    FMemo.FScrollBars = Value;
    UpdateLayout();
}

void memo::TMemoView::Resize()
{
    FMemo.TCustomControl::Resize();
    UpdateLayout();
}

void memo::TMemoView::PrepareLineBitmap()
{
    FLineBitmap->SetSize(std::max(TextAreaRect().Width(), 0), std::max(FMemo.FCellSize.H, 1));
    FLineBitmap->Canvas()->SetFont(FMemo.FFont.get());
    FLineBitmap->SetHandleType(bmDDB);
}

void memo::TMemoView::PaintGutter()
{
    if (FMemo.FGutter->GutterWidth() <= 1 || !FMemo.FGutter->Visible()) return;
    FMemo.FGutter->SetHeight(TextAreaRect().Height());
    FMemo.FGutter->PaintTo(*FMemo.Canvas());
}

void memo::TMemoView::PaintMarginAndCorners()
{
    TRect area = TextAreaRect();
    TCanvas& c = *FMemo.Canvas();
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(FMemo.FBkColor);
    c.FillRect({area.Left - FMemo.FMargin, area.Top, area.Left, area.Bottom});
    c.Brush()->SetColor(clScrollBar);
    if ((FMemo.FScrollBars == ssHorizontal || FMemo.FScrollBars == ssBoth) && FMemo.FWordWrap == wwNone && FMemo.sbHorz->Visible()) {
        TRect r = FMemo.sbHorz->BoundsRect();
        c.FillRect({r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1});
    }
    if ((FMemo.FScrollBars == ssVertical || FMemo.FScrollBars == ssBoth) && FMemo.sbVert->Visible()) {
        TRect r = FMemo.sbVert->BoundsRect();
        c.FillRect({r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1});
    }
}

void memo::TMemoView::PaintFoldingCell(const TPaintSnapshot& Snapshot, int Row, int& Line, int& OpenRegions, TStyle& Style)
{
    TCanvas& c = *FMemo.Canvas();
    TRect column = FoldingColumnRect();
    TRect cell = CharCellRect(0, Row);
    int left = column.Left, top = cell.Top, bottom = cell.Bottom;
    int off = (FMemo.FCellSize.H - 9) / 2;
    c.Pen()->SetColor(FMemo.FCodeFolding->LineColor());
    c.Pen()->SetWidth(1);
    auto vline = [&](int y0, int y1) {
        c.MoveTo(left + 6, y0);
        c.LineTo(left + 6, y1);
    };
    auto box = [&](bool plus) {
        c.Brush()->SetColor(FMemo.FBkColor);
        TBitmap& glyph = plus ? FMemo.FCodeFolding->ExpandGlyph() : FMemo.FCodeFolding->CollapsedGlyph();
        if (!glyph.Empty()) {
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
    TLineProp* prop = FMemo.FLines->GetLineProp(Line);
    int displayRow = FMemo.FTopLine + Row;
    if (!prop) {
        if (OpenRegions > 0) vline(top, bottom);
        PaintLine(Snapshot, c, Line, displayRow, {}, plScreen, Style, {});
        return;
    }
    bool collapsed = prop->HasChildren() && !prop->Expanded();
    if (prop->HasParent()) vline(top, collapsed && FMemo.RegionEndLine(Line) == FMemo.FLines->Count() - 1 ? top + off : bottom);
    if (prop->LastChild()) {
        c.MoveTo(left + 6, bottom);
        c.LineTo(left + 10, bottom);
        OpenRegions -= prop->LastChildOfParents();
    }
    if (prop->HasChildren() && !collapsed) {
        vline(prop->HasParent() ? top : top + off, bottom);
        box(false);
        ++OpenRegions;
        PaintLine(Snapshot, c, Line, displayRow, {}, plScreen, Style, {});
    } else if (collapsed) {
        box(true);
        PaintLine(Snapshot, c, Line, displayRow, {}, plScreen, Style, {});
        int end = FMemo.RegionEndLine(Line);
        Line = end > Line ? end : FMemo.FLines->Count() - 1;
    } else {
        PaintLine(Snapshot, c, Line, displayRow, {}, plScreen, Style, {});
    }
}

void memo::TMemoView::Paint()
{
    if (FMemo.FLines->UpdateCount() > 0) return;
    if (FMemo.FCellSize.H == 0) ApplyFont();
    if (FMemo.FMaxLengthCount != FMemo.FLines->Count()) {
        FMemo.UpdateMaxLength();
        FMemo.RefreshScrollBars(false);
    }
    FitGutterToLineNumbers();
    TCanvas& c = *FMemo.Canvas();
    c.SetFont(FMemo.FFont.get());
    PrepareLineBitmap();
    TRect area = TextAreaRect();
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(FMemo.FBkColor);
    c.Pen()->SetColor(FMemo.FBkColor);
    // The whole client first: the control draws every pixel it owns.
    c.FillRect(FMemo.ClientRect());
    PaintGutter();
    c.SetFont(FMemo.FFont.get());
    TStyle style;
    int visible = FMemo.VisibleLineCount();
    bool ranOut = false;
    int row = 0;
    int openRegions = 0;
    {
        const TPaintSnapshot snapshot = Snapshot(plScreen);
        // The lines' start states the painting notes are no change of the text: refreshing is
        // off meanwhile, or each paint would ask for the next one.
        const bool saved = FMemo.FLetRefresh;
        FMemo.FLetRefresh = false;
        auto restore = rtl::ScopeExit([&] { FMemo.FLetRefresh = saved; });
        // Edits below the top line leave its start state as it was.
        if (FMemo.FTopLine == FbackupTopLine && (FStyleDirtyFrom < 0 || FStyleDirtyFrom > FMemo.FTopLine)) {
            style = FBackupTopStyle;
        } else {
            GetLineStartStyle(FMemo.FTopLine, style);
            FBackupTopStyle = style;
            FbackupTopLine = FMemo.FTopLine;
        }
        for (int i = FMemo.FTopLine, j = FMemo.FTopLine; i <= FMemo.FTopLine + visible; ++i, ++j, ++row) {
            if (i >= FMemo.FLines->Count() || (FMemo.FoldingActive() && j >= FMemo.FLines->Count())) {
                ranOut = true;
                break;
            }
            if (snapshot.FoldingActive && FMemo.FDocument->FoldingNodeCount() > 0) PaintFoldingCell(snapshot, row, j, openRegions, style);
            else PaintLine(snapshot, c, i, -1, area, plScreen, style, {});
        }
    }
    if (FWidestGrew) {
        FWidestGrew = false;
        FMemo.RefreshScrollBars(false);
    }
    if (ranOut) {
        c.Brush()->SetColor(FMemo.FBkColor);
        int top = FMemo.FLines->Count() == 0 ? area.Top : CharCellRect(0, row).Top;
        c.FillRect({area.Left, top, area.Right, area.Bottom});
    }
    PaintMarginAndCorners();
    if (FMemo.FRightMargin > 0 && FMemo.FShowRightMargin) {
        int x = area.Left + c.TextWidth("w") * (FMemo.FRightMargin - FMemo.FLeftCol);
        if (x >= area.Left && x < area.Right) {
            c.Pen()->SetColor(FMemo.FRightMarginColor);
            c.Pen()->SetWidth(2);
            c.MoveTo(x, area.Top);
            c.LineTo(x, area.Bottom);
            c.Pen()->SetWidth(1);
        }
        c.Pen()->SetColor(clGray);
    }
    if (FMemo.FBorderStyle != bsNone) {
        if (FMemo.FCtl3D) {
            DrawMemoFrame(c, {-10, -10, FMemo.Width(), FMemo.Height()}, 1);
        } else {
            c.Pen()->SetColor(FMemo.FBorderColor);
            c.MoveTo(0, FMemo.Height());
            c.LineTo(0, 0);
            c.LineTo(FMemo.Width() - 1, 0);
            c.LineTo(FMemo.Width() - 1, FMemo.Height() - 1);
            c.LineTo(0, FMemo.Height() - 1);
        }
    }
    FMemo.FPointer->PaintDropMark(c);
    // The window layer blinks the caret by asking for its cell again; it shows only over the text.
    if (auto caret = ui::CaretState(); caret && caret->Bounds.Left >= area.Left && caret->Bounds.Right <= area.Right)
        ui::PaintCaret(FMemo.Handle(), c);
}

void memo::TMemoView::UpdateCaret(bool Show)
{
    if (!Show) {
        if (FMemo.FCaretVisible) HideCaret(FMemo.Handle());
        FMemo.FCaretVisible = false;
        return;
    }
    if (!FMemo.Focused() || FMemo.FHiddenCaret) return;
    int row = FMemo.FoldingActive() ? FMemo.DisplayRowFromLine(FMemo.FCurY) - FMemo.DisplayRowFromLine(FMemo.FTopLine) : FMemo.FCurY - FMemo.FTopLine;
    TRect cell = CharCellRect(0, row);
    cell.Left += ColumnX(FMemo.FCurY, FMemo.FCurX) - FMemo.FLeftCol * FMemo.FCellSize.W;
    unsigned x = static_cast<unsigned>(cell.Left), y = static_cast<unsigned>(cell.Top + 1);
    if (x != FMemo.FCaretX || y != FMemo.FCaretY) SetCaretPos(cell.Left, cell.Top + 1);
    FMemo.FCaretX = x;
    FMemo.FCaretY = y;
    if (!FMemo.FCaretVisible) ShowCaret(FMemo.Handle());
    FMemo.FCaretVisible = true;
}

void memo::TMemoView::HandleSetFocus(TMessage& Message)
{
    FMemo.TCustomControl::HandleSetFocus(Message);
    if (FMemo.FCellSize.H == 0) ApplyFont();
    CreateCaret(FMemo.Handle(), 2, FMemo.FCellSize.H - 2);
    FMemo.FCaretX = FMemo.FCaretY = 0xFFFF;
    FMemo.FCaretVisible = false;
    UpdateCaret(true);
    RestartCaretBlink();
    if (!FMemo.FHiddenCaret) UpdateCaret(true);
    FMemo.Invalidate();
}

// Writing the blink time back restarts the blink, so the caret shows at once;
// the time read is kept to be written back after the key and at leaving.
void memo::TMemoView::RestartCaretBlink()
{
    FMemo.FCaretTime = GetCaretBlinkTime();
    SetCaretBlinkTime(FMemo.FCaretTime);
    FMemo.FletgetCaretTime = true;
}

void memo::TMemoView::HandleKeyUp(unsigned short& Key, TShiftState Shift)
{
    // The blink restarts from the saved time, so the caret shows at once after a key.
    if (FMemo.FletgetCaretTime) SetCaretBlinkTime(FMemo.FCaretTime);
    if (FMemo.Focused() && !FMemo.FHiddenCaret) UpdateCaret(true);
    FMemo.TCustomControl::HandleKeyUp(Key, Shift);
}

void memo::TMemoView::HandleKillFocus(TMessage& Message)
{
    // The hint goes after a while, or at once unless it is what took the focus.
    FMemo.FHintTimer->SetEnabled(true);
    if (!FMemo.FHintShowing) FMemo.HideHint();
    FMemo.CancelAutoCompletion();
    HWND next = static_cast<HWND>(Message.WParam);
    bool toOwnBar = (FMemo.sbVert->HandleAllocated() && next == FMemo.sbVert->Handle()) ||
                    (FMemo.sbHorz->HandleAllocated() && next == FMemo.sbHorz->Handle());
    if (!toOwnBar) {
        // Keys typed once the focus is back make a step of their own.
        FMemo.FUndoList->EndMerge();
        if (FMemo.FletgetCaretTime) SetCaretBlinkTime(FMemo.FCaretTime);
        DestroyCaret();
        FMemo.FCaretVisible = false;
        FMemo.TCustomControl::HandleKillFocus(Message);
        FMemo.Invalidate();
        return;
    }
    FMemo.TCustomControl::HandleKillFocus(Message);
}

void memo::TMemoView::HandleEraseBkgnd(TMessage& Message) { Message.Result = 1; }

void memo::TMemoView::HandleGetDlgCode(TMessage& Message)
{
    Message.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | (FMemo.FWantTab ? DLGC_WANTTAB : 0);
}

void memo::TMemoView::CMWantSpecialKey(TMessage& Message)
{
    Message.Result = Message.WParam == VK_RETURN ? 1 : 0;
}

void memo::TMemoView::SetHiddenCaret(bool Value)
{
    if (FMemo.FHiddenCaret == Value) return;
    FMemo.FHiddenCaret = Value;
    if (FMemo.Focused() && FMemo.FCaretVisible == Value) UpdateCaret(!Value);
}

void memo::TMemoView::SetTopLine(int Value)
{
    if (Value == FMemo.FTopLine) return;
    int count = FMemo.FLines->Count(), visible = FMemo.VisibleLineCount();
    if (count < visible) {
        FMemo.SetCurY(0);
        FMemo.SetCurX(0);
        return;
    }
    if (Value < 0) return;
    int old = FMemo.FTopLine;
    if (Value + visible < count) {
        FMemo.FTopLine = Value;
    } else if (FMemo.FoldingActive()) {
        FMemo.FTopLine = std::max(FMemo.LineFromDisplayRow(FMemo.DisplayRowFromLine(count - 1) - visible + 1), 0);
    } else {
        FMemo.FTopLine = std::max(count - visible / 2, 0);
    }
    FMemo.sbVert->SetPosition(FMemo.FoldingActive() ? FMemo.DisplayRowFromLine(FMemo.FTopLine) : FMemo.FTopLine);
    FMemo.Invalidate();
    if (FMemo.FCaretVisible) UpdateCaret(true);
    if (FMemo.FTopLine != old && FMemo.OnTopLeftChanged) FMemo.OnTopLeftChanged(&FMemo);
}

void memo::TMemoView::SetLeftCol(int Value)
{
    if (Value == FMemo.FLeftCol || Value < 0) return;
    FMemo.FLeftCol = Value;
    FMemo.sbHorz->SetPosition(Value);
    FMemo.Invalidate();
    if (FMemo.OnTopLeftChanged) FMemo.OnTopLeftChanged(&FMemo);
}

void memo::TMemoView::ScrollByDelta(TScrollBar* Bar, int Delta)
{
    auto placeCaret = [this] {
        if (FMemo.FCurX >= FMemo.FLeftCol) UpdateCaret(true);
        else UpdateCaret(false);
    };
    if (Bar == FMemo.sbHorz) {
        int value = std::clamp(FMemo.FLeftCol + Delta, 0, std::max(FMemo.sbHorz->Max(), 0));
        if (value != FMemo.FLeftCol) {
            FMemo.FLeftCol = value;
            FMemo.Invalidate();
            placeCaret();
        }
        return;
    }
    int old = FMemo.FTopLine;
    int value;
    if (FMemo.FoldingActive()) {
        int row = FMemo.DisplayRowFromLine(FMemo.FTopLine) + Delta;
        value = FMemo.LineFromDisplayRow(std::min(row, std::max(FMemo.sbVert->Max(), 0)));
    } else {
        value = std::min(FMemo.FTopLine + Delta, FMemo.sbVert->Max());
    }
    value = std::max(value, 0);
    if (value != old) {
        FMemo.FTopLine = value;
        memo::ClearStyleCacheRange(*FMemo.FLines, std::min(old, value), std::min(std::max(old, value), FMemo.FLines->Count() - 1));
        FMemo.Invalidate();
        placeCaret();
    }
}

void memo::TMemoView::VertScrollChanged()
{
    if (!FMemo.sbVert->Visible()) return;
    int pos = FMemo.sbVert->Position();
    if (FMemo.sbVert->PageSize() > 0) pos = std::min(pos, FMemo.sbVert->Max() - FMemo.sbVert->PageSize() + 1);
    int line = FMemo.FoldingActive() ? FMemo.LineFromDisplayRow(pos) : pos;
    if (line == FMemo.FTopLine) return;
    FMemo.FTopLine = std::max(line, 0);
    FMemo.Invalidate();
    if (FMemo.OnTopLeftChanged) FMemo.OnTopLeftChanged(&FMemo);
}

void memo::TMemoView::HorzScrollChanged()
{
    if (!FMemo.sbHorz->Visible()) return;
    int pos = FMemo.sbHorz->Position();
    if (FMemo.sbHorz->PageSize() > 0) pos = std::min(pos, FMemo.sbHorz->Max() - FMemo.sbHorz->PageSize() + 2);
    if (pos == FMemo.FLeftCol) return;
    FMemo.FLeftCol = std::max(pos, 0);
    FMemo.Invalidate();
    if (FMemo.OnTopLeftChanged) FMemo.OnTopLeftChanged(&FMemo);
}

void memo::TMemoView::HandleScrollBarScroll(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)
{
    if (!FMemo.Focused() && FMemo.CanFocus()) FMemo.SetFocus();
    auto* bar = static_cast<TScrollBar*>(Sender);
    if (bar == FMemo.sbVert) {
        if (ScrollCode == scPageUp) ScrollPos -= FMemo.VisibleLineCount();
        if (ScrollCode == scPageDown) ScrollPos += FMemo.VisibleLineCount();
        if (FMemo.FScrollHint && ScrollCode == scEndScroll) FMemo.FScrollHintWindow->ReleaseHandle();
        if (FMemo.FScrollHint && ScrollCode == scTrack) {
            std::string text = "Row : " + std::to_string(ScrollPos + 1);
            if (FMemo.OnScrollHint) FMemo.OnScrollHint(&FMemo, ScrollPos + 1, text);
            TRect r = FMemo.FScrollHintWindow->CalcHintRect(100, text);
            TPoint at = Mouse->CursorPos();
            r = {r.Left + at.X + 10, r.Top + at.Y, r.Right + at.X + 10, r.Bottom + at.Y};
            FMemo.FScrollHintWindow->SetCaption(text);
            FMemo.FScrollHintWindow->SetColor(clInfoBk);
            FMemo.FScrollHintWindow->ActivateHint(r, text);
        }
    }
    ScrollByDelta(bar, ScrollPos - bar->Position());
    FMemo.Invalidate();
}

void memo::TMemoView::BeginUpdate() { FMemo.FLetRefresh = false; }

void memo::TMemoView::EndUpdate()
{
    FMemo.FLetRefresh = true;
    FMemo.UpdateMaxLength();
    FMemo.RefreshScrollBars(false);
}

void memo::TMemoView::ApplyBorderToGutter()
{
    if (FMemo.FBorderStyle == bsSingle) {
        FMemo.FGutter->SetLeft(FMemo.FCtl3D ? 2 : 1);
        FMemo.FGutter->SetTop(FMemo.FCtl3D ? 2 : 1);
        FMemo.FGutter->SetWidth(FMemo.FGutter->GutterWidth());
    } else {
        FMemo.FGutter->SetLeft(0);
        FMemo.FGutter->SetTop(0);
        FMemo.FGutter->SetWidth(FMemo.FGutter->GutterWidth() + 2);
    }
}

void memo::TMemoView::SetBorderStyle(TBorderStyle Value)
{
    FMemo.FBorderStyle = Value;
    ApplyBorderToGutter();
    FMemo.Invalidate();
}

void memo::TMemoView::SetCtl3D(bool Value)
{
    FMemo.FCtl3D = Value;
    ApplyBorderToGutter();
    FMemo.Invalidate();
}

void memo::TMemoView::SetBorderColor(TColor Value)
{
    FMemo.FBorderColor = Value;
    FMemo.Invalidate();
}

void memo::TMemoView::SetColorIndex(int Index, TColor Value)
{
    TColor& field = Index == 0 ? FMemo.FBkColor : Index == 1 ? FMemo.FSelColor : FMemo.FSelBkColor;
    if (field == Value) return;
    field = Value;
    FMemo.Invalidate();
}

void memo::TMemoView::SetBandColor(TColor Value)
{
    if (FMemo.FBandColor == Value) return;
    FMemo.FBandColor = Value;
    FMemo.Invalidate();
}

void memo::TMemoView::DrawMemoFrame(TCanvas& Canvas, TRect R, int Scheme)
{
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

void memo::TMemoView::DrawGutterGradient(TCanvas& Canvas, TColor Color1, TColor Color2, bool Horizontal, TRect R, int Steps)
{
    Steps = std::max(Steps, 1);
    TColor c1 = ColorToRGB(Color1), c2 = ColorToRGB(Color2);
    auto part = [](TColor c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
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

void memo::TMemoView::DrawErrorWave(TCanvas& Canvas, TRect R)
{
    Canvas.Pen()->SetColor(clRed);
    Canvas.Pen()->SetWidth(1);
    int x = R.Left - R.Left % 2;
    int phase = x % 4 == 0 ? 2 : 0;
    Canvas.MoveTo(x, R.Bottom + phase - 1);
    while (x < R.Right) {
        phase = 2 - phase;
        Canvas.LineTo(x + 2, R.Bottom + phase - 1);
        x += 2;
    }
}
