// TFormHost: paints a form's control tree into its surface and turns the
// host's input into messages for the right control.
#include "platform/ui/FormHost.h"
#include "platform/ui/ControlPainting.h"
#include "platform/ui/MDIClient.h"

#include "platform/ui/DragDrop.h"

#include <cstdlib>

#include "platform/graphics/DeviceContext.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Redraw.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/PopupWatch.h"
#include "platform/ui/Preedit.h"
#include "platform/ui/Screen.h"

namespace ui {

namespace {

// Stands between one native window and one form's control tree. Painting goes into FSurface:
// Invalidate gathers a dirty rectangle, Paint sends paint messages down the tree for it and
// Present shows the result. Input comes in through the Native methods, which first deal with modal
// forms, open menus, popups and drags, then choose a control and deliver a message to it.
// Positions arrive in surface coordinates, where the menu bar lies above the client area. Handlers
// may destroy controls, so pointers are checked or looked up again after a message.
constexpr std::uint64_t DoubleClickTimeMs = 500;
// Applies to each axis by itself, and the limit still counts as near.
constexpr int DoubleClickDistance = 4;

// Delivers a message the way input arrives: exceptions go to the application.
void Deliver(TControl& control, TMessage& m)
{
    // Windowed controls take the message through MainWndProc. The others have their WindowProc
    // called directly, which is why the catch below is needed for them.
    if (auto* w = dynamic_cast<TWinControl*>(&control)) {
        w->MainWndProc(m);
        return;
    }
    try {
        control.WindowProc(m);
    } catch (...) {
        if (Application) Application->HandleException(&control);
        else throw;
    }
}

bool IsButtonDown(unsigned msg)
{
    return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN;
}

unsigned DoubleOf(unsigned msg) { return msg + 2; } // WM_xBUTTONDOWN + 2 is WM_xBUTTONDBLCLK

TNativeCursor NativeCursorOf(TCursor c)
{
    // A registered number stands for one of the shapes.
    if (c > 0 && Screen) c = Screen->Cursors(c);
    switch (c) {
    case crIBeam: return TNativeCursor::IBeam;
    case crHourGlass: case crAppStart: return TNativeCursor::Wait;
    case crCross: return TNativeCursor::Cross;
    case crUpArrow: return TNativeCursor::UpArrow;
    case crSizeAll: return TNativeCursor::SizeAll;
    case crSizeNESW: return TNativeCursor::SizeNESW;
    case crSizeNS: case crVSplit: return TNativeCursor::SizeNS;
    case crSizeNWSE: return TNativeCursor::SizeNWSE;
    case crSizeWE: case crHSplit: return TNativeCursor::SizeWE;
    case crNo: case crNoDrop: return TNativeCursor::No;
    case crDrag: return TNativeCursor::Drag;
    case crHandPoint: return TNativeCursor::HandPoint;
    case crHelp: return TNativeCursor::Help;
    case crNone: return TNativeCursor::Hidden;
    case crCell: return TNativeCursor::Cell;
    case crAllScroll: return TNativeCursor::AllScroll;
    case crArrowN: return TNativeCursor::ArrowN;
    case crArrowS: return TNativeCursor::ArrowS;
    case crArrowE: return TNativeCursor::ArrowE;
    case crArrowW: return TNativeCursor::ArrowW;
    case crArrowNE: return TNativeCursor::ArrowNE;
    case crArrowNW: return TNativeCursor::ArrowNW;
    case crArrowSE: return TNativeCursor::ArrowSE;
    case crArrowSW: return TNativeCursor::ArrowSW;
    default: return TNativeCursor::Arrow;
    }
}

// Another form is modal and this one may not take input.
bool BlockedByModal(TCustomForm& form)
{
    // Popups are exempt, so that a drop-down or menu opened from the modal form can still be used.
    TCustomForm* modal = Screen ? Screen->ModalForm() : nullptr;
    return modal && modal != &form && !form.Popup();
}

// Paints control and its children at origin of dc, within clip. The form of
// the tree (root) paints no frame: its window is the host's.
void PaintTree(HDC dc, TControl& control, const TControl* root, TPoint origin, const TRect& clip)
{
    auto* win = dynamic_cast<TWinControl*>(&control);
    // Ends the whole branch: the children are reached only from here, so they keep their pixels as
    // well.
    if (win && !ui::RedrawOn(*win)) return;
    TRect windowRect = Bounds(origin.X, origin.Y, control.Width(), control.Height());
    TPoint clientOrigin = origin;
    TRect clientRect = windowRect;
    // Windows inside the tree have a frame, so their client area starts at an offset. The root's
    // client area starts right at origin. PaintControlTo passes no root, and so its control paints
    // its frame too.
    if (win && win != root) {
        TRect wc = win->WindowClientRect();
        clientOrigin = {origin.X + wc.Left, origin.Y + wc.Top};
        clientRect = Bounds(clientOrigin.X, clientOrigin.Y, wc.Width(), wc.Height());
    } else if (win) {
        clientRect = Bounds(origin.X, origin.Y, win->ClientWidth(), win->ClientHeight());
    }
    TRect visible = IntersectRect(clip, windowRect);
    if (visible.IsEmpty()) return;

    auto send = [&](unsigned msg, TPoint at, const TRect& limit) {
        int saved = SaveDC(dc);
        // The origin must be set before the clip, since IntersectClipRect takes coordinates
        // relative to it. With the origin at x 30, a limit starting at 35 becomes 5. RestoreDC
        // undoes both, along with whatever the handler changed in the DC.
        SetViewportOrgEx(dc, at.X, at.Y);
        IntersectClipRect(dc, limit.Left - at.X, limit.Top - at.Y, limit.Right - at.X, limit.Bottom - at.Y);
        TMessage m{msg, reinterpret_cast<WPARAM>(dc), 0, 0};
        Deliver(control, m);
        RestoreDC(dc, saved);
    };

    if (!win) {
        send(WM_PAINT, origin, visible);
        return;
    }
    if (win != root) send(WM_NCPAINT, origin, visible);
    TRect clientClip = IntersectRect(visible, clientRect);
    if (clientClip.IsEmpty()) return;
    // The background comes first, as it would wipe out anything painted before it.
    send(WM_ERASEBKGND, clientOrigin, clientClip);
    send(WM_PAINT, clientOrigin, clientClip);
    // Graphic children share the parent's pixels; windowed children lie above them.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < win->ControlCount(); ++i) {
            TControl* child = win->Controls(i);
            bool windowed = dynamic_cast<TWinControl*>(child) != nullptr;
            // Within a pass a later child is painted over an earlier one.
            if (windowed != (pass == 1) || !child->Visible()) continue;
            PaintTree(dc, *child, root, {clientOrigin.X + child->Left(), clientOrigin.Y + child->Top()}, clientClip);
        }
    }
}

