// TQuillEdit's attached label: created on first caption, placed in one of
// fifteen positions around the edit, and kept in step with the edit's parent,
// visibility, enabled state and font.
#include "controls/QuillEdit.h"

#include "platform/graphics/GraphicsObjects.h"
#include "platform/ui/ExtCtrls.h"

void TQuillEdit::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TCustomEdit::HandleNotification(AComponent, Operation);
    if (Operation == opRemove) FLabelLink.Forget(AComponent);
}

void TQuillEdit::SetLabelCaption(const std::string& Value)
{
    FLabelLink.SetCaption(*this, Value);
    UpdateLabel();
}

void TQuillEdit::SetLabelPosition(TLabelPosition Value)
{
    FLabelLink.SetPosition(Value);
    UpdateLabel();
}

void TQuillEdit::SetLabelMargin(int Value)
{
    FLabelLink.SetMargin(Value);
    UpdateLabel();
}

void TQuillEdit::SetLabelTransparent(bool Value)
{
    FLabelLink.SetTransparent(Value);
    UpdateLabel();
}

void TQuillEdit::SetLabelAlwaysEnabled(bool Value)
{
    FLabelLink.SetAlwaysEnabled(Value);
    if (EditLabel() && Value) EditLabel()->SetEnabled(true);
}

void TQuillEdit::SetLabelFont(const TFont& Value) { LabelFont().Assign(&Value); }

void TQuillEdit::HandleLabelFontChange(TObject*)
{
    // A label font chosen in the designer is the label's own, not the parent's.
    if (ComponentState().Contains(csDesigning)) SetParentFont(false);
    UpdateLabel();
}

// The label follows the edit's font as it stood when loading finished.
void TQuillEdit::UpdateLabel() { FLabelLink.Update(*this, Focused(), FParentFnt); }

void TQuillEdit::SetParent(TWinControl* AParent)
{
    TCustomEdit::SetParent(AParent);
    FLabelLink.SetParent(AParent);
    UpdateLabel();
}

void TQuillEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TCustomEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
    ApplyEditMargins(FFlat);
    if (EditLabel() && EditLabel()->Parent()) UpdateLabel();
}

void TQuillEdit::CMVisibleChanged(TMessage& Message)
{
    TCustomEdit::CMVisibleChanged(Message);
    FLabelLink.SetVisible(Visible());
}

void TQuillEdit::HandleFontChanged(TMessage& Message)
{
    TCustomEdit::HandleFontChanged(Message);
    ApplyEditMargins(FFlat);
}

void TQuillEdit::HandleParentFontChanged(TMessage& Message)
{
    TCustomEdit::HandleParentFontChanged(Message);
    if (FParentFnt) UpdateLabel();
}
