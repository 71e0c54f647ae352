// The info window: notes shown before geocoding.
#pragma once

#include "memo/QuillMemo.h"
#include "memo/QuillmWS.h"
#include "platform/ui/Forms.h"

class TFrmMsg : public TForm {
    VISTRA_CLASS(TFrmMsg, TForm)

    explicit TFrmMsg(TComponent* AOwner);
    ~TFrmMsg() override;

    TQuillMemo* Memo1 = nullptr;
    // Attached to the memo: the notes' addresses and punctuation show in the HTML styler's colours.
    TQuillHTMLMemoStyler* QuillHTMLMemoStyler1 = nullptr;
};

extern TFrmMsg* FrmMsg;
