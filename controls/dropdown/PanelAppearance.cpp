/*
 * Keeps the look of a popup's header and footer strips and copies it from one strip to another.
 * Both Assign methods run the shared AssignPanel, then copy what is their own, the buttons among
 * it. Handlers are not copied: a target keeps its own OnChange and OnButtonsChanged.
 */
#include "controls/dropdown/PanelAppearance.h"

namespace controls {

TPanelAppearance::TPanelAppearance() : FFont(std::make_unique<TFont>()) {}

void TPanelAppearance::SetVisible(bool Value)
{
    if (Value == FVisible) return;
    FVisible = Value;
    // The sender is null because a strip's look is not a TObject.
    if (OnChange) OnChange(nullptr);
}

void TPanelAppearance::AssignColors(const TPanelAppearance& Source)
{
    ColorTo = Source.ColorTo;
    Color = Source.Color;
    BorderColor = Source.BorderColor;
    FFont->Assign(Source.FFont.get());
    GradientDirection = Source.GradientDirection;
}

void TPanelAppearance::AssignPanel(const TPanelAppearance& Source)
{
    AssignColors(Source);
    Caption = Source.Caption;
    BorderWidth = Source.BorderWidth;
    ImageIndex = Source.ImageIndex;
    ButtonAlignment = Source.ButtonAlignment;
    Height = Source.Height;
    // Set last and through the setter, so OnChange comes once at most and finds the panel settings
    // above already copied.
    SetVisible(Source.FVisible);
}

THeaderAppearance::THeaderAppearance() : FButtons(std::make_unique<THeaderButtons>(nullptr))
{
    Font().SetName("Tahoma");
    FButtons->OnChange = [this](TObject* Sender) {
        if (OnButtonsChanged) OnButtonsChanged(Sender);
    };
}

void THeaderAppearance::Assign(const THeaderAppearance& Source)
{
    AssignPanel(Source);
    SetButtons(Source.Buttons());
}

TFooterAppearance::TFooterAppearance() : FButtons(std::make_unique<TFooterButtons>(nullptr))
{
    FButtons->OnChange = [this](TObject* Sender) {
        if (OnButtonsChanged) OnButtonsChanged(Sender);
    };
}

void TFooterAppearance::Assign(const TFooterAppearance& Source)
{
    AssignPanel(Source);
    SizeGrip = Source.SizeGrip;
    SetButtons(Source.Buttons());
}

} // namespace controls
