// The keyboard focus: one focused control in the process, focus messages that
// name the other window, CM_ENTER/CM_EXIT along the parent chains, tab order.
#include <algorithm>

#include "platform/ui/Forms.h"
#include "platform/ui/WinControl.h"

namespace {
// Moves the focus in steps: ui::SetFocus tells the old control, records the new one here and then
// tells that one. TWinControl::SetFocus goes through the parent form when there is one, and
// SelectNext finds its target in the tab order list. Handlers run in the middle of a move and may
// start another, so gFocus is compared again after each message.
TWinControl* gFocus = nullptr;
}

namespace ui {

TWinControl* FocusedControl() { return gFocus; }

HWND GetFocus() { return gFocus ? gFocus->Handle() : 0; }

HWND SetFocus(HWND hWnd)
{
    // Zero, or a handle no control answers to, takes the focus away from the old control and gives
    // it to none.
    TWinControl* target = hWnd ? FindControl(hWnd) : nullptr;
    TWinControl* old = gFocus;
    HWND oldHandle = old && old->HandleAllocated() ? old->Handle() : 0;
    if (target == old) return oldHandle;
    if (old) {
        TMessage kill{WM_KILLFOCUS, hWnd, 0, 0};
        old->MainWndProc(kill);
    }
    // The kill-focus handler may have moved the focus itself.
    if (gFocus != old) return oldHandle;
    gFocus = target;
    if (target) {
        TMessage set{WM_SETFOCUS, oldHandle, 0, 0};
        target->MainWndProc(set);
        // Skipped when the set-focus handler has already passed the focus on.
        if (gFocus == target) ApplyInputMethod(*target);
    }
    return oldHandle;
}

} // namespace ui

bool TWinControl::CanFocus() const
{
    TCustomForm* form = GetParentForm();
    if (!form) return false;
    // The walk starts at the control and includes the form, so one hidden or disabled ancestor is
    // enough to refuse.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

bool TWinControl::Focused() const { return gFocus == this; }

void TWinControl::SetFocus()
{
    TCustomForm* form = GetParentForm();
    if (form) form->FocusControl(this);
    else if (HandleAllocated() || Parent()) ui::SetFocus(Handle());
}

void TWinControl::HandleSetFocus(TMessage&) { Invalidate(); }

void TWinControl::HandleKillFocus(TMessage&) { Invalidate(); }

void TWinControl::DoEnter()
{
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit) OnExit(this);
}

void TWinControl::HandleEnter(TMessage&) { DoEnter(); }

void TWinControl::HandleExit(TMessage&) { DoExit(); }

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const
{
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    auto n = static_cast<std::ptrdiff_t>(list.size());
    auto it = std::find(list.begin(), list.end(), CurControl);
    // A control not in the list starts the search just outside it. With 4 entries, going forward
    // starts at 3 and tries 0 first; going backward starts at 0 and tries 3 first.
    std::ptrdiff_t start = it == list.end() ? (GoForward ? n - 1 : 0) : it - list.begin();
    std::ptrdiff_t i = start;
    for (std::ptrdiff_t step = 0; step < n; ++step) {
        i = GoForward ? (i + 1) % n : (i - 1 + n) % n;
        TWinControl* c = list[static_cast<std::size_t>(i)];
        // Back at the start after a full round: the current control is never its own successor.
        if (c == CurControl) break;
        if ((!CheckTabStop || c->TabStop()) && (!CheckParent || c->Parent() == this) && c->CanFocus())
            return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop)
{
    // With tab stops checked, nested controls count too; without, only direct children do.
    if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop)) next->SetFocus();
}
