#include "tools/gridview/WindowTitle.h"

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
    Show();
}

void TWindowTitle::SetAnswer(const std::string& Answer)
{
    FAnswer = Answer;
    Show();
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
