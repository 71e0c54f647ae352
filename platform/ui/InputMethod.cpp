// The input method a focused control asks of the desktop.
#include "platform/ui/Backend.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WinControl.h"

namespace {

ui::TInputMethodRequest RequestOf(const TWinControl& control)
{
    ui::TInputMethodRequest r;
    switch (control.ImeMode()) {
    // Nothing asks for an input method: keys type directly, as they always do here.
    case imDisable: case imClose: case imDontCare: r.Mode = ui::TInputMethodRequest::Direct; break;
    case imSAlpha: case imAlpha: r.Mode = ui::TInputMethodRequest::Alpha; break;
    default: r.Mode = ui::TInputMethodRequest::FreeText; break;
    }
    r.Name = control.ImeName();
    return r;
}

} // namespace

void TWinControl::SetImeMode(TImeMode Value)
{
    FImeMode = Value;
    if (Focused()) ui::ApplyInputMethod(*this);
}

void TWinControl::SetImeName(const std::string& Value)
{
    FImeName = Value;
    if (Focused()) ui::ApplyInputMethod(*this);
}

void ui::ApplyInputMethod(TWinControl& Control)
{
    TCustomForm* form = Control.GetParentForm();
    if (TNativeWindow* native = form ? form->NativeWindow() : nullptr) native->SetInputMethod(RequestOf(Control));
}
