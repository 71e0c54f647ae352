// Scroll bar geometry shared by TScrollBar and the windows' own scroll bars.
#include "platform/ui/ScrollBars.h"

#include <algorithm>
#include <unordered_map>

#include "platform/graphics/FrameDrawing.h"
#include "platform/ui/Backend.h"

namespace {

// Computes where the arrows, track and thumb of a scroll bar lie, and uses that one geometry for
// painting, hit testing and dragging. Windows' own bars keep their state in a map by window
// handle: SetScrollInfo stores range, page and position and decides visibility, while mouse input
// only sends scroll messages and leaves the stored position to whoever handles them. TScrollBar
// keeps its state in its own fields and moves its position itself through Scroll. Layouts are
// built anew for each use, so they cannot go stale.
constexpr int BarThickness = 17;
// The least thumb length in pixels, though a track shorter than this still caps it.
constexpr int MinThumb = 8;

enum class TPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// Where the parts of one bar lie for a range, page and position.
struct TBarLayout {
    TRect Whole, Up, Down, Thumb;
    bool Vertical;
    int Min, Max, Page, TrackLength, ThumbLength;
    TColor Track = clScrollBar;

    // Mirrored: a horizontal bar of a right-to-left window, whose first position is at the right.
    bool Mirrored;

    // Lays the bar out left to right or top to bottom. A vertical bar 134 high with range 0 to 99,
    // page 10 and position 45 gets 17-pixel arrows, a track of 100 and a thumb of 100 * 10 / 100 =
    // 10; its offset is 45 * 90 / 90 = 45, so the thumb starts at 17 + 45 = 62.
    TBarLayout(TRect r, bool vertical, int min, int max, int page, int pos, int thickness = BarThickness,
               bool mirrored = false)
        : Whole(r), Vertical(vertical), Min(min), Max(std::max(min, max)), Page(std::max(0, page)),
          Mirrored(mirrored && !vertical)
    {
        int length = vertical ? r.Height() : r.Width();
        // A bar too short for two full arrows splits its length between them: 20 pixels give two
        // arrows of 10, no track and no thumb.
        int arrow = std::min(thickness, length / 2);
        Up = vertical ? Bounds(r.Left, r.Top, r.Width(), arrow) : Bounds(r.Left, r.Top, arrow, r.Height());
        Down = vertical ? Bounds(r.Left, r.Bottom - arrow, r.Width(), arrow) : Bounds(r.Right - arrow, r.Top, arrow, r.Height());
        TrackLength = std::max(0, length - 2 * arrow);
        // Counted in 64 bits because a range over all of int would overflow; it is at least 1, so
        // the division below is sound.
        long long range = static_cast<long long>(Max) - Min + 1;
        ThumbLength = Page > 0 ? static_cast<int>(std::max<long long>(MinThumb, TrackLength * Page / range)) : MinThumb;
        ThumbLength = std::min(ThumbLength, TrackLength);
        long long travel = MaxPos() - Min;
        // With no travel, as when the page covers the whole range, the thumb stays at the start.
        int offset = travel > 0 ? static_cast<int>((pos - Min) * static_cast<long long>(TrackLength - ThumbLength) / travel) : 0;
        int start = (vertical ? Up.Bottom : Up.Right) + offset;
        Thumb = vertical ? Bounds(r.Left, start, r.Width(), ThumbLength) : Bounds(start, r.Top, ThumbLength, r.Height());
        // Mirroring comes last, so the sums above need to know only one direction; Up ends at the
        // right edge.
        if (Mirrored) {
            Up = Mirror(Up);
            Down = Mirror(Down);
            Thumb = Mirror(Thumb);
        }
    }

    TRect Mirror(const TRect& part) const
    {
        // Reflects about the middle of the bar: in a bar from 100 to 200, a part at 100 to 117
        // moves to 183 to 200.
        return {Whole.Left + Whole.Right - part.Right, part.Top, Whole.Left + Whole.Right - part.Left, part.Bottom};
    }

    // The last position at which a full page still ends at Max: 99 - 10 + 1 = 90 for range 0 to 99
    // and page 10.
    int MaxPos() const { return Page > 0 ? std::max(Min, Max - Page + 1) : Max; }

