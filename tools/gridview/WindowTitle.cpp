#include "tools/gridview/WindowTitle.h"

#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/VirtualKeys.h"

namespace gridview {

TWindowTitle::TWindowTitle(TForm& Form) : FForm(Form), FName(Form.Caption()) {}

std::shared_ptr<TWindowTitle> TWindowTitle::Attach(TForm& Form)
{
    std::shared_ptr<TWindowTitle> title(new TWindowTitle(Form));
    // The key goes on to whoever has the focus: Esc also ends an edit or closes a list.
    Form.SetKeyPreview(true);
    Form.OnKeyDown = [title, earlier = Form.OnKeyDown](TObject* Sender, unsigned short& Key, TShiftState Shift) {
        if (Key == VK_ESCAPE) title->SetAnswer("");
        if (earlier) earlier(Sender, Key, Shift);
    };
    // The handler stays in the chain after the window goes, as others may have chained after it.
    Application->OnIdle = [weak = std::weak_ptr<TWindowTitle>(title), earlier = Application->OnIdle](TObject* Sender,
                                                                                                   bool& Done) {
        if (earlier) earlier(Sender, Done);
        if (auto alive = weak.lock()) alive->FAnswerFresh = false;
    };
    return title;
}

void TWindowTitle::SetName(const std::string& Name)
{
    FName = Name;
    Show();
}

void TWindowTitle::SetUnsaved(bool Unsaved)
{
    if (Unsaved && !FUnsaved) FNote.clear();
    FUnsaved = Unsaved;
    Show();
}

void TWindowTitle::SetNote(const std::string& Note)
{
    FNote = Note;
    FAnswer.clear();
    Show();
}

void TWindowTitle::SetAnswer(const std::string& Answer)
{
    FAnswer = Answer;
    FAnswerFresh = true;
    Show();
}

void TWindowTitle::CellsChanged()
{
    if (!FAnswerFresh) FAnswer.clear();
    SetUnsaved(true);
}

void TWindowTitle::Show()
{
    std::string caption = FName;
    if (FUnsaved) caption += " *";
    if (!FNote.empty()) caption += " (" + FNote + ")";
    if (!FAnswer.empty()) caption += ": " + FAnswer;
    if (FForm.Caption() != caption) FForm.SetCaption(caption);
}

} // namespace gridview
