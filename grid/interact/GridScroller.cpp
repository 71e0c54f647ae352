/*
 * Sets the look, range and thumb position of the grid's scroll bars, and turns thumb drags and
 * drags resting at an edge back into a new top row or left column. Setters store their value first
 * and then pass it to the window; without a window handle that second part does nothing, so
 * ApplyScrollType has to run again once the window exists. The proportional updates measure rows
 * or columns in pixels, let ProportionalBar turn them into bar values and hand these to ApplyBar.
 * Edge scrolling starts in DragScrollOver, which keeps the direction that the timer's
 * DragScrollStep reads on later ticks.
 */
#include "grid/interact/GridScroller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "grid/interact/PointerOwner.h"
#include "grid/interact/ScrollControl.h"
#include "grid/model/BehaviourSettings.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/ui/grids/GridViewState.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/Timer.h"

namespace {

// The platform's thumb runs from 0 to this position.
constexpr int LastThumbPos = 127;
constexpr int ScrollHintWidth = 100;
// The hint stands this many pixels to the right of the mouse, so the pointer does not cover it.
constexpr int ScrollHintOffset = 10;

// A * B / C rounded, without overflow for a million rows.
int ScaleRounded(int A, int B, int C)
{
    // A bar without any range gives 0 instead of a division by zero.
    if (C == 0) return 0;
    const std::int64_t p = static_cast<std::int64_t>(A) * B;
    // Half of C is added with the sign of the product because integer division cuts toward zero:
    // 64 * 1000 / 127 is 503.9 and gives 504.
    return static_cast<int>((p + (p >= 0 ? C / 2 : -C / 2)) / C);
}

// Max and Page are chosen together: a window's bar stops at Max - Page + 1, which is 127 for any
// Max, so the thumb's travel matches LastThumbPos whatever its size.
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
    if (Total == 0) return false;
    // The share of the scrolling part that is in view. With Own 420, FixedExtent 20 and Total 1600
    // it is 0.25, which gives Max 169 and Page 43, about a quarter of the range.
    const float e = static_cast<float>(Own - FixedExtent) / static_cast<float>(Total);
    // Everything fits, or nearly so; going on would divide by 1 - e at or near zero, or below it.
    if (e >= 0.9999f) return false;
    Bar.Max = static_cast<int>((e + 127) / (1 - e));
    Bar.Page = Bar.Max - 126;
    // The pixel counts of a million rows exceed what a float holds exactly.
    // Past the last top row the position exceeds 127; the bar keeps it on its range.
    Bar.Pos = Own < Total ? static_cast<int>(static_cast<double>(Scrolled) / static_cast<double>(Total - Own) * 128)
                          : CurrentPos;
    return true;
}

// Range, page and position go in one call, so the position is judged against the new range;
// SetScrollInfo itself cuts it to that range.
void ApplyBar(HWND Handle, int Which, const TProportionalBar& Bar)
{
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = Bar.Max;
    info.nPage = static_cast<unsigned>(Bar.Page);
    info.nPos = Bar.Pos;
    (void)SetScrollInfo(Handle, Which, info, true);
}

} // namespace

