/*
 * Builds the Find and Replace dialogs from one form class and runs them modally. The two entry
 * points create the form, add their buttons from top to bottom, attach the steps, and only then
 * show it, because the height is worked out from the buttons already added. Each step button
 * copies the controls into the caller's request, runs its step on that request and then moves the
 * dialog if it covers the match. The request is thus the state shared between the dialog, the
 * steps and the caller.
 */
#include "tools/memoview/FindDialog.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace memoview {

TFindOptions TFindRequest::Options() const
{
    // Case on and whole word off, for example, gives frDown with frMatchCase.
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

// The fields of both dialogs, the buttons along the right, the client as tall as what it holds.
class TFindForm {
public:
    TFindForm(TForm& Owner, const TFindRequest& Request, bool Replace) : Dialog(&Owner)
    {
        Dialog.SetCaption(Replace ? "Replace" : "Find");
        Dialog.SetBorderStyle(bsDialog);
        Dialog.SetPosition(poOwnerFormCenter);
        // Each row adds its distance from the row above. Replace puts its rows at 12, 44, 78 and
        // 102, so FieldsBottom is 122; Find skips With and has 12, 46 and 70, ending at 90.
        int top = Margin;
        What = LabelledEdit(Dialog, top, "Fi&nd what:", Request.What);
        if (Replace) With = LabelledEdit(Dialog, top += 32, "Re&place with:", Request.With);
        MatchCase = Option(Dialog, top += 34, "Match &case", Request.MatchCase);
        WholeWord = Option(Dialog, top += 24, "&Whole word", Request.WholeWord);
        FieldsBottom = top + 20;
        Dialog.SetActiveControl(What);
        What->SelectAll();
    }
    // A button in the column right of the fields, below the last one.
    TButton* AddButton(const std::string& Caption, TModalResult Result)
    {
        // A ButtonsBottom of 0 means no button yet: the first goes at 12 and ends at 39, the
        // second starts 6 below it at 45.
        TButton* button = Button(Dialog, 332, ButtonsBottom + (ButtonsBottom > 0 ? 6 : Margin), Caption, Result);
        ButtonsBottom = button->Top() + button->Height();
        return button;
    }
    void Show()
    {
        // The button column starts at 332 and is 100 wide; 12 of margin makes 444.
        Dialog.SetClientWidth(444);
        Dialog.SetClientHeight(std::max(FieldsBottom, ButtonsBottom) + Margin);
        Dialog.ShowModal();
    }
    TFindRequest Answers(const TFindRequest& Request) const
    {
        // Starting from a copy keeps With in the Find dialog, which has no field for it.
        TFindRequest answers = Request;
        answers.What = What->Text();
        if (With) answers.With = With->Text();
        answers.MatchCase = MatchCase->Checked();
        answers.WholeWord = WholeWord->Checked();
        return answers;
    }
    bool HasWhat() const { return !What->Text().empty(); }
    // A button's click: Step acts on the text behind the dialog with the answers as they stand,
    // which Request keeps; the dialog then moves off the match it selected.
    TNotifyEvent Runs(TFindRequest& Request, const TFindStep& Step, const TMatchPlace& Match)
    {
        // The handler holds references, so the form, the request, the step and the match function
        // must all outlive the modal run.
        return [this, &Request, &Step, &Match](TObject*) {
            if (!HasWhat()) return;
            // Stored before the step runs, since the step reads this same request.
            Request = Answers(Request);
            Step(Request);
            // Match is asked only after the step, which may have changed the selection.
            KeepOff(Match());
        };
    }
    // Runs the dialog until it is closed, Request keeping the last answers.
    void ShowAndKeep(TFindRequest& Request)
    {
        Show();
        // Closing with an empty search text drops the other fields too, leaving Request as the
        // last step or the caller left it.
        if (HasWhat()) Request = Answers(Request);
    }

    TForm Dialog;

private:
    // Over the match the dialog goes below it, or above it where the screen has no room below.
    void KeepOff(const TRect& Match)
    {
        if (Match.IsEmpty() || IntersectRect(Dialog.BoundsRect(), Match).IsEmpty()) return;
        const TRect area = Screen->WorkAreaRect();
        const int below = Match.Bottom + Margin;
        // With the work area ending at 1000, a dialog 150 high and a match from 880 to 900, below
        // would end at 1062, so the top becomes 880 - 12 - 150 = 718. The max keeps the top edge
        // within the work area.
        Dialog.SetTop(below + Dialog.Height() <= area.Bottom ? below : std::max(area.Top, Match.Top - Margin - Dialog.Height()));
    }

    static constexpr int Margin = 12;
    TEdit* What = nullptr;
    TEdit* With = nullptr;
    TCheckBox* MatchCase = nullptr;
    TCheckBox* WholeWord = nullptr;
    int FieldsBottom = 0;
    int ButtonsBottom = 0;
};

} // namespace

void AskFind(TForm& Owner, TFindRequest& Request, const TFindStep& FindNext, const TMatchPlace& Match)
{
    TFindForm form(Owner, Request, false);
    // mrNone leaves the dialog open after a click, so the work is done in OnClick.
    TButton* findNext = form.AddButton("&Find Next", mrNone);
    findNext->SetDefault(true);
    findNext->OnClick = form.Runs(Request, FindNext, Match);
    form.AddButton("Close", mrCancel)->SetCancel(true);
    form.ShowAndKeep(Request);
}

void AskReplace(TForm& Owner, TFindRequest& Request, const TReplaceSteps& Steps, const TMatchPlace& Match)
{
    TFindForm form(Owner, Request, true);
    TButton* findNext = form.AddButton("&Find Next", mrNone);
    findNext->SetDefault(true);
    findNext->OnClick = form.Runs(Request, Steps.FindNext, Match);
    form.AddButton("&Replace", mrNone)->OnClick = form.Runs(Request, Steps.ReplaceOne, Match);
    form.AddButton("Replace &All", mrNone)->OnClick = form.Runs(Request, Steps.ReplaceAll, Match);
    form.AddButton("Close", mrCancel)->SetCancel(true);
    form.ShowAndKeep(Request);
}

} // namespace memoview