    TPart Hit(TPoint p) const
    {
        if (!Whole.Contains(p)) return TPart::None;
        if (Up.Contains(p)) return TPart::LineUp;
        if (Down.Contains(p)) return TPart::LineDown;
        if (Thumb.Contains(p)) return TPart::Thumb;
        // Positions grow leftwards here, so the track right of the thumb pages up.
        if (Mirrored) return p.X >= Thumb.Right ? TPart::PageUp : TPart::PageDown;
        int along = Vertical ? p.Y : p.X, thumbStart = Vertical ? Thumb.Top : Thumb.Left;
        return along < thumbStart ? TPart::PageUp : TPart::PageDown;
    }

    // The position for a thumb whose top or left edge is at this pixel.
    int PositionAt(int thumbStart) const
    {
        // Turns the left edge of a mirrored thumb back into its left-to-right place, undoing
        // Mirror.
        if (Mirrored) thumbStart = Whole.Left + Whole.Right - thumbStart - ThumbLength;
        // Up.Right would not do for a horizontal bar, since a mirrored Up lies at the far end.
        int first = Vertical ? Up.Bottom : Whole.Left + Up.Width();
        int room = TrackLength - ThumbLength;
        if (room <= 0) return Min;
        long long travel = MaxPos() - Min;
        // The inverse of the constructor's offset. Adding room / 2 rounds to the nearest position:
        // with room 90 and travel 30, pixel 44 gives 15, where plain division would give 14. The
        // clamp keeps a pointer dragged past the track within Min and MaxPos.
        long long pos = Min + (static_cast<long long>(std::clamp(thumbStart - first, 0, room)) * travel + room / 2) / room;
        return static_cast<int>(pos);
    }

    void Paint(TCanvas& c, bool enabled) const
    {
        c.Brush()->SetColor(Track);
        c.FillRect(Whole);
        TRect up = Up, down = Down, thumb = Thumb;
        unsigned inactive = enabled ? 0 : DFCS_INACTIVE;
        // The arrow pictures swap along with the mirrored rectangles, so each still points
        // outwards.
        const unsigned left = Mirrored ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT, right = Mirrored ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT;
        DrawFrameControl(c.Handle(), up, DFC_SCROLL, (Vertical ? DFCS_SCROLLUP : left) | inactive);
        DrawFrameControl(c.Handle(), down, DFC_SCROLL, (Vertical ? DFCS_SCROLLDOWN : right) | inactive);
        // A disabled bar, or one whose thumb would fill the track, shows no thumb.
        if (enabled && Page >= 0 && ThumbLength > 0 && TrackLength > ThumbLength) {
            c.Brush()->SetColor(clBtnFace);
            c.FillRect(thumb);
            DrawEdge(c.Handle(), thumb, EDGE_RAISED, BF_RECT);
        }
    }
};

unsigned CodeOf(TPart part)
{
    // The vertical codes serve horizontal bars too, as both directions share the same values. The
    // thumb is handled before this is called.
    switch (part) {
    case TPart::LineUp: return SB_LINEUP;
    case TPart::LineDown: return SB_LINEDOWN;
    case TPart::PageUp: return SB_PAGEUP;
    default: return SB_PAGEDOWN;
    }
}

// ---- The scroll bars of windows

struct TWindowBar {
    SCROLLINFO Info;
    bool Visible = false;
    bool AlwaysShow = false;
    // Shown whatever its range, until no longer kept.
    bool Kept = false;
};
struct TWindowBars {
    // Indexed by SB_HORZ and SB_VERT.
    TWindowBar Bars[2];
    int Thickness = BarThickness;
    // clNone keeps the layout's default track colour.
    TColor Color = clNone;
    int Tracking = -1; // the bar whose thumb is dragged
    // Pixels from the thumb's top or left edge to the point where it was pressed.
    int TrackOffset = 0;
};

std::unordered_map<HWND, TWindowBars>& WindowBars()
{
    // Never destroyed: windows that static objects own are destroyed at exit, possibly after it.
    static auto* bars = new std::unordered_map<HWND, TWindowBars>;
    return *bars;
}

TWindowBars* BarsOf(const TWinControl& control)
{
    // Looks up without creating anything: neither a window handle nor an entry in the map comes
    // into being by asking.
    if (!control.HandleAllocated()) return nullptr;
    auto& all = WindowBars();
    auto it = all.find(const_cast<TWinControl&>(control).Handle());
    return it == all.end() ? nullptr : &it->second;
}

void Relayout(HWND hWnd)
{
    if (TWinControl* c = FindControl(hWnd)) {
        // A bar that appears, goes or changes thickness alters the room left for child controls,
        // so they are aligned again before the repaint.
        c->Realign();
        c->Invalidate();
    }
}

// What a bar shows: its range, page, thumb and whether it stays shown.
bool SameLook(const TWindowBar& A, const TWindowBar& B)
{
    // Visible is left out because SetScrollInfo compares looks only after finding it unchanged.
    return A.Info.nMin == B.Info.nMin && A.Info.nMax == B.Info.nMax && A.Info.nPage == B.Info.nPage &&
           A.Info.nPos == B.Info.nPos && A.AlwaysShow == B.AlwaysShow;
}

TRect BarRect(const TWinControl& control, const TWindowBars& bars, int bar)
{
    // The bars lie just outside the client rectangle, in window coordinates.
    TRect wc = control.WindowClientRect();
    if (bar == SB_VERT)
        return ui::VertScrollBarOnLeft(control) ? TRect{wc.Left - bars.Thickness, wc.Top, wc.Left, wc.Bottom}
                                                : TRect{wc.Right, wc.Top, wc.Right + bars.Thickness, wc.Bottom};
    // Spans the client width only; the corner beside a vertical bar is filled by
    // PaintWindowScrollBars.
    return {wc.Left, wc.Bottom, wc.Right, wc.Bottom + bars.Thickness};
}

TBarLayout LayoutOf(const TWinControl& control, const TWindowBars& bars, int bar)
{
    const TWindowBar& b = bars.Bars[bar];
    // The mirrored flag is passed for both bars; the layout ignores it for a vertical one.
    TBarLayout layout(BarRect(control, bars, bar), bar == SB_VERT, b.Info.nMin, b.Info.nMax,
                      static_cast<int>(b.Info.nPage), b.Info.nPos, bars.Thickness, ui::VertScrollBarOnLeft(control));
    if (bars.Color != clNone) layout.Track = bars.Color;
    return layout;
}

} // namespace

