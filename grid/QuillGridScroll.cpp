// The string grid's scroll bars: their style, proportional thumbs, the scroll
// messages with their hints, and scrolling while the mouse drags at an edge.
#include "grid/QuillGrid.h"
#include "grid/interact/PointerController.h"
#include "grid/interact/ScrollControl.h"
#include "grid/model/BehaviourSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/ui/Hints.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/Timer.h"

namespace {

// The platform's thumb runs from 0 to this position.
constexpr int LastThumbPos = 127;
// The width limit given to CalcHintRect.
constexpr int ScrollHintWidth = 100;
// Moves the hint to the right of the mouse pointer.
constexpr int ScrollHintOffset = 10;

// A * B / C rounded, without overflow for a million rows.
int ScaleRounded(int A, int B, int C)
{
    // A zero divisor gives 0, so a caller needs no test of its own.
    if (C == 0) return 0;
    const std::int64_t p = static_cast<std::int64_t>(A) * B;
    // Half the divisor is added before the division cuts off the fraction, or subtracted for a
    // negative product. 64 * 1000 / 127 is 503.9: (64000 + 63) / 127 gives 504, where plain
    // division gives 503.
    return static_cast<int>((p + (p >= 0 ? C / 2 : -C / 2)) / C);
}

// The values for SetScrollInfo, with the range starting at 0.
struct TProportionalBar {
    int Max = 0;
    int Page = 0;
    int Pos = 0;
};

// Fixed, total and scrolled-off extents are lines included; Own is the
// control's outer extent. False when the bar should stay as it is.
bool ProportionalBar(std::int64_t FixedExtent, std::int64_t Total, std::int64_t Scrolled, int Own, int CurrentPos,
                     TProportionalBar& Bar)
{
    // Without any extent to scroll there is nothing to divide by.
    if (Total == 0) return false;
    // The share of the scrollable extent that fits in the view.
    const float e = static_cast<float>(Own - FixedExtent) / static_cast<float>(Total);
    // Nearly everything fits, and 1 - e below would come close to zero or turn negative.
    if (e >= 0.9999f) return false;
    // Makes the thumb fill about the share e of the bar. For e = 0.5 Max is 255 and Page 129,
    // about half of the 256 positions.
    Bar.Max = static_cast<int>((e + 127) / (1 - e));
    // Windows lets a thumb go no further than Max - Page + 1. With this page size that is 127 for
    // every Max, the last position HandleScrollMessage reckons with.
    Bar.Page = Bar.Max - 126;
    // The pixel counts of a million rows exceed what a float holds exactly.
    // Past the last top row the position exceeds 127; the bar keeps it on its range.
    Bar.Pos = Own < Total ? static_cast<int>(static_cast<double>(Scrolled) / static_cast<double>(Total - Own) * 128)
                          : CurrentPos;
    return true;
}

void ApplyBar(HWND Handle, int Which, const TProportionalBar& Bar)
{
    SCROLLINFO info;
    // Range, page and position are handed over together, as they only fit each other as a set.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = Bar.Max;
    info.nPage = static_cast<unsigned>(Bar.Page);
    info.nPos = Bar.Pos;
    (void)SetScrollInfo(Handle, Which, info, true);
}

} // namespace

// ssFlat and ssEncarta give the window's bars the grid's width and colour;
// ssMetro hides them for the grid's own thin scroll controls.
void TQuillStringGrid::SetScrollType(TScrollType Value)
{
    if (FScrollType == Value) return;
    FScrollType = Value;
    FIsFlat = Value == ssFlat || Value == ssEncarta;
    ApplyScrollType();
    Invalidate();
}

// Also when the window is made: a style set before has waited for it.
void TQuillStringGrid::ApplyScrollType()
{
    // Without a window there is nothing to style; the type is stored, and CreateHandle comes back
    // here.
    if (!HandleAllocated()) return;
    UpdateFlatScrollBars();
    if (FScrollType == ssMetro) {
        CreateMetroScrollBars();
        SetScrollBars(ssNone);
    } else {
        // Leaving ssMetro hides the grid's own controls but keeps them for later. They are null
        // until ssMetro is first used.
        for (TScrollControl* bar : {vscrlctrl, hscrlctrl})
            if (bar) bar->SetVisible(false);
    }
    // Must follow SetScrollBars, since it reads ScrollBars(): after ssNone, neither bar is kept
    // shown.
    UpdateScrollBarsAlways(false);
}