// A window whose redrawing is off keeps its pixels: nothing behind it, its
// parent's background included, paints over it.
void KeepRedrawOffPixels(HDC dc, TCustomForm& form, TPoint origin)
{
    for (TWinControl* win : ui::RedrawOffWindows()) {
        if (win->GetParentForm() != &form || win == &form || !win->Visible()) continue;
        const TPoint client = win->ClientToParent({0, 0}, &form);
        const TRect wc = win->WindowClientRect();
        // ClientToParent gives the corner of the client area, so the frame is taken off to reach
        // the window's own corner: client x 12 with a frame of 2 gives 10. The exclusion stays in
        // force for the whole paint, because the clips set later can only narrow it.
        const int left = origin.X + client.X - wc.Left;
        const int top = origin.Y + client.Y - wc.Top;
        ExcludeClipRect(dc, left, top, left + win->Width(), top + win->Height());
    }
}

} // namespace

TFormHost::TFormHost(TCustomForm& form) : FForm(form) {}

TFormHost::~TFormHost() = default;

void TFormHost::CreateNative(const TNativeWindowParams& params)
{
    FNative = Backend().CreateNativeWindow(params, *this);
}

void TFormHost::DestroyNative()
{
    if (FMouseControl) FMouseControl = nullptr;
    FNative.reset();
}