int SetScrollInfo(HWND hWnd, int nBar, const SCROLLINFO& Info, bool Redraw)
{
    if (nBar != SB_HORZ && nBar != SB_VERT) return 0;
    // Creates the entry on first use. The reference stays valid if other windows gain entries
    // during Relayout, as the map does not move its elements when it grows.
    TWindowBar& b = WindowBars()[hWnd].Bars[nBar];
    const TWindowBar before = b;
    if (Info.fMask & SIF_RANGE) {
        b.Info.nMin = Info.nMin;
        b.Info.nMax = std::max(Info.nMin, Info.nMax);
    }
    if (Info.fMask & SIF_PAGE) b.Info.nPage = Info.nPage;
    if (Info.fMask & SIF_POS) b.Info.nPos = Info.nPos;
    // Taken afresh from each call: one without the flag clears it.
    b.AlwaysShow = (Info.fMask & SIF_DISABLENOSCROLL) != 0;
    long long range = static_cast<long long>(b.Info.nMax) - b.Info.nMin + 1;
    // Never below nMin, which the clamp needs: range 0 to 99 with page 200 gives 0 rather than
    // -100. With page 10 the limit is 90, so a position of 95 is stored as 90.
    int maxPos = b.Info.nPage > 0 ? static_cast<int>(std::max<long long>(b.Info.nMin, b.Info.nMax - static_cast<long long>(b.Info.nPage) + 1))
                                  : b.Info.nMax;
    b.Info.nPos = std::clamp(b.Info.nPos, b.Info.nMin, maxPos);
    // Without a reason to stay, a bar shows only if its range exceeds the page. The second test
    // hides a range of one position with page 0, where 1 > 0 would pass.
    bool visible = b.AlwaysShow || b.Kept || (range > static_cast<long long>(b.Info.nPage) && b.Info.nMax > b.Info.nMin);
    // A change of visibility is laid out even when Redraw is false, because the client area
    // changes with it.
    if (visible != b.Visible) {
        b.Visible = visible;
        Relayout(hWnd);
    } else if (Redraw && !SameLook(before, b)) {
        // A bar set to what it already shows needs no repaint.
        if (TWinControl* c = FindControl(hWnd)) c->Invalidate();
    }
    return b.Info.nPos;
}

