// The input method a focused control asks of the desktop.
#include "platform/ui/Backend.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Preedit.h"
#include "platform/ui/WinControl.h"

namespace {

// The one composition in progress: only the focused control takes typing.
struct TComposition {
    TWinControl* Control = nullptr;
    std::string Text;
} gComposition;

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

const std::string& ui::PreeditText(const TWinControl* Control)
{
    static const std::string none;
    return Control && Control == gComposition.Control ? gComposition.Text : none;
}

void ui::SetPreedit(TWinControl* Control, std::string Text)
{
    if (gComposition.Control && gComposition.Control != Control) gComposition.Control->Invalidate();
    gComposition.Control = Text.empty() ? nullptr : Control;
    gComposition.Text = std::move(Text);
    if (Control) Control->Invalidate();
}

void ui::ForgetPreedit(const TWinControl* Control)
{
    if (gComposition.Control != Control) return;
    gComposition.Control = nullptr;
    gComposition.Text.clear();
}
