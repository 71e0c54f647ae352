#include "tools/memoview/FindDialog.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

namespace memoview {

TFindOptions TFindRequest::Options() const
{
    TFindOptions options{frDown};
    if (MatchCase) options.Include(frMatchCase);
    if (WholeWord) options.Include(frWholeWord);
    return options;
}

namespace {

TEdit* LabelledEdit(TForm& Form, int Top, const std::string& Caption, const std::string& Text)
{
    auto* edit = new TEdit(&Form);
    edit->SetParent(&Form);
    edit->SetBounds(100, Top, 220, 23);
    edit->SetText(Text);
    auto* label = new TLabel(&Form);
    label->SetParent(&Form);
    label->SetBounds(10, Top + 4, 88, 16);
    label->SetCaption(Caption);
    label->SetFocusControl(edit);
    return edit;
}

TCheckBox* Option(TForm& Form, int Top, const std::string& Caption, bool Checked)
{
    auto* box = new TCheckBox(&Form);
    box->SetParent(&Form);
    box->SetBounds(100, Top, 220, 20);
    box->SetCaption(Caption);
    box->SetChecked(Checked);
    return box;
}

TButton* Button(TForm& Form, int Left, int Top, const std::string& Caption, TModalResult Result)
{
    auto* button = new TButton(&Form);
    button->SetParent(&Form);
    button->SetBounds(Left, Top, 100, 27);
    button->SetCaption(Caption);
    button->SetModalResult(Result);
    return button;
}

} // namespace

bool AskFind(TForm& Owner, TFindRequest& Request, bool Replace)
{
    TForm dialog(&Owner);
    dialog.SetCaption(Replace ? "Replace" : "Find");
    dialog.SetBorderStyle(bsDialog);
    dialog.SetPosition(poOwnerFormCenter);
    int top = 12;
    TEdit* what = LabelledEdit(dialog, top, "Fi&nd what:", Request.What);
    TEdit* with = nullptr;
    if (Replace) with = LabelledEdit(dialog, top += 32, "Re&place with:", Request.With);
    TCheckBox* matchCase = Option(dialog, top += 34, "Match &case", Request.MatchCase);
    TCheckBox* wholeWord = Option(dialog, top += 24, "&Whole word", Request.WholeWord);
    top += 34;
    Button(dialog, 110, top, Replace ? "Replace &All" : "&Find Next", mrOk)->SetDefault(true);
    Button(dialog, 220, top, "Cancel", mrCancel)->SetCancel(true);
    dialog.SetClientWidth(332);
    dialog.SetClientHeight(top + 39);
    dialog.SetActiveControl(what);
    what->SelectAll();
    if (dialog.ShowModal() != mrOk || what->Text().empty()) return false;
    Request.What = what->Text();
    if (with) Request.With = with->Text();
    Request.MatchCase = matchCase->Checked();
    Request.WholeWord = wholeWord->Checked();
    return true;
}

} // namespace memoview
