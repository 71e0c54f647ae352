// The event viewer.
#include "app/UEvent.h"

#include "app/UMain.h"
#include "app/WindowKeys.h"
#include "app/WindowPlace.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/Menus.h"

TFrmEvent* FrmEvent = nullptr;

TFrmEvent::TFrmEvent(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Event viewer");
    SetBorderStyle(bsSizeToolWin);
    // Opens over the main window the first time, then where the user left it as seen from the main window.
    SetPosition(poMainFormCenter);
    app::CloseOnEscape(*this);
    app::HandMenuKeysToMainWindow(*this);
    SetClientWidth(549);
    SetClientHeight(201);
    MmEvents = new TMemo(this);
    MmEvents->SetParent(this);
    MmEvents->SetAlign(alClient);
    MmEvents->SetScrollBars(ssVertical);
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
    app::FollowMainWindow(*this);
}

TFrmEvent::~TFrmEvent()
{
    if (FrmEvent == this) FrmEvent = nullptr;
}

void TFrmEvent::FormClose(TObject*, TCloseAction&)
{
    if (FrmMain) FrmMain->ShowEvents1->SetChecked(false);
}
