/*
 * Scrolls a window by moving its child controls, and keeps the two frame bars in step with them.
 * Bounds changes and realignment lead to UpdateScrollBars, which measures the children and hands
 * range, page and position to the bars. Scroll messages, the wheel and
 * TControlScrollBar::SetPosition end in ScrollTo, which clamps the position and shifts the
 * children. A child's Left and Top therefore hold its scrolled place, and FPosition must be added
 * to get the unscrolled one.
 */
#include "platform/ui/ScrollingWinControl.h"

#include <algorithm>

#include "platform/rtl/ScopeExit.h"
#include "platform/ui/ScrollBars.h"

namespace {
constexpr int LineStep = 8;
constexpr int WheelLines = 3;
} // namespace

void TControlScrollBar::SetPosition(int Value) { FControl.ScrollTo(FBar, Value); }

bool TControlScrollBar::Visible() const
{
    // A vertical bar takes up width and a horizontal one height, hence cx for SB_VERT.
    TSize space = ui::WindowScrollBarSpace(FControl);
    return (FBar == SB_VERT ? space.cx : space.cy) > 0;
}

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TScrollingWinControl::SetAutoScroll(bool Value)
{
    if (Value == FAutoScroll) return;
    FAutoScroll = Value;
    UpdateScrollBars();
}

void TScrollingWinControl::UpdateScrollBars()
{
    // Showing a bar or moving children can lead back here through BoundsChanged or AlignControls;
    // the nested call returns at once and the outer one finishes the work.
    if (FUpdating) return;
    FUpdating = true;
    auto done = rtl::ScopeExit([this] { FUpdating = false; });
    const auto extentOf = [this](const TControlScrollBar& Bar) {
        int extent = 0;
        for (int i = 0; i < ControlCount(); ++i) {
            const TControl* c = Controls(i);
            if (!c->Visible()) continue;
            extent = std::max(extent, Bar.FBar == SB_VERT ? c->Top() + c->Height() : c->Left() + c->Width());
        }
        // The children have already moved by FPosition: one at Top 150, 100 high and scrolled by
        // 50, gives an extent of 300.
        return extent + Bar.FPosition;
    };
    const auto setRange = [this](TControlScrollBar& Bar, bool Shown) {
        const int page = Bar.FBar == SB_VERT ? ClientHeight() : ClientWidth();
        SCROLLINFO si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        // nMax is inclusive: 300 pixels give 0..299, so a page of 100 can start at 200 at the
        // latest. With 0 the range is a single unit, which fits the page.
        si.nMax = Shown ? Bar.FRange - 1 : 0;
        si.nPage = static_cast<unsigned>(std::max(0, page));
        si.nPos = Bar.FPosition;
        const int pos = SetScrollInfo(Handle(), Bar.FBar, si, true);
        // The bar may hold a smaller position once the range shrinks or the page grows; the
        // children must follow it.
        if (pos != Bar.FPosition) ScrollTo(Bar.FBar, pos);
    };
    // Contents that fit the whole window need neither bar, although each bar
    // shown now narrows the room so that the other one seems needed.
    const TSize space = ui::WindowScrollBarSpace(*this);
    FHorzScrollBar.FRange = extentOf(FHorzScrollBar);
    FVertScrollBar.FRange = extentOf(FVertScrollBar);
    // With 16-pixel bars around a 100 by 100 client area, contents of 110 by 110 fit the 116 by
    // 116 that is free without bars.
    if ((space.cx > 0 || space.cy > 0) && FHorzScrollBar.FRange <= ClientWidth() + space.cx &&
        FVertScrollBar.FRange <= ClientHeight() + space.cy) {
        setRange(FHorzScrollBar, false);
        setRange(FVertScrollBar, false);
    }
    // Twice: a bar that appears narrows the client area, which may need the other.
    for (int pass = 0; pass < 2; ++pass)
        for (TControlScrollBar* bar : {&FHorzScrollBar, &FVertScrollBar}) {
            // Measured on each pass, since aligned children may have changed size with the client
            // area.
            bar->FRange = extentOf(*bar);
            const int page = bar->FBar == SB_VERT ? ClientHeight() : ClientWidth();
            setRange(*bar, FAutoScroll && bar->FRange > page);
        }
}

void TScrollingWinControl::ScrollTo(int Bar, int Position)
{
    TControlScrollBar& bar = Bar == SB_VERT ? FVertScrollBar : FHorzScrollBar;
    const int page = Bar == SB_VERT ? ClientHeight() : ClientWidth();
    // Callers may pass positions outside the range, but FRange has to be up to date.
    Position = std::clamp(Position, 0, std::max(0, bar.FRange - page));
    const int delta = Position - bar.FPosition;
    if (delta == 0) return;
    bar.FPosition = Position;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (Bar == SB_VERT) c->SetBounds(c->Left(), c->Top() - delta, c->Width(), c->Height());
        else c->SetBounds(c->Left() - delta, c->Top(), c->Width(), c->Height());
    }
    SetScrollPos(Handle(), Bar, Position, true);
    Invalidate();
}

void TScrollingWinControl::Scroll(int Bar, unsigned Code, int ThumbPos)
{
    const TControlScrollBar& bar = Bar == SB_VERT ? FVertScrollBar : FHorzScrollBar;
    // At least 1, so that a page step still moves when the client area has no size.
    const int page = std::max(1, Bar == SB_VERT ? ClientHeight() : ClientWidth());
    switch (Code) {
    case SB_LINEUP: ScrollTo(Bar, bar.FPosition - LineStep); break;
    case SB_LINEDOWN: ScrollTo(Bar, bar.FPosition + LineStep); break;
    case SB_PAGEUP: ScrollTo(Bar, bar.FPosition - page); break;
    case SB_PAGEDOWN: ScrollTo(Bar, bar.FPosition + page); break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: ScrollTo(Bar, ThumbPos); break;
    case SB_TOP: ScrollTo(Bar, 0); break;
    // FRange lies past the last position; ScrollTo brings it back to FRange less the page.
    case SB_BOTTOM: ScrollTo(Bar, bar.FRange); break;
    default: break;
    }
}

void TScrollingWinControl::Dispatch(TMessage& Message)
{
    if (Message.Msg == WM_VSCROLL || Message.Msg == WM_HSCROLL) {
        Scroll(Message.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ, Message.WParamLo(), static_cast<int>(Message.WParamHi()));
        return;
    }
    TWinControl::Dispatch(Message);
}

void TScrollingWinControl::BoundsChanged()
{
    TWinControl::BoundsChanged();
    UpdateScrollBars();
}

void TScrollingWinControl::AlignControls(TControl* AControl, TRect& Rect)
{
    TWinControl::AlignControls(AControl, Rect);
    // Measured only after the inherited call has placed the children.
    UpdateScrollBars();
}

bool TScrollingWinControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    if (TWinControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    if (!FVertScrollBar.Visible()) return false;
    // Only the sign of WheelDelta counts: a notch moves 24 pixels, and it counts as handled even
    // at the end of the range.
    ScrollTo(SB_VERT, FVertScrollBar.FPosition + (WheelDelta > 0 ? -1 : 1) * WheelLines * LineStep);
    return true;
}