void TFormHost::ResizeSurface(int width, int height)
{
    // An unchanged size keeps the pixels; a new one makes the whole surface dirty.
    if (FSurface.Width() == width && FSurface.Height() == height) return;
    FSurface.SetSize(width, height);
    FDirty = {0, 0, width, height};
}

TPoint TFormHost::ClientOffset() const { return {0, FForm.MenuBarHeight()}; }

void TFormHost::Invalidate(const TRect& surfaceArea, bool)
{
    TRect r = IntersectRect(surfaceArea, {0, 0, FSurface.Width(), FSurface.Height()});
    // One rectangle covers everything that is dirty. Areas 0, 0 to 10, 10 and 90, 90 to 100, 100
    // are painted as 0, 0 to 100, 100.
    FDirty = UnionRect(FDirty, r);
}

void TFormHost::Paint()
{
    // A handler that asks for painting while a paint is under way gets nothing here; its area
    // stays dirty for a later call.
    if (FPainting || FDirty.IsEmpty() || FSurface.Empty()) return;
    FPainting = true;
    TRect area = FDirty;
    // Cleared before painting, so that what handlers invalidate meanwhile is kept and not lost at
    // the end.
    FDirty = {};
    {
        HDC dc = CreateBitmapDC(FSurface);
        // Runs even if painting throws. Otherwise FPainting would stay set and the form would
        // never paint again.
        const rtl::ScopeExit done([&] {
            DeleteDC(dc);
            FPainting = false;
        });
        if (auto* bar = FForm.MenuBar(); bar && area.Top < bar->Height()) bar->Paint(dc, FSurface.Width());
        TPoint o = ClientOffset();
        TRect client{o.X, o.Y, FSurface.Width(), FSurface.Height()};
        // Comes after the menu bar, which lies outside the client area, and before the tree, whose
        // painting it limits.
        KeepRedrawOffPixels(dc, FForm, o);
        PaintControlTree(dc, FForm, o, IntersectRect(area, client));
    }
    FSurface.PixelsChanged();
    Present(area);
}

void TFormHost::Present(const TRect& surfaceArea)
{
    if (FNative && FForm.Visible()) FNative->Present(FSurface, surfaceArea);
}

void TFormHost::PaintControlTree(HDC dc, TControl& control, TPoint origin, const TRect& clip)
{
    PaintTree(dc, control, &FForm, origin, clip);
}

void PaintControlTo(TControl& Control, HDC DC, TPoint Origin)
{
    PaintTree(DC, Control, nullptr, Origin, Bounds(Origin.X, Origin.Y, Control.Width(), Control.Height()));
}

TControl* TFormHost::ControlAt(TPoint surfacePos) const
{
    TPoint o = ClientOffset();
    TPoint p{surfacePos.X - o.X, surfacePos.Y - o.Y};
    // Over the menu bar there is no control. Below it the result is at least the form itself.
    if (p.Y < 0) return nullptr;
    TWinControl* parent = &FForm;
    while (true) {
        TControl* child = parent->ControlAtPos(p, true);
        if (!child) return parent;
        auto* w = dynamic_cast<TWinControl*>(child);
        if (!w) return child;
        TRect wc = w->WindowClientRect();
        // Moves the point into the child's client area before looking deeper. Point 50, 40 over a
        // child at 10, 10 with a frame of 2 becomes 38, 28.
        p = {p.X - child->Left() - wc.Left, p.Y - child->Top() - wc.Top};
        parent = w;
    }
}

TPoint TFormHost::SurfaceToScreen(TPoint surfacePos) const
{
    // The surface starts one menu bar height above the client area, hence the negative y.
    TPoint origin = FForm.ClientToScreen({0, -FForm.MenuBarHeight()});
    return {origin.X + surfacePos.X, origin.Y + surfacePos.Y};
}

int TFormHost::NativeDragOver(TDragData& data, TPoint pos, TShiftState keys, int allowed)
{
    if (BlockedByModal(FForm)) return DROPEFFECT_NONE;
    // The pointer is where the drag is: targets that ask the mouse find it there.
    if (Mouse) Mouse->SetCursorPosition(SurfaceToScreen(pos));
    DWORD k = static_cast<DWORD>(ShiftStateToMouseKeys(keys)) | (keys.Contains(ssAlt) ? MK_ALT : 0);
    return static_cast<int>(DragOverControl(ControlAt(pos), data, SurfaceToScreen(pos), k, static_cast<DWORD>(allowed)));
}