void TQuillStringGrid::CreateHandle()
{
    // The base grid makes the window first; ApplyScrollType returns at once without one.
    TBaseGrid::CreateHandle();
    ApplyScrollType();
}

void TQuillStringGrid::SetScrollColor(TColor Value)
{
    // The colour is kept even if no flat style is on; it takes effect when one is chosen.
    FScrollColor = Value;
    UpdateFlatScrollBars();
}

void TQuillStringGrid::SetScrollWidth(int Value)
{
    FScrollWidth = Value;
    UpdateFlatScrollBars();
}

void TQuillStringGrid::UpdateFlatScrollBars()
{
    // Width 0 and clNone are passed for the types that are not flat, in place of the stored
    // values.
    if (HandleAllocated())
        ui::SetWindowScrollBarLook(Handle(), FIsFlat ? FScrollWidth : 0, FIsFlat ? FScrollColor : clNone);
}

void TQuillStringGrid::SetScrollBarAlways(TScrollBarAlways Value)
{
    FScrollBarAlways = Value;
    UpdateScrollBarsAlways(false);
}

// The window keeps the named bars shown, so they stay through every later
// change of rows, columns and size.
void TQuillStringGrid::UpdateScrollBarsAlways(bool)
{
    if (!HandleAllocated()) return;
    // Only a bar the grid has at all.
    const bool vertical = ScrollBars() == ssVertical || ScrollBars() == ssBoth;
    // A wish for a bar the grid lacks is dropped: saBoth on a grid with ssVertical keeps only the
    // vertical bar.
    const bool horizontal = ScrollBars() == ssHorizontal || ScrollBars() == ssBoth;
    ui::KeepWindowScrollBar(Handle(), SB_VERT, vertical && (FScrollBarAlways == saVert || FScrollBarAlways == saBoth));
    ui::KeepWindowScrollBar(Handle(), SB_HORZ,
                            horizontal && (FScrollBarAlways == saHorz || FScrollBarAlways == saBoth));
}

void TQuillStringGrid::BoundsChanged()
{
    // The columns are fitted to the new width first, because the proportional bars further down
    // are reckoned from the column offsets.
    PointerController().SynchColumnsWithWidth();
    TBaseGrid::BoundsChanged();
    UpdateFlatScrollBars();
    UpdateScrollBarsAlways(false);
    UpdateProportionalScroll();
    CellControlsUpdate(false);
}

void TQuillStringGrid::SetScrollProportional(bool Value)
{
    FScrollProportional = Value;
    // Switching it off only stops further updates; the bars are not recalculated here.
    if (Value) UpdateProportionalScroll();
}

void TQuillStringGrid::UpdateVertProportionalScroll()
{
    if (!FScrollProportional || FScrollLock || !HandleAllocated()) return;
    // All rows fit, so the vertical bar is left alone.
    if (VisibleRowCount() + FixedRows() >= RowCount()) return;
    const int lw = GridLineWidth();
    const std::int64_t fixedH = lw + RowOffset(FixedRows());
    const std::int64_t totalH = lw + RowOffset(RowCount()) - RowOffset(FixedRows());
    // The extent scrolled off above the top row. Together with a total of 2001 and a height of
    // 401, a value of 801 gives 801 / 1600 * 128, so position 64.
    const std::int64_t topH = lw + RowOffset(TopRow()) - RowOffset(FixedRows());
    TProportionalBar bar;
    // LastThumbPos is used when the height reaches the total although the fixed rows still cause
    // scrolling: a height of 400, 20 of it fixed, with a total of 390.
    if (!ProportionalBar(fixedH, totalH, topH, Height(), LastThumbPos, bar)) return;
    ApplyBar(Handle(), SB_VERT, bar);
}

