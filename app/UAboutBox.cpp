// The about box.
#include "app/UAboutBox.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"

// The dialog is built wholly in code: the constructor places a lowered panel with a column of
// labels and an OK button below it, and the button's click closes the form. The global pointer
// starts null and is not set by the constructor.
TFrmAboutBox* FrmAboutBox = nullptr;

namespace {

TLabel* AddLabel(TWinControl* parent, TComponent* owner, int top, const char* caption)
{
    // The form is the owner while the panel is the parent, so top counts from the panel's edge.
    auto* label = new TLabel(owner);
    label->SetParent(parent);
    label->SetLeft(16);
    label->SetTop(top);
    label->SetCaption(caption);
    return label;
}

}  // namespace

TFrmAboutBox::TFrmAboutBox(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("About");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(369);
    SetClientHeight(251);
    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetBounds(8, 8, 353, 197);
    Panel1->SetBevelOuter(bvLowered);
    Panel1->SetCaption("");
    ProductName = AddLabel(Panel1, this, 16, "Product Name :  Corvanta Vistra");
    Version = AddLabel(Panel1, this, 40, "Version : v1.00");
    Notice = AddLabel(Panel1, this, 72, "Markers, geocoding and screenshots on an interactive map.");
    Comments = AddLabel(Panel1, this, 104, "... analyze your data integrated with Google Maps");
    Contact = AddLabel(Panel1, this, 136, "Corvanta Vistra team");
    OKButton = new TButton(this);
    OKButton->SetParent(this);
    // Centred in the client width: (369 - 75) / 2 = 147.
    OKButton->SetBounds(147, 215, 75, 25);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    // Esc closes the box as OK does.
    OKButton->SetCancel(true);
    OKButton->OnClick = [this](TObject* sender) { OKButtonClick(sender); };
}

TFrmAboutBox::~TFrmAboutBox()
{
    // Another instance may be the registered one, and its pointer must survive this destruction.
    if (FrmAboutBox == this) FrmAboutBox = nullptr;
}

void TFrmAboutBox::OKButtonClick(TObject*) { Close(); }