void TFormHost::NativeDragLeave() { DragLeaveTarget(); }

int TFormHost::NativeDrop(TDragData& data, TPoint pos, TShiftState keys, int allowed)
{
    if (BlockedByModal(FForm)) {
        // The target was told of the drag before, so it has to hear that it is over even though
        // nothing is dropped.
        DragLeaveTarget();
        return DROPEFFECT_NONE;
    }
    if (Mouse) Mouse->SetCursorPosition(SurfaceToScreen(pos));
    DWORD k = static_cast<DWORD>(ShiftStateToMouseKeys(keys)) | (keys.Contains(ssAlt) ? MK_ALT : 0);
    return static_cast<int>(DropOnControl(ControlAt(pos), data, SurfaceToScreen(pos), k, static_cast<DWORD>(allowed)));
}

void TFormHost::ControlGone(const TControl* control)
{
    // Must be called before a control goes away, or both pointers would dangle. Clearing the last
    // pressed control also stops a new one at the same address from completing its double click.
    if (FMouseControl == control) FMouseControl = nullptr;
    if (FLastDownControl == control) FLastDownControl = nullptr;
}

void TFormHost::TrackMouseControl(TControl* control)
{
    if (control == FMouseControl) return;
    TControl* old = FMouseControl;
    // Stored before the leave message is sent, so that a nested call from the handler sees the new
    // state.
    FMouseControl = control;
    if (old) {
        TMessage leave{CM_MOUSELEAVE, 0, 0, 0};
        Deliver(*old, leave);
    }
    // The leave handler may have destroyed the new control or moved the pointer on; in both cases
    // FMouseControl differs and no enter message is sent.
    if (control && FMouseControl == control) {
        TMessage enter{CM_MOUSEENTER, 0, 0, 0};
        Deliver(*control, enter);
    }
}

unsigned TFormHost::DoubleClickMessage(unsigned msg, TControl* target, TPoint pos)
{
    std::uint64_t now = Backend().NowMs();
    // Needs the same button and control, close in time and place. After a press at 10, 10 and time
    // 1000, one at 13, 14 and time 1400 makes a pair; one at 15, 10 does not.
    bool isDouble = msg == FLastDownMsg && target == FLastDownControl && now - FLastDownTime <= DoubleClickTimeMs &&
                    std::abs(pos.X - FLastDownPos.X) <= DoubleClickDistance &&
                    std::abs(pos.Y - FLastDownPos.Y) <= DoubleClickDistance;
    if (isDouble) {
        // A third press starts a new pair.
        FLastDownMsg = 0;
        // Controls without csDoubleClicks get a second plain press instead.
        return target->ControlStyle().Contains(csDoubleClicks) ? DoubleOf(msg) : msg;
    }
    FLastDownMsg = msg;
    FLastDownControl = target;
    FLastDownPos = pos;
    FLastDownTime = now;
    return msg;
}

TWinControl* TFormHost::KeyTarget() const
{
    TWinControl* target = FocusedControl();
    if (!target) return &FForm;
    // A popup shown without taking the keyboard gets its keys through the
    // window that opened it while one of its controls holds the focus.
    const TCustomForm* form = target->GetParentForm();
    if (form == &FForm || (form && form->Popup() && form->Visible())) return target;
    // Keys of an MDI frame go on to the focused control of its active child.
    if (form && MDIFrameFor(*form) == &FForm) return target;
    return &FForm;
}

TFormHost* TFormHost::ModalInFront() const
{
    // Null has two meanings: nothing blocks this form, or the modal form is not visible. Callers
    // therefore check BlockedByModal again and drop the input in the second case.
    if (!BlockedByModal(FForm)) return nullptr;
    TCustomForm* modal = Screen->ModalForm();
    return modal->Visible() ? modal->FHost.get() : nullptr;
}