bool GetScrollInfo(HWND hWnd, int nBar, SCROLLINFO& Info)
{
    auto& all = WindowBars();
    auto it = all.find(hWnd);
    // On failure Info is left untouched; otherwise only the fields named in its mask are filled.
    if (it == all.end() || (nBar != SB_HORZ && nBar != SB_VERT)) return false;
    const SCROLLINFO& s = it->second.Bars[nBar].Info;
    if (Info.fMask & SIF_RANGE) {
        Info.nMin = s.nMin;
        Info.nMax = s.nMax;
    }
    if (Info.fMask & SIF_PAGE) Info.nPage = s.nPage;
    if (Info.fMask & SIF_POS) Info.nPos = s.nPos;
    if (Info.fMask & SIF_TRACKPOS) Info.nTrackPos = s.nTrackPos;
    return true;
}

int SetScrollPos(HWND hWnd, int nBar, int nPos, bool Redraw)
{
    // Read first, because SetScrollInfo returns the new position, not the old one.
    int old = GetScrollPos(hWnd, nBar);
    SCROLLINFO si;
    si.fMask = SIF_POS;
    si.nPos = nPos;
    SetScrollInfo(hWnd, nBar, si, Redraw);
    return old;
}

int GetScrollPos(HWND hWnd, int nBar)
{
    SCROLLINFO si;
    si.fMask = SIF_POS;
    // A window without bars reads as position 0.
    return GetScrollInfo(hWnd, nBar, si) ? si.nPos : 0;
}

bool SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, bool Redraw)
{
    SCROLLINFO si;
    si.fMask = SIF_RANGE;
    si.nMin = nMinPos;
    si.nMax = nMaxPos;
    // Page and position are kept, but the position is clamped to the new range.
    SetScrollInfo(hWnd, nBar, si, Redraw);
    return true;
}

bool ShowScrollBar(HWND hWnd, int wBar, bool bShow)
{
    auto& bars = WindowBars()[hWnd];
    for (int bar : {SB_HORZ, SB_VERT})
        if (wBar == bar || wBar == SB_BOTH) {
            // Holds until the next SetScrollInfo for that bar, which works out both flags anew.
            bars.Bars[bar].Visible = bShow;
            bars.Bars[bar].AlwaysShow = bShow;
        }
    Relayout(hWnd);
    return true;
}

int GetSystemMetrics(int nIndex)
{
    switch (nIndex) {
    case SM_CXSCREEN: return ui::Backend().ScreenMetrics().Width;
    case SM_CYSCREEN: return ui::Backend().ScreenMetrics().Height;
    // The default thickness; one set for a single window by SetWindowScrollBarLook does not show
    // here.
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CXHSCROLL: case SM_CYVSCROLL: return BarThickness;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXICON: case SM_CYICON: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CXMENUSIZE: return 18;
    default: return 0;
    }
}

