// The info window.
#include "app/msg.h"

#include "app/WindowKeys.h"

TFrmMsg* FrmMsg = nullptr;

TFrmMsg::TFrmMsg(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Info");
    SetBorderStyle(bsSingle);
    SetPosition(poDesktopCenter);
    SetClientWidth(485);
    SetClientHeight(216);
    Memo1 = new TQuillMemo(this);
    Memo1->SetParent(this);
    Memo1->SetAlign(alClient);
    // The window stores an empty line list for its memo, so the notes added later start at the top.
    Memo1->SetLines(TStringList());
    // The notes are information to read and copy, not to edit.
    Memo1->SetReadOnly(true);
    QuillHTMLMemoStyler1 = new TQuillHTMLMemoStyler(this);
    Memo1->SetSyntaxStyles(QuillHTMLMemoStyler1);
    // The notes are prose: their lines, added before the window shows, wrap at its edge
    // (the memo's own text keeps them whole, see WrappedText).
    OnShow = [this](TObject*) { Memo1->SetWordWrap(wwClientWidth); };
    app::CloseOnEscape(*this);
}

TFrmMsg::~TFrmMsg()
{
    if (FrmMsg == this) FrmMsg = nullptr;
}