namespace grid {

// No window is touched here; the thin bars, the hint window and the timer are made when first
// needed.
TGridScroller::TGridScroller(const TPointerRoles& AOwner, const TGridViewState& AView)
    : Owner(AOwner), View(AView), FDragScrollOptions(std::make_unique<TDragScrollOptions>())
{
}

// Defined here because the header only forward declares TDragScrollOptions, which the unique_ptr
// has to delete. The thin bars, hint and timer are not deleted, since they were made with the grid
// as their owner.
TGridScroller::~TGridScroller() = default;

void TGridScroller::SetScrollType(TScrollType Value)
{
    if (FScrollType == Value) return;
    FScrollType = Value;
    // Set before ApplyScrollType, which reads it when it updates the look.
    FIsFlat = Value == ssFlat || Value == ssEncarta;
    ApplyScrollType();
    Owner.Repaints.Invalidate();
}

void TGridScroller::ApplyScrollType()
{
    // The style stays in FScrollType until a call finds the window.
    if (!Owner.Focus.HandleAllocated()) return;
    UpdateFlatScrollBars();
    if (FScrollType == ssMetro) {
        CreateMetroScrollBars();
        Owner.Base.SetScrollBars(ssNone);
    } else {
        // Leaving ssMetro hides the thin bars but keeps the objects for the next time.
        for (TScrollControl* bar : {vscrlctrl, hscrlctrl})
            if (bar) bar->SetVisible(false);
    }
    // Comes last because it reads ScrollBars(), which ssMetro has just set to ssNone; in that
    // style neither bar is kept shown.
    UpdateScrollBarsAlways();
}

void TGridScroller::SetScrollColor(TColor Value)
{
    FScrollColor = Value;
    UpdateFlatScrollBars();
}

void TGridScroller::SetScrollWidth(int Value)
{
    FScrollWidth = Value;
    UpdateFlatScrollBars();
}

// Outside the flat styles 0 and clNone are passed, while the stored width and color wait for the
// next flat style.
void TGridScroller::UpdateFlatScrollBars()
{
    if (Owner.Focus.HandleAllocated())
        ui::SetWindowScrollBarLook(Owner.Control.Handle(), FIsFlat ? FScrollWidth : 0,
                                   FIsFlat ? FScrollColor : clNone);
}

void TGridScroller::SetScrollBarAlways(TScrollBarAlways Value)
{
    FScrollBarAlways = Value;
    UpdateScrollBarsAlways();
}

// Both bars are told on each call, also with false, so changing from saVert to saHorz releases the
// vertical one.
void TGridScroller::UpdateScrollBarsAlways()
{
    if (!Owner.Focus.HandleAllocated()) return;
    // Only a bar the grid has at all.
    const bool vertical = Owner.Base.ScrollBars() == ssVertical || Owner.Base.ScrollBars() == ssBoth;
    const bool horizontal = Owner.Base.ScrollBars() == ssHorizontal || Owner.Base.ScrollBars() == ssBoth;
    ui::KeepWindowScrollBar(Owner.Control.Handle(), SB_VERT,
                            vertical && (FScrollBarAlways == saVert || FScrollBarAlways == saBoth));
    ui::KeepWindowScrollBar(Owner.Control.Handle(), SB_HORZ,
                            horizontal && (FScrollBarAlways == saHorz || FScrollBarAlways == saBoth));
}

void TGridScroller::BoundsChanged()
{
    UpdateFlatScrollBars();
    UpdateScrollBarsAlways();
    UpdateProportional();
}

// Switching it off leaves the bars with the values they last got; nothing is reset here.
void TGridScroller::SetScrollProportional(bool Value)
{
    FScrollProportional = Value;
    if (Value) UpdateProportional();
}

void TGridScroller::UpdateVertProportional()
{
    if (!FScrollProportional || FLocked || !Owner.Focus.HandleAllocated()) return;
    // All rows fit, so there is no thumb to size.
    if (Owner.Layout.VisibleRowCount() + Owner.Layout.FixedRows() >= Owner.Layout.RowCount()) return;
    const int lw = Owner.Layout.GridLineWidth();
    const std::int64_t fixedH = lw + Owner.Layout.RowOffset(Owner.Layout.FixedRows());
    const std::int64_t totalH =
        lw + Owner.Layout.RowOffset(Owner.Layout.RowCount()) - Owner.Layout.RowOffset(Owner.Layout.FixedRows());
    // Pixels scrolled off above the top row. With rows 20 high, 1 fixed row and top row 11 this is
    // 200 plus the line width.
    const std::int64_t topH =
        lw + Owner.Layout.RowOffset(View.TopRow()) - Owner.Layout.RowOffset(Owner.Layout.FixedRows());
    TProportionalBar bar;
    // LastThumbPos is used when the control is at least as tall as the scrolling rows but the
    // fixed rows still leave too little room for them.
    if (!ProportionalBar(fixedH, totalH, topH, Owner.Control.Height(), LastThumbPos, bar)) return;
    ApplyBar(Owner.Control.Handle(), SB_VERT, bar);
}

void TGridScroller::UpdateHorzProportional()
{
    if (!FScrollProportional || FLocked || !Owner.Focus.HandleAllocated()) return;
    const int lw = Owner.Layout.GridLineWidth();
    const std::int64_t fixedW = lw + Owner.Layout.ColOffset(Owner.Layout.FixedCols());
    const std::int64_t totalW =
        lw + Owner.Layout.ColOffset(Owner.Layout.ColCount()) - Owner.Layout.ColOffset(Owner.Layout.FixedCols());
    const std::int64_t leftW =
        lw + Owner.Layout.ColOffset(View.LeftCol()) - Owner.Layout.ColOffset(Owner.Layout.FixedCols());
    TProportionalBar bar;
    // Here the fallback is the position the bar already has, so the thumb stays where it is.
    if (!ProportionalBar(fixedW, totalW, leftW, Owner.Control.Width(),
                         GetScrollPos(Owner.Control.Handle(), SB_HORZ), bar))
        return;
    ApplyBar(Owner.Control.Handle(), SB_HORZ, bar);
    const bool wanted = Owner.Base.ScrollBars() == ssHorizontal || Owner.Base.ScrollBars() == ssBoth;
    const bool always = FScrollBarAlways == saHorz || FScrollBarAlways == saBoth;
    // Setting a range can make the window show the bar, so it is hidden again when the columns fit
    // or the grid wants no such bar, unless it is to be kept always.
    if (!always && (Owner.Layout.ColOffset(Owner.Layout.ColCount()) < Owner.Control.Width() || !wanted))
        (void)ShowScrollBar(Owner.Control.Handle(), SB_HORZ, false);
}

void TGridScroller::UpdateProportional()
{
    UpdateVertProportional();
    UpdateHorzProportional();
}

// The scroll controls are made once; a later ssMetro shows them again.
void TGridScroller::CreateMetroScrollBars()
{
    // Goes through the addresses of the two members, so that a bar made here is stored in its own
    // member.
    for (TScrollControl** bar : {&vscrlctrl, &hscrlctrl}) {
        if (!*bar) {
            *bar = new TScrollControl(&Owner.Control);
            (*bar)->SetDirection(bar == &vscrlctrl ? sdVertical : sdHorizontal);
            (*bar)->SetBounds(0, 0, ThinBarExtent, ThinBarExtent);
            (*bar)->SetParent(&Owner.Control);
        }
        (*bar)->SetVisible(true);
    }
}

// Only a thumb being dragged leads to a target; of the other codes just the end of scrolling
// matters, as it takes the hint away.
void TGridScroller::ScrollMessage(const TMessage& Message)
{
    const bool vertical = Message.Msg == WM_VSCROLL;
    const unsigned code = Message.WParamLo();
    const int pos = static_cast<int>(Message.WParamHi());
    const bool hints = FScrollHints == shBoth || FScrollHints == (vertical ? shVertical : shHorizontal);
    // Only the hint's window handle goes; the object is used again at the next drag.
    if (hints && code == SB_ENDSCROLL && FScrollHintWnd) FScrollHintWnd->ReleaseHandle();
    if (code != SB_THUMBTRACK) return;
    // Thumb positions 0 to 127 are spread over the possible top rows. With 1000 rows, 20 visible
    // and 1 fixed, position 0 gives row 1 and position 127 gives 979 + 1 = 980.
    const int target =
        vertical
            ? ScaleRounded(pos, Owner.Layout.RowCount() - Owner.Layout.VisibleRowCount() - Owner.Layout.FixedRows(),
                           LastThumbPos) +
                  Owner.Layout.FixedRows()
            : ScaleRounded(pos, Owner.Layout.ColCount() - Owner.Layout.VisibleColCount() - Owner.Layout.FixedCols(),
                           LastThumbPos) +
                  Owner.Layout.FixedCols();
    if (hints) ShowScrollHint(vertical ? "Row : " : "Col : ", target);
    // The hint above appears even when the view does not follow the thumb.
    if (!FScrollSynch) return;
    if (vertical) Owner.Steps.SetTopRow(target);
    else Owner.Base.SetLeftCol(target);
}

void TGridScroller::ShowScrollHint(const std::string& Prefix, int Index)
{
    std::string text = Prefix + std::to_string(Index);
    // Raised before the text is measured, so the rectangle fits the text as it stands after the
    // handler.
    Owner.HintEvents.RaiseScrollHint(Index, text);
    if (!FScrollHintWnd) FScrollHintWnd = new THintWindow(&Owner.Control);
    FScrollHintWnd->SetColor(FHintColor);
    TPoint mouse;
    (void)GetCursorPos(mouse);
    TRect r = FScrollHintWnd->CalcHintRect(ScrollHintWidth, text);
    OffsetRect(r, mouse.X + ScrollHintOffset, mouse.Y);
    FScrollHintWnd->ActivateHint(r, text);
}

void TGridScroller::DragScrollOver(TShiftState Shift, int X, int Y)
{
    TDragScrollDirection direction;
    if (FDragScrollOptions->Active() && Shift.Contains(ssLeft)) {
        const TDragScrollMargins& m = *FDragScrollOptions->Margins();
        // Edges are tested one by one, so a corner gives two directions. With height 300 and a
        // bottom margin of 20, Y 285 scrolls down, and points outside the control count too.
        if (Y < m.TopMargin()) direction.Include(dsUp);
        if (Y > Owner.Control.Height() - m.BottomMargin()) direction.Include(dsDown);
        if (X < m.LeftMargin()) direction.Include(dsLeft);
        if (X > Owner.Control.Width() - m.RightMargin()) direction.Include(dsRight);
    }
    // Reached away from the edges, with the left button up or with the option off; each of these
    // ends the scrolling.
    if (direction.Empty()) {
        StopDragScroll();
        return;
    }
    if (!FDragTmr) {
        FDragTmr = new TTimer(&Owner.Control);
        FDragTmr->OnTimer = [this](TObject*) { DragScrollStep(); };
    }
    // Entering the edge band starts the initial wait; moving within it keeps the pace.
    if (!FDragTmr->Enabled() || FDragScrollDirection.Empty()) {
        FDragTmr->SetInterval(static_cast<unsigned>(FDragScrollOptions->Delays()->InitialDelay()));
        FDragTmr->SetEnabled(true);
    }
    // Stored only after the test above, which has to see the direction of the previous call.
    FDragScrollDirection = direction;
}

void TGridScroller::StopDragScroll()
{
    // With the direction empty, the next entry into the band starts with the initial delay again.
    FDragScrollDirection = {};
    if (FDragTmr) FDragTmr->SetEnabled(false);
}

void TGridScroller::DragScrollStep()
{
    // The option may have been switched off while the timer was running.
    if (!FDragScrollOptions->Active()) {
        StopDragScroll();
        return;
    }
    // The first tick came after the initial delay; from here on the repeat delay sets the pace.
    FDragTmr->SetInterval(static_cast<unsigned>(FDragScrollOptions->Delays()->RepeatDelay()));
    // The handler is given a copy, so FDragScrollDirection keeps what the mouse position gave.
    TDragScrollDirection direction = FDragScrollDirection;
    bool canScroll = true;
    Owner.Gestures.RaiseDragScroll(View.TopRow(), View.LeftCol(), direction, canScroll);
    // A refusal skips this step only; the timer runs on and the next tick asks again.
    if (!canScroll) return;
    if (direction.Contains(dsUp) && View.TopRow() > Owner.Layout.FixedRows()) Owner.Steps.SetTopRow(View.TopRow() - 1);
    // One row a tick, as long as rows remain below the view: with 100 rows and 20 visible the last
    // step goes from top row 79 to 80.
    if (direction.Contains(dsDown) && View.TopRow() + Owner.Layout.VisibleRowCount() < Owner.Layout.RowCount())
        Owner.Steps.SetTopRow(View.TopRow() + 1);
    if (direction.Contains(dsLeft) && View.LeftCol() > Owner.Layout.FixedCols())
        Owner.Base.SetLeftCol(View.LeftCol() - 1);
    if (direction.Contains(dsRight) && View.LeftCol() + Owner.Layout.VisibleColCount() < Owner.Layout.ColCount())
        Owner.Base.SetLeftCol(View.LeftCol() + 1);
}

// Gives the thumb's start and length in pixels along a bar of length Extent. The track is what the
// fixed part and the footer leave; the start follows the share of rows above Top, the length the
// share that is visible.
TThinThumb ThinThumb(int Extent, int FixedExtent, int FooterExtent, int First, int Count, int Top, int Visible)
{
    TThinThumb thumb;
    // Nothing to scroll: the thumb goes back as it was made, without Shown being set.
    if (Count - First <= 0 || Count <= 0 || Visible >= Count - First) return thumb;
    const double track = Extent - FixedExtent - FooterExtent;
    const double position = static_cast<double>(Top - First) / (Count - First);
    const double size = static_cast<double>(Visible) / Count;
    // With Extent 300, FixedExtent 20, no footer, First 1, Count 101, Top 51 and Visible 10 the
    // track is 280, so the length is 28 unless MinThinThumb is larger, and the start is 20 + 140 =
    // 160.
    thumb.Length = std::max(MinThinThumb, static_cast<int>(std::lround(track * size)));
    thumb.Start = FixedExtent + static_cast<int>(std::lround(track * position));
    // The minimum length can push a thumb near the end past Extent, so it is moved back to finish
    // there.
    if (thumb.Start + thumb.Length > Extent) thumb.Start = Extent - thumb.Length;
    thumb.Shown = true;
    return thumb;
}

} // namespace grid