void TQuillStringGrid::UpdateHorzProportionalScroll()
{
    if (!FScrollProportional || FScrollLock || !HandleAllocated()) return;
    const int lw = GridLineWidth();
    const std::int64_t fixedW = lw + ColOffset(FixedCols());
    const std::int64_t totalW = lw + ColOffset(ColCount()) - ColOffset(FixedCols());
    const std::int64_t leftW = lw + ColOffset(LeftCol()) - ColOffset(FixedCols());
    TProportionalBar bar;
    // Here the fallback is the bar's present position, so in that case the thumb stays where it
    // is.
    if (!ProportionalBar(fixedW, totalW, leftW, Width(), GetScrollPos(Handle(), SB_HORZ), bar)) return;
    ApplyBar(Handle(), SB_HORZ, bar);
    const bool wanted = ScrollBars() == ssHorizontal || ScrollBars() == ssBoth;
    const bool always = FScrollBarAlways == saHorz || FScrollBarAlways == saBoth;
    // Comes after ApplyBar, so the bar ends hidden if the columns fit the width or no horizontal
    // bar is wanted. A bar that is to be shown at all times is exempt.
    if (!always && (ColOffset(ColCount()) < Width() || !wanted)) (void)ShowScrollBar(Handle(), SB_HORZ, false);
}

void TQuillStringGrid::UpdateProportionalScroll()
{
    UpdateVertProportionalScroll();
    UpdateHorzProportionalScroll();
}

grid::TThinThumb grid::ThinThumb(int Extent, int FixedExtent, int FooterExtent, int First, int Count, int Top,
                                 int Visible)
{
    TThinThumb thumb;
    // Nothing to scroll: the thumb is returned without Shown being set.
    if (Count - First <= 0 || Count <= 0 || Visible >= Count - First) return thumb;
    // First leaves the fixed rows or columns out of the position. With Extent 420, FixedExtent 20,
    // no footer, First 1, Count 101, Top 51 and Visible 10, the track is 400, the position 0.5 and
    // the start 220. The length is 40 unless MinThinThumb is larger.
    const double track = Extent - FixedExtent - FooterExtent;
    const double position = static_cast<double>(Top - First) / (Count - First);
    const double size = static_cast<double>(Visible) / Count;
    thumb.Length = std::max(MinThinThumb, static_cast<int>(std::lround(track * size)));
    thumb.Start = FixedExtent + static_cast<int>(std::lround(track * position));
    // The minimum length can push a thumb near the end over the edge, so it is moved back.
    if (thumb.Start + thumb.Length > Extent) thumb.Start = Extent - thumb.Length;
    thumb.Shown = true;
    return thumb;
}

// The scroll controls are made once; a later ssMetro shows them again.
void TQuillStringGrid::CreateMetroScrollBars()
{
    for (TScrollControl** bar : {&vscrlctrl, &hscrlctrl}) {
        if (!*bar) {
            *bar = new TScrollControl(this);
            (*bar)->SetDirection(bar == &vscrlctrl ? sdVertical : sdHorizontal);
            (*bar)->SetBounds(0, 0, grid::ThinBarExtent, grid::ThinBarExtent);
            (*bar)->SetParent(this);
        }
        (*bar)->SetVisible(true);
    }
}

void TQuillStringGrid::HandleScrollMessage(TMessage& Message)
{
    const bool vertical = Message.Msg == WM_VSCROLL;
    // The low word of WParam is the scroll code and the high word the thumb position.
    const unsigned code = Message.WParamLo();
    const int pos = static_cast<int>(Message.WParamHi());
    const bool hints = FScrollHints == shBoth || FScrollHints == (vertical ? shVertical : shHorizontal);
    // Letting go of the bar takes the hint off the screen; the window object is kept for the next
    // drag.
    if (hints && code == SB_ENDSCROLL && FScrollHintWnd) FScrollHintWnd->ReleaseHandle();
    if (code == SB_THUMBTRACK) {
        // Spreads 0 to 127 over the possible top rows. With 500 rows, one fixed and 20 visible,
        // position 127 gives 479 + 1 = 480, the last full page, and position 64 gives 242.
        const int target = vertical ? ScaleRounded(pos, RowCount() - VisibleRowCount() - FixedRows(), LastThumbPos) +
                                          FixedRows()
                                    : ScaleRounded(pos, ColCount() - VisibleColCount() - FixedCols(), LastThumbPos) +
                                          FixedCols();
        if (hints) ShowScrollHint(vertical ? "Row : " : "Col : ", target);
        // With FScrollSynch the cells follow the thumb during the drag; without it, only the hint
        // shows the target.
        if (FScrollSynch) {
            if (vertical) SetTopRow(target);
            else SetLeftCol(target);
        }
    }
    // The base grid gets the message in every case, after the hint and the synchronous scroll.
    TBaseGrid::Dispatch(Message);
}

