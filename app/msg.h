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
    // Not attached to the memo: the notes show without syntax colours.
    TQuillHTMLMemoStyler* QuillHTMLMemoStyler1 = nullptr;
};

extern TFrmMsg* FrmMsg;
