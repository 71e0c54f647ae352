// TDemoForm: builds its controls and wires their events.
#include "tools/uidemo/DemoForm.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"

namespace {
// Builds the window's menu, edit, memo and zoom bar in the constructor, then ties their events to
// handlers. Text from the edit goes into the memo as a new line through BtnAddClick, and the track
// bar's position goes to the label through TrbZoomChange. Both handlers read the controls directly
// and ignore the sender, so the constructor has to create the controls before either can run.
TMenuItem* AddItem(TComponent* owner, TMenuItem* parent, const std::string& caption)
{
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}
} // namespace

TDemoForm::TDemoForm(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Corvanta Vistra - controls");
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 480, 360);

    MainMenu1 = new TMainMenu(this);
    TMenuItem* file = AddItem(this, MainMenu1->Items(), "&File");
    ClearMemo1 = AddItem(this, file, "&Clear memo");
    ClearMemo1->SetShortCut(ShortCut('L', TShiftState{ssCtrl}));
    AddItem(this, file, "-");
    Exit1 = AddItem(this, file, "E&xit");
    TMenuItem* help = AddItem(this, MainMenu1->Items(), "&Help");
    About1 = AddItem(this, help, "&About");
    SetMenu(MainMenu1);

    PnlTop = new TPanel(this);
    PnlTop->SetParent(this);
    PnlTop->SetAlign(alTop);
    PnlTop->SetHeight(36);
    PnlTop->SetBevelOuter(bvNone);
    Edit1 = new TEdit(PnlTop);
    Edit1->SetParent(PnlTop);
    Edit1->SetBounds(8, 7, 300, 21);
    BtnAdd = new TButton(PnlTop);
    BtnAdd->SetParent(PnlTop);
    BtnAdd->SetBounds(316, 5, 88, 25);
    BtnAdd->SetCaption("&Add");
    BtnAdd->SetDefault(true);

    PnlBottom = new TPanel(this);
    PnlBottom->SetParent(this);
    PnlBottom->SetAlign(alBottom);
    PnlBottom->SetHeight(40);
    PnlBottom->SetBevelOuter(bvNone);
    TrbZoom = new TTrackBar(PnlBottom);
    TrbZoom->SetParent(PnlBottom);
    TrbZoom->SetBounds(8, 4, 200, 32);
    TrbZoom->SetRange(1, 21);
    // The middle of 1 to 21, with ten positions on either side.
    TrbZoom->SetPosition(11);
    TrbZoom->SetPageSize(1);
    TrbZoom->SetTickStyle(tsNone);
    LblZoom = new TLabel(PnlBottom);
    LblZoom->SetParent(PnlBottom);
    LblZoom->SetBounds(216, 12, 40, 17);

    Memo1 = new TMemo(this);
    Memo1->SetParent(this);
    Memo1->SetAlign(alClient);
    // Tab goes as the eye does: the list lies between the top and bottom bars.
    Memo1->SetTabOrder(PnlBottom->TabOrder());

    BtnAdd->OnClick = [this](TObject* s) { BtnAddClick(s); };
    TrbZoom->OnChange = [this](TObject* s) { TrbZoomChange(s); };
    // The list is the person's work: clearing it is asked first.
    ClearMemo1->OnClick = [this](TObject*) {
        // With nothing to lose, no question is asked; otherwise any answer but Yes keeps the text.
        if (Memo1->Text().empty()) return;
        if (MessageDlg("Clear every line of the memo?", mtConfirmation, {mbYes, mbNo}, 0) == mrYes) Memo1->Clear();
    };
    Exit1->OnClick = [this](TObject*) { Close(); };
    About1->OnClick = [](TObject*) { ShowMessage("Corvanta Vistra window layer demo"); };
    // LblZoom has no caption yet, and the position was set before OnChange was assigned, so this
    // call fills in the first one, "Zoom 11".
    TrbZoomChange(TrbZoom);
}

void TDemoForm::BtnAddClick(TObject*)
{
    // Only a text with no characters is turned away; a single space is added as a line.
    if (Edit1->Text().empty()) return;
    Memo1->Lines().Add(Edit1->Text());
    Edit1->Clear();
    // After a click on the button the focus would stay there; this brings it back for the next
    // line.
    Edit1->SetFocus();
}

void TDemoForm::TrbZoomChange(TObject*) { LblZoom->SetCaption("Zoom " + std::to_string(TrbZoom->Position())); }