namespace ui {

TSize WindowScrollBarSpace(const TWinControl& control)
{
    const TWindowBars* bars = BarsOf(control);
    if (!bars) return {};
    // The vertical bar takes width and the horizontal one height.
    return {bars->Bars[SB_VERT].Visible ? bars->Thickness : 0, bars->Bars[SB_HORZ].Visible ? bars->Thickness : 0};
}

bool VertScrollBarOnLeft(const TControl& control)
{
    return control.BiDiMode() == bdRightToLeft || control.BiDiMode() == bdRightToLeftNoAlign;
}

// Needed when a window goes: the map is never destroyed, and a later window with the same handle
// value would otherwise inherit these bars.
void ForgetWindowScrollBars(HWND hWnd) { WindowBars().erase(hWnd); }

void KeepWindowScrollBar(HWND hWnd, int Bar, bool Keep)
{
    if (Bar != SB_HORZ && Bar != SB_VERT) return;
    TWindowBar& b = WindowBars()[hWnd].Bars[Bar];
    if (b.Kept == Keep) return;
    b.Kept = Keep;
    const long long range = static_cast<long long>(b.Info.nMax) - b.Info.nMin + 1;
    // The same rule as in SetScrollInfo, and the two must agree. A bar no longer kept therefore
    // stays if its range still calls for it.
    const bool visible = b.AlwaysShow || Keep || (range > static_cast<long long>(b.Info.nPage) && b.Info.nMax > b.Info.nMin);
    if (visible == b.Visible) return;
    b.Visible = visible;
    Relayout(hWnd);
}

void SetWindowScrollBarLook(HWND hWnd, int Thickness, TColor Color)
{
    TWindowBars& bars = WindowBars()[hWnd];
    // Zero or less restores the default thickness.
    const int thickness = Thickness > 0 ? Thickness : BarThickness;
    if (bars.Thickness == thickness && bars.Color == Color) return;
    bars.Thickness = thickness;
    bars.Color = Color;
    Relayout(hWnd);
}

void PaintWindowScrollBars(TWinControl& control, TCanvas& canvas)
{
    TWindowBars* bars = BarsOf(control);
    if (!bars) return;
    for (int bar : {SB_HORZ, SB_VERT})
        if (bars->Bars[bar].Visible) LayoutOf(control, *bars, bar).Paint(canvas, control.IsEnabledWithParents());
    // Neither bar covers the square where the two meet, so it is filled separately.
    if (bars->Bars[SB_HORZ].Visible && bars->Bars[SB_VERT].Visible) {
        TRect wc = control.WindowClientRect();
        const int x = VertScrollBarOnLeft(control) ? wc.Left - bars->Thickness : wc.Right;
        canvas.Brush()->SetColor(clBtnFace);
        canvas.FillRect({x, wc.Bottom, x + bars->Thickness, wc.Bottom + bars->Thickness});
    }
}

bool WindowScrollBarMouse(TWinControl& control, TMessage& message)
{
    // Returns true when a bar used the message. A drag in progress takes every message, wherever
    // the pointer is; otherwise only a left press on a visible bar counts.
    TWindowBars* bars = BarsOf(control);
    if (!bars) return false;
    TRect wc = control.WindowClientRect();
    // Window coordinates of the point (the message carries client ones).
    TPoint p{message.LParamLoSigned() + wc.Left, message.LParamHiSigned() + wc.Top};
    auto send = [&](int bar, unsigned code, int pos) {
        control.Perform(bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MakeWParam(code, static_cast<unsigned>(pos)), 0);
    };
    if (bars->Tracking >= 0) {
        int bar = bars->Tracking;
        TWindowBar& b = bars->Bars[bar];
        TBarLayout layout = LayoutOf(control, *bars, bar);
        int start = (bar == SB_VERT ? p.Y : p.X) - bars->TrackOffset;
        int pos = layout.PositionAt(start);
        // Stored before sending, so that a handler can read it through SIF_TRACKPOS. The thumb
        // itself moves only once the handler sets nPos.
        b.Info.nTrackPos = pos;
        if (message.Msg == WM_MOUSEMOVE) {
            send(bar, SB_THUMBTRACK, pos);
        } else if (message.Msg == WM_LBUTTONUP) {
            // The drag is ended before the messages go out, so handlers find it finished.
            bars->Tracking = -1;
            control.SetMouseCapture(false);
            send(bar, SB_THUMBPOSITION, pos);
            send(bar, SB_ENDSCROLL, 0);
        }
        return true;
    }
    // A quick second click arrives as a double click and must scroll like a first one.
    if (message.Msg != WM_LBUTTONDOWN && message.Msg != WM_LBUTTONDBLCLK) return false;
    for (int bar : {SB_HORZ, SB_VERT}) {
        TWindowBar& b = bars->Bars[bar];
        if (!b.Visible) continue;
        TBarLayout layout = LayoutOf(control, *bars, bar);
        TPart part = layout.Hit(p);
        if (part == TPart::None) continue;
        if (part == TPart::Thumb) {
            bars->Tracking = bar;
            // Keeps the thumb from jumping to the pointer: pressed at 70 with its top at 62, the
            // offset is 8, and a move to 80 puts the top at 72.
            bars->TrackOffset = bar == SB_VERT ? p.Y - layout.Thumb.Top : p.X - layout.Thumb.Left;
            control.SetMouseCapture(true);
        } else {
            send(bar, CodeOf(part), 0);
            send(bar, SB_ENDSCROLL, 0);
        }
        return true;
    }
    return false;
}

} // namespace ui

// ---- TScrollBar

TScrollBar::TScrollBar(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetTabStop(true);
    FColor = clScrollBar;
    SetBounds(0, 0, 121, BarThickness);
}