void TQuillStringGrid::ShowScrollHint(const std::string& Prefix, int Index)
{
    std::string text = Prefix + std::to_string(Index);
    // The handler is called before the text is measured, so the rectangle below fits the text as
    // it stands after the call.
    if (OnScrollHint) OnScrollHint(this, Index, text);
    // Made at the first hint and used again for later ones.
    if (!FScrollHintWnd) FScrollHintWnd = new THintWindow(this);
    FScrollHintWnd->SetColor(FHintColor);
    TPoint mouse;
    (void)GetCursorPos(mouse);
    TRect r = FScrollHintWnd->CalcHintRect(ScrollHintWidth, text);
    OffsetRect(r, mouse.X + ScrollHintOffset, mouse.Y);
    FScrollHintWnd->ActivateHint(r, text);
}

void TQuillStringGrid::DragScrollOver(TShiftState Shift, int X, int Y)
{
    TDragScrollDirection direction;
    if (FDragScrollOptions->Active() && Shift.Contains(ssLeft)) {
        const TDragScrollMargins& m = *FDragScrollOptions->Margins();
        // The directions are tested one by one, so a corner can give two at once. With a height of
        // 300 and a bottom margin of 20, scrolling down starts at Y 281.
        if (Y < m.TopMargin()) direction.Include(dsUp);
        if (Y > Height() - m.BottomMargin()) direction.Include(dsDown);
        if (X < m.LeftMargin()) direction.Include(dsLeft);
        if (X > Width() - m.RightMargin()) direction.Include(dsRight);
    }
    // Back inside the margins, or without the left button, the scrolling ends.
    if (direction.Empty()) {
        StopDragScroll();
        return;
    }
    // The timer is made at the first need and then only switched on and off.
    if (!FDragTmr) {
        FDragTmr = new TTimer(this);
        FDragTmr->OnTimer = [this](TObject* Sender) { DragScrollStep(Sender); };
    }
    // Entering the edge band starts the initial wait; moving within it keeps the pace.
    if (!FDragTmr->Enabled() || FDragScrollDirection.Empty()) {
        FDragTmr->SetInterval(static_cast<unsigned>(FDragScrollOptions->Delays()->InitialDelay()));
        FDragTmr->SetEnabled(true);
    }
    // Stored after the test above, which needs the previous direction to tell entering the band
    // from moving in it.
    FDragScrollDirection = direction;
}

void TQuillStringGrid::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    if (State == dsDragLeave) StopDragScroll();
    else DragScrollOver(TShiftState{ssLeft}, X, Y);
    TBaseGrid::DragOver(Source, X, Y, State, Accept);
}

void TQuillStringGrid::StopDragScroll()
{
    // An empty direction also makes the next entry into the band begin with the initial delay.
    FDragScrollDirection = {};
    if (FDragTmr) FDragTmr->SetEnabled(false);
}

void TQuillStringGrid::DragScrollStep(TObject*)
{
    // The option can be switched off while the timer runs; the next tick then ends the scrolling.
    if (!FDragScrollOptions->Active()) {
        StopDragScroll();
        return;
    }
    // The first tick came after the initial delay; from here on the repeat delay sets the pace.
    FDragTmr->SetInterval(static_cast<unsigned>(FDragScrollOptions->Delays()->RepeatDelay()));
    // A copy, so changes to it in this step leave the stored direction alone.
    TDragScrollDirection direction = FDragScrollDirection;
    bool canScroll = true;
    if (OnDragScroll) OnDragScroll(this, TopRow(), LeftCol(), direction, canScroll);
    // A refusal skips this step only; the timer runs on and asks again at the next tick.
    if (!canScroll) return;
    // Each direction moves one row or column and stops at its end. With 100 rows and 20 visible,
    // top row 79 still goes to 80, and 80 stays.
    if (direction.Contains(dsUp) && TopRow() > FixedRows()) SetTopRow(TopRow() - 1);
    if (direction.Contains(dsDown) && TopRow() + VisibleRowCount() < RowCount()) SetTopRow(TopRow() + 1);
    if (direction.Contains(dsLeft) && LeftCol() > FixedCols()) SetLeftCol(LeftCol() - 1);
    if (direction.Contains(dsRight) && LeftCol() + VisibleColCount() < ColCount()) SetLeftCol(LeftCol() + 1);
}