void TFormHost::NativeKey(unsigned msg, unsigned short vk, std::uint32_t keyData)
{
    if (TFormHost* front = ModalInFront()) {
        front->NativeKey(msg, vk, keyData);
        return;
    }
    NoteInput();
    bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
    // Recorded before the modal check, so that the key state stays right even when the key itself
    // is dropped.
    SetKeyDown(vk, down);
    if (BlockedByModal(FForm)) return;
    if (down && Application) Application->CancelHint();
    // Each press decides afresh whether its character may follow. NativeChar reads the flag.
    if (down) FSuppressChar = false;
    if (down && vk == VK_ESCAPE && ControlDragCancel()) {
        FSuppressChar = true;
        return;
    }
    if (TMenuTracker* tracker = ActiveMenuTracker()) {
        // An open menu takes every key; letters go on as characters for its access keys.
        tracker->HandleKey(msg, vk);
        // For F the character goes on to the tracker through NativeChar; for an arrow key it is
        // held back.
        FSuppressChar = down && !((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'));
        return;
    }
    if (auto* bar = FForm.MenuBar(); bar && bar->HandleKey(msg, vk)) {
        FSuppressChar = down;
        return;
    }
    TWinControl* target = KeyTarget();
    // The handle is kept instead of the pointer: the CN_ message may destroy the target, and
    // FindControl then finds nothing.
    HWND handle = target->Handle();
    if (down || msg == WM_KEYUP || msg == WM_SYSKEYUP) {
        // The control's own side sees the key first and can consume it with a nonzero Result.
        // WM_SYSKEYUP has no such form and goes straight to the plain message below.
        unsigned reflected = msg == WM_KEYDOWN ? CN_KEYDOWN : msg == WM_SYSKEYDOWN ? CN_SYSKEYDOWN
                             : msg == WM_KEYUP ? CN_KEYUP : 0;
        if (reflected) {
            TMessage cn{reflected, vk, static_cast<LPARAM>(keyData), 0};
            target->MainWndProc(cn);
            if (cn.Result != 0) {
                // Consumed before the control: no character follows.
                if (down) FSuppressChar = true;
                return;
            }
        }
    }
    if (TWinControl* still = FindControl(handle)) {
        TMessage m{msg, vk, static_cast<LPARAM>(keyData), 0};
        still->MainWndProc(m);
    }
}

void TFormHost::NativePreedit(const std::string& Text)
{
    if (TFormHost* front = ModalInFront()) {
        front->NativePreedit(Text);
        return;
    }
    if (BlockedByModal(FForm)) return;
    // Unfinished input goes to the same control that would get the characters.
    ui::SetPreedit(KeyTarget(), Text);
}

void TFormHost::NativeChar(char32_t ch, std::uint32_t keyData, bool sysChar)
{
    if (TFormHost* front = ModalInFront()) {
        front->NativeChar(ch, keyData, sysChar);
        return;
    }
    NoteInput();
    // A key already used up, by a menu or a cancelled drag for example, must not type its
    // character as well.
    if (FSuppressChar || BlockedByModal(FForm)) return;
    if (TMenuTracker* tracker = ActiveMenuTracker()) {
        tracker->HandleChar(ch);
        return;
    }
    TWinControl* target = KeyTarget();
    HWND handle = target->Handle();
    TMessage cn{sysChar ? CN_SYSCHAR : CN_CHAR, ch, static_cast<LPARAM>(keyData), 0};
    target->MainWndProc(cn);
    if (cn.Result != 0) return;
    if (TWinControl* still = FindControl(handle)) {
        TMessage m{sysChar ? WM_SYSCHAR : WM_CHAR, ch, static_cast<LPARAM>(keyData), 0};
        still->MainWndProc(m);
    }
}

bool TFormHost::NativeViewPress(TPoint pos)
{
    // A click beside an open menu or drop-down closes it and does nothing else.
    if (!ActiveMenuTracker() && !OpenPopup()) return false;
    NoteInput();
    TPoint surfaceOrigin = FForm.ClientToScreen({0, -FForm.MenuBarHeight()});
    if (Mouse) Mouse->SetCursorPosition({surfaceOrigin.X + pos.X, surfaceOrigin.Y + pos.Y});
    if (TMenuTracker* tracker = ActiveMenuTracker()) tracker->OutsidePress();
    else PopupWatchPress(&FForm);
    return true;
}

void TFormHost::NativeMouse(unsigned msg, TPoint pos, TShiftState shift)
{
    NoteInput();
    TPoint screenPos = SurfaceToScreen(pos);
    if (Mouse) Mouse->SetCursorPosition(screenPos);
    // The button state is kept up to date before any of the returns below, so a release is noted
    // even when its message goes nowhere.
    if (msg == WM_LBUTTONDOWN) SetKeyDown(VK_LBUTTON, true);
    if (msg == WM_LBUTTONUP) SetKeyDown(VK_LBUTTON, false);
    if (msg == WM_RBUTTONDOWN) SetKeyDown(VK_RBUTTON, true);
    if (msg == WM_RBUTTONUP) SetKeyDown(VK_RBUTTON, false);
    if (BlockedByModal(FForm)) return;
    // A drag between controls takes the pointer until it drops or is cancelled.
    if (ControlDragMouse(msg, screenPos)) {
        if (FNative) FNative->SetCursor(NativeCursorOf(Screen ? Screen->Cursor() : crDefault));
        return;
    }
    // A press outside the open menu closes it and is used up by that. Presses on the menu's own
    // windows go on.
    if (TMenuTracker* tracker = ActiveMenuTracker(); tracker && IsButtonDown(msg) && !tracker->Owns(&FForm)) {
        tracker->OutsidePress();
        return;
    }
    TControl* capture = CaptureControl();
    if (capture && capture->GetParentForm() != &FForm) {
        // A press on another window means no button is held over the capturing
        // one any more: its capture is left over and would swallow the next
        // clicks. Drop-downs and menus are the capturing control's own popups.
        if (IsButtonDown(msg) && !FForm.Popup()) SetCaptureControl(nullptr);
        capture = nullptr;
    }
    if (IsButtonDown(msg)) {
        // Popups and activation run their handlers before ControlAt is asked, so the hit reflects
        // any change they made.
        PopupWatchPress(&FForm);
        if (Application) Application->CancelHint();
        if (!FForm.Popup() && !FForm.Active()) ActivateForm(&FForm);
    }
    if (auto* bar = FForm.MenuBar(); bar && !capture && pos.Y < bar->Height()) {
        TrackMouseControl(nullptr);
        bar->HandleMouse(msg, pos);
        return;
    }
    TControl* hit = ControlAt(pos);
    // During a capture only the capturing control can count as under the pointer; other controls
    // get no enter message while it lasts.
    TrackMouseControl(capture ? (hit == capture ? capture : nullptr) : hit);
    TControl* target = capture ? capture : hit;
    if (!target) return;
    // Not checked during a capture, so a control disabled in mid-press still gets its button
    // release.
    if (!capture && !target->IsEnabledWithParents()) return;
    if (IsButtonDown(msg)) msg = DoubleClickMessage(msg, target, pos);
    // Worked out from the screen position, because a capturing control may be sent points outside
    // itself.
    TPoint local = target->ScreenToClient(screenPos);
    if (msg == WM_MOUSEMOVE && FNative) {
        ShowCursorOf(*target);
        if (Application) Application->HintMouseMessage(target);
    }
    TMessage m{msg, ShiftStateToMouseKeys(shift), MakeLParam(local.X, local.Y), 0};
    Deliver(*target, m);
    // The control may have chosen another cursor for the point it was told
    // about; show it now rather than at the next move. A control gone
    // meanwhile is no longer the one the pointer is over.
    if (FNative && (FMouseControl == target || CaptureControl() == target)) ShowCursorOf(*target);
}

void TFormHost::ShowCursorOf(TControl& target)
{
    // A cursor set for the whole screen wins. Otherwise the first one that is not the default
    // counts, from the control up through its parents. Callers make sure that FNative exists.
    TCursor cursor = Screen && Screen->Cursor() != crDefault ? Screen->Cursor() : target.Cursor();
    for (TControl* c = &target; cursor == crDefault && c->Parent(); c = c->Parent()) cursor = c->Parent()->Cursor();
    FNative->SetCursor(NativeCursorOf(cursor));
}

void TFormHost::NativeWheel(int delta, TPoint pos, TShiftState shift)
{
    if (BlockedByModal(FForm)) return;
    TControl* target = FocusedControl();
    // The hint floats over the control it tells of: a wheel turned over it
    // closes it and scrolls the focused control as it would have anyway.
    const bool overHint = Application && Application->HintWindow() == &FForm;
    if (overHint) Application->CancelHint();
    // The focused control gets the wheel only if it belongs to this form or the pointer is over a
    // hint; otherwise the control under the pointer does.
    if (!target || (target->GetParentForm() != &FForm && !overHint)) target = ControlAt(pos);
    if (!target) return;
    TPoint surfaceOrigin = FForm.ClientToScreen({0, -FForm.MenuBarHeight()});
    TPoint screenPos{surfaceOrigin.X + pos.X, surfaceOrigin.Y + pos.Y};
    // The wheel message carries screen coordinates, unlike the other mouse messages, which carry
    // the control's own.
    TMessage m{WM_MOUSEWHEEL, MakeWParam(static_cast<unsigned>(ShiftStateToMouseKeys(shift)), static_cast<unsigned>(delta)),
               MakeLParam(screenPos.X, screenPos.Y), 0};
    Deliver(*target, m);
}

void TFormHost::NativeMouseLeave()
{
    // During a capture the pointer may leave the window and the drag still goes on, so the tracked
    // control stays.
    if (!CaptureControl()) TrackMouseControl(nullptr);
    if (auto* bar = FForm.MenuBar()) bar->MouseLeft();
    if (Application) Application->PointerLeftForm(&FForm);
}

void TFormHost::NativeResized(int clientWidth, int clientHeight)
{
    // Also ends the echo when the native window only confirms a size the surface already has.
    if (clientWidth == FSurface.Width() && clientHeight == FSurface.Height()) return;
    // What the form has beyond its surface is the frame, and it is kept. A form of 408 by 330 with
    // a surface of 400 by 300 becomes 508 by 430 for a new client size of 500 by 400.
    int frameW = FForm.Width() - FSurface.Width();
    int frameH = FForm.Height() - FSurface.Height();
    FForm.SetBounds(FForm.Left(), FForm.Top(), clientWidth + frameW, clientHeight + frameH);
}

void TFormHost::NativeMoved(TPoint screenTopLeft)
{
    TPoint now = FForm.ClientToScreen({0, -FForm.MenuBarHeight()});
    if (now == screenTopLeft) return;
    PopupWatchMoved(&FForm);
    // Shifts the form by the difference, since Left and Top need not be the surface's corner. If
    // the corner goes from 100 to 110, a Left of 96 becomes 106.
    FForm.SetBounds(FForm.Left() + screenTopLeft.X - now.X, FForm.Top() + screenTopLeft.Y - now.Y, FForm.Width(),
                    FForm.Height());
}

void TFormHost::NativeActivated(bool active)
{
    if (FForm.Popup()) return;
    if (active) {
        // Activating a blocked form brings the modal one forward instead.
        if (TCustomForm* modal = Screen ? Screen->ModalForm() : nullptr; modal && modal != &FForm) {
            modal->BringToFrontAndActivate();
            return;
        }
        ActivateForm(&FForm);
    } else if (ActiveForm() == &FForm) {
        ActivateForm(nullptr);
    }
}

void TFormHost::NativeCloseRequested()
{
    if (BlockedByModal(FForm)) return;
    // Closing goes through the form as a message, so its own handling decides what happens.
    TMessage m{WM_CLOSE, 0, 0, 0};
    FForm.MainWndProc(m);
}

void TFormHost::NativeExposed()
{
    // Paint shows only what was dirty, and may do nothing at all. The exposed window needs all of
    // its pixels, so the whole surface is presented after it.
    Paint();
    Present({0, 0, FSurface.Width(), FSurface.Height()});
}

} // namespace ui
