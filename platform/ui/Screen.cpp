// TScreen and TMouse.
#include "platform/ui/Screen.h"

#include <algorithm>

#include "platform/ui/Backend.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MDIClient.h"

// Keeps the forms in order of activation beside a stack of modal ones, and picks the form that
// takes over when another is left. FormActivated moves a form to the front, and ActivateNextForm
// relies on that order once neither a modal form nor an MDI frame claims the activation. Focus,
// capture and metrics are not stored here but fetched on each call.
TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

TCustomForm* TScreen::ActiveForm() const { return ui::ActiveForm(); }

TWinControl* TScreen::ActiveControl() const
{
    // Focus on the form itself does not count as an active control.
    TWinControl* f = ui::FocusedControl();
    return f && f != f->GetParentForm() ? f : nullptr;
}

TCursor TScreen::Cursors(int Index) const
{
    // Zero and negative numbers come back as they are, without a look in the map.
    if (Index <= 0) return Index;
    auto it = FCursors.find(Index);
    return it == FCursors.end() ? crArrow : it->second;
}

int TScreen::Width() const { return ui::Backend().ScreenMetrics().Width; }
int TScreen::Height() const { return ui::Backend().ScreenMetrics().Height; }
TRect TScreen::WorkAreaRect() const { return ui::Backend().ScreenMetrics().WorkArea; }
int TScreen::PixelsPerInch() const { return ui::Backend().ScreenMetrics().PixelsPerInch; }

void TScreen::AddForm(TCustomForm* Form) { FForms.push_back(Form); }

void TScreen::RemoveForm(TCustomForm* Form)
{
    std::erase(FForms, Form);
    // Dropped here too, so that ModalForm cannot hand out a removed form.
    std::erase(FModal, Form);
}

void TScreen::FormActivated(TCustomForm* Form)
{
    // The forms list runs from the most recently active.
    std::erase(FForms, Form);
    FForms.insert(FForms.begin(), Form);
    if (OnActiveFormChange) OnActiveFormChange(this);
}

void TScreen::ActivateNextForm(TCustomForm* Leaving)
{
    // The leaving form may itself still top the modal stack; the search then goes on below.
    if (TCustomForm* modal = ModalForm(); modal && modal != Leaving && modal->Visible()) {
        ui::ActivateForm(modal);
        return;
    }
    // A document window of an MDI frame hands over to the one its frame has
    // brought forward, which then takes the keys; another form would leave two
    // documents active.
    if (TCustomForm* frame = Leaving ? ui::MDIFrameFor(*Leaving) : nullptr; frame && frame->Visible()) {
        TCustomForm* next = frame->ActiveMDIChild();
        if (!next || next == Leaving || !next->Visible()) next = frame;
        ui::ActivateForm(next);
        if (TWinControl* control = next->ActiveControl(); control && control->CanFocus()) next->FocusControl(control);
        return;
    }
    for (TCustomForm* f : FForms)
        if (f != Leaving && f->Visible() && !f->Popup()) {
            // Returns at once, since FormActivated would reorder the list being walked.
            ui::ActivateForm(f);
            return;
        }
}

void TScreen::BeginModal(TCustomForm* Form) { FModal.push_back(Form); }

void TScreen::EndModal(TCustomForm* Form) { std::erase(FModal, Form); }

bool TScreen::AnyFormNeedsPaint() const
{
    return std::any_of(FForms.begin(), FForms.end(), [](TCustomForm* f) { return f->NeedsPaint(); });
}

void TScreen::PaintForms()
{
    // Walks a copy, since a change to the list while a form paints would invalidate its iterators.
    for (TCustomForm* f : std::vector<TCustomForm*>(FForms)) f->PaintNow();
}

TControl* TMouse::Capture() const { return ui::CaptureControl(); }

void TMouse::SetCapture(TControl* Value) { ui::SetCaptureControl(Value); }

bool GetCursorPos(TPoint& Point)
{
    Point = Mouse ? Mouse->CursorPos() : TPoint{};
    return true;
}
