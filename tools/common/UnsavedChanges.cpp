/*
 * Turns the answer to one question into whether the caller may go on, asking only while the
 * document is modified. A form's close handler keeps its own copy of the callbacks and asks at
 * each attempt.
 */
#include "tools/common/UnsavedChanges.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"

namespace tools {

bool MayDropChanges(const TUnsavedChanges& Changes)
{
    if (!Changes.Modified()) return true;
    ui::TMessageBoxRequest question;
    question.Caption = "Unsaved changes";
    question.Text = "Save the changes to " + Changes.Name() + "?";
    question.Type = mtConfirmation;
    question.Buttons = {mrYes, mrNo, mrCancel};
    question.Labels = {"&Save", "&Discard", "&Cancel"};
    switch (ui::RunMessageBox(question)) {
    case mrYes: return Changes.Save();
    case mrNo: return true;
    default: return false;
    }
}

void AskBeforeClosing(TForm& Form, TUnsavedChanges Changes)
{
    Form.OnCloseQuery = [Changes = std::move(Changes)](TObject*, bool& CanClose) {
        // A close already refused on entry stays refused, and no question is shown.
        CanClose = CanClose && MayDropChanges(Changes);
    };
}

} // namespace tools