void TScrollBar::SetKind(TScrollBarKind Value)
{
    if (FKind == Value) return;
    FKind = Value;
    // Swaps width and height, so a bar of 121 by 17 becomes 17 by 121.
    SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

// Matches TBarLayout::MaxPos, so the limit of the position and the end of the thumb's travel
// agree.
int TScrollBar::MaxPosition() const { return FPageSize > 0 ? std::max(FMin, FMax - FPageSize + 1) : FMax; }

void TScrollBar::SetParams(int APosition, int AMin, int AMax)
{
    // Checked before any field changes, so a refused call leaves the bar as it was.
    if (AMax < AMin) throw EInvalidOperation("Scroll bar property out of range");
    FMin = AMin;
    FMax = AMax;
    // Comes after the new limits are stored, because MaxPosition reads them.
    APosition = std::clamp(APosition, FMin, MaxPosition());
    bool changed = APosition != FPosition;
    FPosition = APosition;
    Invalidate();
    // Fires last, when all fields are consistent, and only if the clamped position differs.
    if (changed) Change();
}

void TScrollBar::SetPageSize(int Value)
{
    FPageSize = Value;
    // A larger page lowers the highest position: with range 0 to 100, going from page 0 to 10
    // moves position 95 to 91 and fires Change.
    SetParams(FPosition, FMin, FMax);
}

void TScrollBar::Change()
{
    if (OnChange) OnChange(this);
}

void TScrollBar::Scroll(TScrollCode ScrollCode, int ScrollPos)
{
    // Runs before the position is stored, so a handler still finds the old one on the control. The
    // value it gets may lie outside the range, as callers add their steps unchecked.
    if (OnScroll) OnScroll(this, ScrollCode, ScrollPos);
    SetPosition(ScrollPos);
}

void TScrollBar::Paint()
{
    TBarLayout layout(ClientRect(), FKind == sbVertical, FMin, FMax, FPageSize, FPosition);
    // The layout treats a negative page size as 0, so it is passed on as a disabled look instead.
    layout.Paint(*Canvas(), IsEnabledWithParents() && FPageSize >= 0);
}

// Asks for the arrow keys, which a dialog would otherwise use to move the focus.
void TScrollBar::HandleGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

void TScrollBar::KeyDown(unsigned short& Key, TShiftState Shift)
{
    // Key is a reference, so the switch acts on whatever the inherited handling leaves in it.
    TCustomControl::KeyDown(Key, Shift);
    switch (Key) {
    case VK_LEFT: case VK_UP: Scroll(scLineUp, FPosition - FSmallChange); break;
    case VK_RIGHT: case VK_DOWN: Scroll(scLineDown, FPosition + FSmallChange); break;
    case VK_PRIOR: Scroll(scPageUp, FPosition - FLargeChange); break;
    case VK_NEXT: Scroll(scPageDown, FPosition + FLargeChange); break;
    case VK_HOME: Scroll(scTop, FMin); break;
    case VK_END: Scroll(scBottom, MaxPosition()); break;
    default: return;
    }
    // Closes each keyboard scroll; keys that do not scroll have returned already.
    Scroll(scEndScroll, FPosition);
}

void TScrollBar::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        TBarLayout layout(ClientRect(), FKind == sbVertical, FMin, FMax, FPageSize, FPosition);
        switch (layout.Hit({X, Y})) {
        case TPart::LineUp: Scroll(scLineUp, FPosition - FSmallChange); break;
        case TPart::LineDown: Scroll(scLineDown, FPosition + FSmallChange); break;
        case TPart::PageUp: Scroll(scPageUp, FPosition - FLargeChange); break;
        case TPart::PageDown: Scroll(scPageDown, FPosition + FLargeChange); break;
        case TPart::Thumb:
            FTracking = true;
            FTrackOffset = FKind == sbVertical ? Y - layout.Thumb.Top : X - layout.Thumb.Left;
            break;
        default: break;
        }
    }
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
}

void TScrollBar::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    if (FTracking) {
        TBarLayout layout(ClientRect(), FKind == sbVertical, FMin, FMax, FPageSize, FPosition);
        // The layout is rebuilt on each move from the position the previous one set, while the
        // offset from the press keeps the thumb under the pointer.
        Scroll(scTrack, layout.PositionAt((FKind == sbVertical ? Y : X) - FTrackOffset));
    }
    TCustomControl::HandleMouseMove(Shift, X, Y);
}

void TScrollBar::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        // The moves have already set the position; this reports it as final before the scroll
        // ends.
        if (FTracking) Scroll(scPosition, FPosition);
        FTracking = false;
        Scroll(scEndScroll, FPosition);
    }
    TCustomControl::HandleMouseUp(Button, Shift, X, Y);
}
